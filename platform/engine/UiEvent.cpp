/*
 * Keeps a process-wide table from a type name and method name to a function, and runs the calls
 * wired in templates through it. Parse only turns JSON into records and does not consult the
 * table. Invoke resolves target and function by name at each event, so a method has to be
 * registered before the event fires, not before its template is read. A malformed template throws,
 * while a call that cannot be resolved is logged and skipped.
 */
#include "platform/engine/UiEvent.h"

#include <map>

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/engine/ResetRegistry.h"

namespace engine {

namespace {
using Key = std::pair<std::string, std::string>;

std::map<Key, PersistentCalls::Invoker, std::less<>>& Invokers() {
    // Made on first use, together with its reset entry. The map is never deleted, so it stays
    // usable while other statics are destroyed.
    static auto& map = *[] {
        ResetRegistry::Register("engine.persistentCalls", [] { PersistentCalls::Reset(); });
        return new std::map<Key, PersistentCalls::Invoker, std::less<>>();
    }();
    return map;
}
}  // namespace

void PersistentCalls::Register(std::string typeName, std::string methodName, Invoker invoker) {
    if (!invoker)
        throw EngineMisuseException(fmt::format("PersistentCalls: no function for \"{}.{}\"", typeName, methodName));
    // Registering the same pair again replaces the earlier function.
    Invokers()[{std::move(typeName), std::move(methodName)}] = std::move(invoker);
}

const PersistentCalls::Invoker* PersistentCalls::Find(std::string_view typeName, std::string_view methodName) {
    auto& map = Invokers();
    const auto it = map.find(Key{std::string(typeName), std::string(methodName)});
    // Points into the map: registering other pairs leaves it valid, Reset does not.
    return it == map.end() ? nullptr : &it->second;
}

void PersistentCalls::Reset() { Invokers().clear(); }

SceneObject* PersistentCalls::FindTarget(SceneObject& from, std::string_view path) {
    if (path.empty()) return &from;
    for (SceneObject* o = &from; o; o = o->parent()) {
        // Comparing the ancestor's own name lets a control target an object that contains it.
        if (o->name() == path) return o;
        if (SceneObject* found = o->Find(path)) return found;
    }
    return nullptr;
}

void PersistentCalls::Invoke(SceneObject& from, const PersistentCall& call, const void* argument) {
    SceneObject* target = FindTarget(from, call.targetPath);
    if (!target) {
        Log::Error(fmt::format("\"{}\": no target \"{}\" for {}.{}", from.name(), call.targetPath, call.typeName,
                               call.methodName));
        return;
    }
    const Invoker* invoker = Find(call.typeName, call.methodName);
    if (!invoker) {
        Log::Error(fmt::format("\"{}\": no method {}.{} is registered", from.name(), call.typeName, call.methodName));
        return;
    }
    (*invoker)(*target, argument);
}

std::vector<PersistentCall> PersistentCalls::Parse(const nlohmann::ordered_json& list, std::string_view key) {
    if (!list.is_array()) throw TemplateException(fmt::format("member \"{}\" is not an array", key));
    std::vector<PersistentCall> calls;
    for (const auto& c : list) {
        auto text = [&](const char* member, bool required) -> std::string {
            const auto it = c.find(member);
            if (it == c.end()) {
                if (required) throw TemplateException(fmt::format("a call of \"{}\" has no \"{}\" text", key, member));
                return {};
            }
            if (!it->is_string())
                throw TemplateException(fmt::format("member \"{}\" of a call of \"{}\" is not a text", member, key));
            return it->get<std::string>();
        };
        // On a non-object, find returns end(), so without this check a bare number would be
        // reported as a call with no "type".
        if (!c.is_object()) throw TemplateException(fmt::format("a call of \"{}\" is not an object", key));
        calls.push_back({text("target", false), text("type", true), text("method", true)});
    }
    return calls;
}

}  // namespace engine
