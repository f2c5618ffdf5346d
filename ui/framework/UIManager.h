#pragma once
// The root of the user interface: holds the UI modules by exact class. When it wakes it registers
// and initialises the modules of `modules` in order; when it is destroyed it destroys them in
// registration order. One per application; main thread only.
//
// In a template: {"type": "UIManager", "modules": ["Modules/Control", ...]}, paths of the module
// objects as UIScenePaths.h reads them (first module of each object), resolved when it wakes.
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/engine/Object.h"
#include "ui/framework/UIModule.h"

class UIManager : public engine::Behaviour {
public:
    // The manager that woke last, or null when there is none (or it was destroyed).
    static UIManager* instance();

    // The module registered under exactly the class T (a module of a derived class is not found
    // under its base), or null after logging the error "Module '{0}' not found".
    template <class T>
    static T* GetModule() {
        return static_cast<T*>(FindModule(typeid(T)));
    }
    // Registers a module under its exact class and initialises it at once. Throws
    // DuplicateKeyException when a module of that class is registered already.
    static void AddModule(UIModule* module);

    // Set before the manager wakes (in code, or by paths in a template).
    std::vector<UIModule*> modules;
    // Module references turn empty when the engine destroys the module.
    std::unordered_map<std::type_index, engine::ObjectRef<UIModule>> modulesMap;

    // Paths of the module objects, as a template names them.
    void SetModulePaths(std::vector<std::string> paths) { modulePaths_ = std::move(paths); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static UIModule* FindModule(const std::type_info& type);
    void Register(UIModule* module);

    std::vector<std::string> modulePaths_;
    std::vector<engine::ObjectRef<UIModule>> registrationOrder_;
};
