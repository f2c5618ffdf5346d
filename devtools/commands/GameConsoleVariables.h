#pragma once
// The console variables of the main loop: "timescale" reads and writes the engine's global time
// scale (Game::Timescale).
void RegisterGameConsoleVariables();
