#pragma once
// Forward declarations of what component fields point at without owning: parsed scripts, views,
// cameras and grids. The other field types live with the code that owns them (the catalogue's
// types.json names the header of each); the rows of configuration tables are the catalogue's
// records (ecs/gen/Records.gen.h).
#include <memory>

// One parsed script call (core/script); components only hold them.
class AbstractOrvelScriptFunction;
using OrvelScriptFunctionPtr = std::shared_ptr<AbstractOrvelScriptFunction>;

// Objects that components point at without owning them; the code that makes them defines them.
class ContextUIObject;  // the context widget shown for an entity (a UI behaviour)
class ICameraController;  // the camera behaviour held by the unique Camera component
class ViewController;  // the behaviour that shows an entity in the world
class IObjectGridView;  // a board geometry of the object grid
