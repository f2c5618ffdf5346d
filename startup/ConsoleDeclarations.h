#pragma once
// The developer console's table of commands and variables, filled folder by folder in a fixed
// order: the game utilities ("safe_area"), the popups ("generic", "shop"), saving ("reset_game"),
// the main loop ("timescale"), the wallet ("add_currency", "remove_currency", "infinite_currency"),
// the player level ("level_up", "player_level"). The console's own commands come before them all.
void RegisterConsoleDeclarations();
