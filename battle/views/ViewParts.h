#pragma once
// The parts of a view that its template names by a "/"-separated path of child names below the
// view's object ("" for the object itself). Templates build a node's components before its
// children, so views look their parts up on first use rather than when their fields are read.
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace views {

// The object at `path` below `root`; null, with an error naming `owner` and `what`, when a path
// is given and nothing is there.
inline engine::SceneObject* FindPartObject(engine::SceneObject& root, const std::string& path, const char* owner,
                                           const char* what) {
    if (path.empty()) return &root;
    engine::SceneObject* found = root.Find(path);
    if (found == nullptr)
        engine::Log::Error(std::string(owner) + " on " + root.name() + ": no " + what + " at \"" + path + "\"");
    return found;
}

// A part the template names by path and the view looks up once: the object at the path, or with
// no path the first T in the view's object or below it (inactive objects included).
template <class T>
class Part {
public:
    std::string path;

    T* Get(engine::SceneObject& root, const char* owner, const char* what) {
        if (T* held = ref_.get()) return held;
        if (resolved_) return nullptr;
        resolved_ = true;
        T* found = nullptr;
        if (path.empty()) {
            found = root.GetBehaviourInChildren<T>(true);
        } else if (engine::SceneObject* o = FindPartObject(root, path, owner, what)) {
            found = o->GetBehaviour<T>();
            if (found == nullptr)
                engine::Log::Error(std::string(owner) + " on " + root.name() + ": the " + what + " at \"" + path +
                                   "\" is missing");
        }
        ref_ = found;
        return found;
    }
    void Set(T* value) {
        ref_ = value;
        resolved_ = true;
    }

private:
    engine::ObjectRef<T> ref_;
    bool resolved_ = false;
};

// An object part: the object at the path; with no path, `fallbackToRoot` picks the view's object
// itself, otherwise there is none.
class ObjectPart {
public:
    std::string path;

    engine::SceneObject* Get(engine::SceneObject& root, const char* owner, const char* what, bool fallbackToRoot) {
        if (engine::SceneObject* held = ref_.get()) return held;
        if (resolved_) return nullptr;
        resolved_ = true;
        engine::SceneObject* found =
            path.empty() ? (fallbackToRoot ? &root : nullptr) : FindPartObject(root, path, owner, what);
        ref_ = found;
        return found;
    }
    void Set(engine::SceneObject* value) {
        ref_ = value;
        resolved_ = true;
    }

private:
    engine::ObjectRef<engine::SceneObject> ref_;
    bool resolved_ = false;
};

}  // namespace views
