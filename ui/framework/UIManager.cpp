/*
 * Keeps one process-wide pointer to the current manager and, inside that manager, a map from exact
 * class to module. Awake publishes the pointer, turns paths into modules, then registers and
 * initialises them one by one; AddModule takes a later module through the same two steps. Lookups
 * start from the pointer, so they need a manager that has woken. A separate ordered list exists
 * because the map has no order to destroy by.
 */
#include "ui/framework/UIManager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include <fmt/format.h>

#include "core/logging/ClassName.h"
#include "platform/engine/Log.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/SceneObject.h"
#include "ui/framework/UIFrameworkErrors.h"
#include "ui/framework/UIScenePaths.h"

namespace {

UIManager*& Current() {
    static UIManager* current = [] {
        // The reset action calls Current() again, so it may run only once this static has been
        // initialised.
        engine::ResetRegistry::Register("UIManager.instance", [] { Current() = nullptr; });
        return nullptr;
    }();
    return current;
}

// The class's name with its namespaces, as the error line shows it.
std::string FullName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free. When it fails, the raw type name is
    // returned.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace

UIManager* UIManager::instance() { return Current(); }

UIModule* UIManager::FindModule(const std::type_info& type) {
    if (UIManager* m = Current()) {
        auto it = m->modulesMap.find(std::type_index(type));
        // The reference of a destroyed module is empty and counts as not found.
        if (it != m->modulesMap.end() && it->second) return it->second.get();
    }
    engine::Log::Error(fmt::format("Module '{}' not found", FullName(type)));
    return nullptr;
}

void UIManager::AddModule(UIModule* module) {
    UIManager* m = Current();
    if (!module) return;
    if (!m) {
        engine::Log::Error(
            fmt::format("Module '{}' not added: there is no UIManager", logging::ShortClassName(typeid(*module))));
        return;
    }
    // Registering first lets Initialize look up its own module, and a duplicate throws before it
    // is initialised.
    m->Register(module);
    module->Initialize();
}

void UIManager::Register(UIModule* module) {
    const std::type_index key(typeid(*module));
    if (!modulesMap.emplace(key, engine::ObjectRef<UIModule>(module)).second)
        throw DuplicateKeyException(
            fmt::format("A module of class {} is registered already", logging::ShortClassName(key)));
    registrationOrder_.emplace_back(module);
}

void UIManager::Awake() {
    // Set before any module initialises, because Initialize may call GetModule.
    Current() = this;
    for (const std::string& path : modulePaths_) {
        engine::SceneObject* holder = FindUIObject(sceneObject(), path);
        UIModule* module = holder ? holder->GetBehaviour<UIModule>() : nullptr;
        if (!module) {
            engine::Log::Error(fmt::format("UIManager: no module at \"{}\"", path));
            continue;
        }
        modules.push_back(module);
    }
    modulePaths_.clear();
    // The first module initialises before the second is registered, so it cannot look the second
    // one up yet.
    for (UIModule* module : modules) {
        if (!module) continue;
        Register(module);
        module->Initialize();
    }
}

void UIManager::OnDestroy() {
    for (const auto& module : registrationOrder_)
        if (UIModule* m = module.get()) m->Destroy();
    // Cleared after the modules' Destroy calls, which may still use GetModule. A manager that woke
    // later keeps its place.
    if (Current() == this) Current() = nullptr;
}
