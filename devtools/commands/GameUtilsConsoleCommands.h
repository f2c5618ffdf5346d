#pragma once
// The console commands of the game utilities: "safe_area" prints the screen size, the safe area
// and the display cutouts to the console's log. The utilities sit below the console, so their
// commands are declared here, where the link runs down to both.
void RegisterGameUtilsConsoleCommands();
