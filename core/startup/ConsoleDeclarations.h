#pragma once
// The developer console's table of commands and variables, filled folder by folder in a fixed
// order: the game utilities ("safe_area"), saving ("reset_game"), the main loop ("timescale").
void RegisterConsoleDeclarations();
