#pragma once
// Scenes: every top-level scene object belongs to one. The engine starts with a default scene
// ("Default"), which is active, and a persistent scene ("DontDestroyOnLoad") that is never
// unloaded. New top-level objects go to the active scene; DontDestroyOnLoad moves an object's
// top-level ancestor to the persistent scene; a child belongs to its top-level ancestor's scene.
// Unloading a scene destroys its top-level objects (at the end of the frame, as Destroy does);
// the scene record lives until they are freed, so hold scenes as ObjectRef<Scene> across frames.
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace engine {

class Engine;
class SceneObject;

class Scene : public Object {
public:
    ~Scene() override;

    Engine& engine() const { return *engine_; }
    const std::string& name() const { return name_; }
    // Stable for the engine's life and never reused by it: 1 for the default scene, 2 for the
    // persistent one, then counting up in the order scenes are created.
    int id() const { return id_; }
    bool isLoaded() const { return loaded_; }
    bool isPersistent() const { return persistent_; }

    // The top-level objects, in sibling order.
    std::vector<SceneObject*> rootObjects() const;
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class Engine;
    friend class SceneObject;

    Scene(Engine& engine, std::string name, int id, bool persistent);

    Engine* engine_;
    std::string name_;
    int id_;
    bool persistent_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
