#pragma once
// The behaviour types that templates can name, registered library by library in a fixed order
// (the engine's own are always there): the game services' views and effects, then the UI
// framework's manager, modules and layers.
void RegisterBehaviourTypes();
