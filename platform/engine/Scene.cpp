/*
 * Holds a scene's identity and its root objects, and lists the roots as a new vector of plain
 * pointers that do not keep them alive.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/SceneObject.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int id, bool persistent)
    : engine_(&engine), name_(std::move(name)), id_(id), persistent_(persistent) {}

Scene::~Scene() = default;

std::vector<SceneObject*> Scene::rootObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

}  // namespace engine
