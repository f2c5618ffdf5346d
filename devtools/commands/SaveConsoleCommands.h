#pragma once
// The console commands of the saved data: "reset_game" deletes the player's data and quits
// (SaveService::ResetGame).
void RegisterSaveConsoleCommands();
