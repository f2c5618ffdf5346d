/*
 * Keeps a process-wide table of scene builders and turns load and unload requests into operations
 * that end after a set number of frames. Both requests check the name and go through Start, which
 * finishes at once or queues the operation on the current engine's module. OnFrame counts the
 * queued ones and hands those that are due to Finish, which creates and builds the scene or
 * unloads it. Registrations and the frame count are shared by all engines, while the queue belongs
 * to one module instance.
 */
#include "platform/engine/SceneManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Template.h"

namespace engine {

namespace {
constexpr float LOADING_PROGRESS_CEILING = 0.9f;

struct Registrations {
    std::map<std::string, std::function<void()>, std::less<>> scenes;
    int frames = 0;
};

Registrations& State() {
    // Allocated once and not freed, so it stays usable during static destruction. The reset hook
    // is registered on first use and empties the contents, so references to the object stay valid.
    static auto& s = *[] {
        ResetRegistry::Register("engine.scenes", [] { SceneManager::UnregisterAll(); });
        return new Registrations();
    }();
    return s;
}
}  // namespace

float AsyncOperation::progress() const {
    if (done_) return 1.0f;
    // With 3 frames this gives 0.3 and then 0.6; the third frame sets done_, so the value jumps to
    // 1.
    return frames_ <= 0 ? 0.0f : LOADING_PROGRESS_CEILING * static_cast<float>(passed_) / static_cast<float>(frames_);
}

void SceneManager::RegisterScene(std::string name, std::function<void()> build) {
    State().scenes[std::move(name)] = std::move(build);
}

void SceneManager::RegisterScene(std::string name, std::vector<std::string> templatePaths) {
    // Templates are loaded when the build runs, so a missing path shows up at load time and the
    // remaining ones are still instantiated.
    RegisterScene(std::move(name), [paths = std::move(templatePaths)] {
        for (const auto& path : paths) {
            if (auto t = Template::Load(path)) {
                t->Instantiate()->SetActive(t->root().active);
            } else {
                Log::Error(fmt::format("Scene template \"{}\" was not found", path));
            }
        }
    });
}

bool SceneManager::IsRegistered(std::string_view name) { return State().scenes.find(name) != State().scenes.end(); }

void SceneManager::UnregisterAll() {
    State().scenes.clear();
    State().frames = 0;
}

int SceneManager::sceneLoadFrames() { return State().frames; }
void SceneManager::sceneLoadFrames(int frames) { State().frames = std::max(0, frames); }

Scene* SceneManager::GetSceneByName(std::string_view name) {
    Engine* e = Engine::current();
    return e ? e->FindScene(name) : nullptr;
}

std::shared_ptr<const AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!IsRegistered(name)) throw SceneNotFoundException(fmt::format("No scene is registered as \"{}\"", name));
    return Engine::Current().module<SceneManager>().Start(name, true);
}

std::shared_ptr<const AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (!scene || scene->isPersistent()) throw SceneNotFoundException(fmt::format("No scene \"{}\" is loaded", name));
    return Engine::Current().module<SceneManager>().Start(name, false);
}

std::shared_ptr<const AsyncOperation> SceneManager::Start(std::string_view name, bool load) {
    auto op = std::make_shared<AsyncOperation>();
    // Copied per operation, so a later change of sceneLoadFrames leaves running operations alone.
    op->frames_ = sceneLoadFrames();
    Pending p{std::string(name), load, op};
    if (op->frames_ == 0) {
        Finish(p);
    } else {
        pending_.push_back(std::move(p));
    }
    return op;
}

void SceneManager::OnFrame() {
    // Operations started by a build wait for the next frame.
    std::vector<Pending> running;
    running.swap(pending_);
    for (auto& p : running) {
        // With frames_ at 2, the first pass counts to 1 and queues the operation again; the second
        // reaches 2 and finishes it.
        if (++p.operation->passed_ >= p.operation->frames_) {
            Finish(p);
        } else {
            pending_.push_back(std::move(p));
        }
    }
}

void SceneManager::Finish(Pending& p) {
    // Set before the work, so the operation counts as done on the early returns and failures
    // below, and already while the build runs.
    p.operation->done_ = true;
    Engine& engine = Engine::Current();
    if (!p.load) {
        Scene* scene = engine.FindScene(p.name);
        if (!scene || scene->isPersistent()) return;  // unloaded meanwhile
        try {
            engine.UnloadScene(*scene);
        } catch (const EngineMisuseException& e) {
            Log::Error(fmt::format("Could not unload the scene \"{}\": {}", p.name, e.what()));
        }
        return;
    }
    const auto it = State().scenes.find(p.name);
    if (it == State().scenes.end()) return;  // unregistered meanwhile
    // A copy, because the build may replace or unregister its own entry, which would destroy the
    // function while it runs.
    const std::function<void()> build = it->second;
    Scene& scene = engine.CreateScene(p.name);
    const ObjectRef<Scene> previous(&engine.activeScene());
    engine.SetActiveScene(scene);
    {
        // Closes before the previous scene is made active again, so if this is the outermost
        // scope, the Awake calls it held back run with the new scene still active.
        InstantiationScope scope(engine);
        try {
            build();
        } catch (const std::exception& e) {
            // The scene stays loaded with whatever the build had created before it threw.
            Log::Exception(fmt::format("Building the scene \"{}\": {}", p.name, e.what()));
        }
    }
    // The build may have unloaded the previous scene; the new one then stays active.
    if (previous && previous->isLoaded()) engine.SetActiveScene(*previous);
}

}  // namespace engine
