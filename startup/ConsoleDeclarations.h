#pragma once
// The developer console's table of commands and variables, filled folder by folder in a fixed
// order: the game utilities ("safe_area"), saving ("reset_game"), the main loop ("timescale"), the
// player level ("level_up", "player_level").
void RegisterConsoleDeclarations();
