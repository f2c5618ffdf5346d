#pragma once
// Declares "new_area_text": toggles the console's window, then flies the new area's banner "Test Room"
// from the middle of the screen.
void RegisterFlyingObjectConsoleCommands();
