#pragma once
// The behaviour types that templates can name, registered library by library in a fixed order
// (the engine's own are always there): the game services' views and effects, the battle's entity
// view that follows its entity and the views of each kind of battle entity, then the UI
// framework's manager, modules and layers, its transitions and buttons, its flyers and binders,
// the game's widgets and popups, and last the tutorial's step parts and panel.
void RegisterBehaviourTypes();
