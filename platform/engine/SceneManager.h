#pragma once
// Scenes by name: a scene is registered with the function that builds its objects (or the
// templates of its root objects), then loaded and unloaded additively and asynchronously. A load
// takes sceneLoadFrames() frames (0 by default: done inside the call); meanwhile its progress rises
// towards 0.9 and it is 1 once done, the scene built and loaded beside the others. An unload
// drops the scene (its objects are destroyed at the end of that frame). Operations advance at the
// early-frame phase. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"

namespace engine {

class SceneManager;

// A scene load or unload in progress.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    // From 0 to 0.9 while the operation runs, 1 once done.
    float progress() const;

private:
    friend class SceneManager;
    int frames_ = 0;
    int passed_ = 0;
    bool done_ = false;
};

class SceneManager : public EngineModule {
public:
    static constexpr EnginePhase PHASE = EnginePhase::EarlyFrame;
    static constexpr int RANK = 100;

    // Registers (or replaces) the scene `name`: `build` runs with the new scene active, so the
    // objects it creates at the top level are the scene's roots; it runs inside an instantiation
    // scope. Registrations are process state (reset with it).
    static void RegisterScene(std::string name, std::function<void()> build);
    // The same with one root object per template path, in order (a missing one is logged).
    static void RegisterScene(std::string name, std::vector<std::string> templatePaths);
    static bool IsRegistered(std::string_view name);
    static void UnregisterAll();

    // How many frames a load or unload takes; negative counts as 0.
    static int sceneLoadFrames();
    static void sceneLoadFrames(int frames);

    // Starts loading a registered scene on the current engine. SceneNotFoundException when no
    // scene has that name.
    static std::shared_ptr<const AsyncOperation> LoadSceneAsync(std::string_view name);
    // Starts unloading the first loaded scene of that name; SceneNotFoundException when none is
    // loaded. An unload the engine refuses (the only scene left) is logged and ends at once.
    static std::shared_ptr<const AsyncOperation> UnloadSceneAsync(std::string_view name);
    // The first loaded scene of that name, or null.
    static Scene* GetSceneByName(std::string_view name);

    void OnFrame() override;

private:
    struct Pending {
        std::string name;
        bool load;
        std::shared_ptr<AsyncOperation> operation;
    };
    std::shared_ptr<const AsyncOperation> Start(std::string_view name, bool load);
    static void Finish(Pending& p);

    std::vector<Pending> pending_;
};

}  // namespace engine
