#pragma once
// The console's tutorial tools: "disable_tutorial" (switches the tutorial off, also at later
// launches) and "next_tutorial_step" (moves the running flow on past its events and conditions).
void RegisterTutorialConsoleCommands();
