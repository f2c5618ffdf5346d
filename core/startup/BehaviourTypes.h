#pragma once
// The behaviour types that templates can name, registered library by library in a fixed order
// (the engine's own are always there): for now the game services' views and effects.
void RegisterBehaviourTypes();
