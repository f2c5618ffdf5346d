#pragma once
// The console's player-level tools: the command "level_up" (experience for a number of levels) and
// the variable "player_level" (the level itself, with nothing granted).
void RegisterPlayerConsoleCommands();
