#pragma once
// Declares "new_area_text": the new area's banner "Test Room" from the middle of the screen.
void RegisterFlyingObjectConsoleCommands();
