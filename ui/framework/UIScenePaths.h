#pragma once
// References between the objects of a UI template are written as paths of child names: a path is
// looked up under the object that holds the reference, then under each of its ancestors in turn
// (nearest first), the same rule as for the targets of UI control events.
#include <string_view>

namespace engine {
class SceneObject;
}

// The object at `path` from `from`; `from` itself for an empty path; null when nothing matches.
engine::SceneObject* FindUIObject(engine::SceneObject& from, std::string_view path);
