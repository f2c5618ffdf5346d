#pragma once
// The events of UI controls (a button's click, a slider's value change): runtime listeners added
// in code, plus persistent calls wired in a template, each a method name on a behaviour type of a
// target object. The method names stay readable, so callers can tell which handler a button runs.
// Persistent calls run first, in the order wired, then runtime listeners in the order added (a
// snapshot: listeners added or removed meanwhile count from the next invocation).
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/SceneObject.h"

namespace engine {

// A method wired in a template: `methodName` of the behaviour type `typeName` on the object found
// at `targetPath` (see PersistentCalls::FindTarget; empty: the control's own object).
struct PersistentCall {
    std::string targetPath;
    std::string typeName;
    std::string methodName;
    bool operator==(const PersistentCall&) const = default;
};

// The methods that persistent calls can name, registered per behaviour type and method name, with
// the argument the event carries (none for a click, the value for a slider). Reset with the
// process state.
class PersistentCalls {
public:
    using Invoker = std::function<void(SceneObject& target, const void* argument)>;

    static void Register(std::string typeName, std::string methodName, Invoker invoker);
    // A method without arguments of behaviour type T: `PersistentCalls::Register<Popup, &Popup::Close>("Popup", "Close")`.
    template <class T, void (T::*Method)()>
    static void Register(std::string typeName, std::string methodName) {
        Register(std::move(typeName), std::move(methodName), [](SceneObject& target, const void*) {
            if (T* b = target.GetBehaviour<T>()) (b->*Method)();
        });
    }
    // A method with one argument of type A.
    template <class T, class A, void (T::*Method)(A)>
    static void RegisterWithArgument(std::string typeName, std::string methodName) {
        Register(std::move(typeName), std::move(methodName), [](SceneObject& target, const void* argument) {
            if (T* b = target.GetBehaviour<T>()) (b->*Method)(*static_cast<const std::decay_t<A>*>(argument));
        });
    }
    static const Invoker* Find(std::string_view typeName, std::string_view methodName);

    // The object a persistent call of a control on `from` targets: `path` ("/"-separated child
    // names) looked up under `from`, then under each of its ancestors in turn (nearest first);
    // `from` itself for an empty path; null when nothing matches.
    static SceneObject* FindTarget(SceneObject& from, std::string_view path);

    // Runs one call; a missing target or an unregistered method logs an error naming them.
    static void Invoke(SceneObject& from, const PersistentCall& call, const void* argument);

    // Reads a template's list of calls: [{"target": "Panel/Popup", "type": "Popup", "method": "Close"}, ...]
    // ("target" optional). Throws TemplateException when malformed.
    static std::vector<PersistentCall> Parse(const nlohmann::ordered_json& list, std::string_view key);

    static void Reset();
};

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(const Args&...)>;

    // Returns a handle for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.push_back({++lastHandle_, std::move(listener)});
        return lastHandle_;
    }
    // Removes the listener of that handle; an unknown handle does nothing.
    void RemoveListener(int handle) {
        std::erase_if(listeners_, [handle](const Entry& e) { return e.handle == handle; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void AddPersistentListener(PersistentCall call) { persistent_.push_back(std::move(call)); }
    int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
    // The method name of the persistent call at `index`; empty for an index out of range.
    std::string GetPersistentMethodName(int index) const {
        return index >= 0 && index < GetPersistentEventCount() ? persistent_[static_cast<size_t>(index)].methodName
                                                               : std::string();
    }
    const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }

    // `owner` is the object of the control that raises the event (where persistent targets are
    // looked up from); a null owner runs the runtime listeners only.
    void Invoke(SceneObject* owner, const Args&... args) const {
        if (owner) {
            for (const auto& call : persistent_) {
                if constexpr (sizeof...(Args) == 0) {
                    PersistentCalls::Invoke(*owner, call, nullptr);
                } else {
                    const auto first = std::get<0>(std::tie(args...));
                    PersistentCalls::Invoke(*owner, call, &first);
                }
            }
        }
        const std::vector<Entry> snapshot = listeners_;
        for (const auto& e : snapshot) e.listener(args...);
    }

private:
    struct Entry {
        int handle;
        Listener listener;
    };
    std::vector<PersistentCall> persistent_;
    std::vector<Entry> listeners_;
    int lastHandle_ = 0;
};

}  // namespace engine
