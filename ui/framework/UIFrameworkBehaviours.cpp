/*
 * Ties each template type name to its class and to a function that copies the template's fields
 * into an instance. The functions only store paths and listeners; the manager resolves its module
 * paths later, in Awake. Registration has to come before a template that names these types is
 * instantiated.
 */
#include "ui/framework/UIFrameworkBehaviours.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/EngineErrors.h"
#include "platform/engine/Template.h"
#include "platform/engine/UiEvent.h"
#include "ui/framework/UICameraModule.h"
#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIEventWidget.h"
#include "ui/framework/UIManager.h"

void RegisterUIFrameworkBehaviours() {
    using engine::BehaviourRegistry;
    using engine::TemplateFields;
    BehaviourRegistry::Register<UIManager>("UIManager", [](UIManager& m, const TemplateFields& f) {
        if (!f.Has("modules")) return;
        const auto& list = f.json().at("modules");
        if (!list.is_array()) throw engine::TemplateException("\"modules\" is not a list of paths");
        std::vector<std::string> paths;
        for (const auto& p : list) {
            if (!p.is_string()) throw engine::TemplateException("\"modules\" holds a value that is not a path");
            paths.push_back(p.get<std::string>());
        }
        // Reached only when every entry is a string, so a bad list throws without leaving part of
        // its paths in the manager.
        m.SetModulePaths(std::move(paths));
    });
    BehaviourRegistry::Register<UIControlModule>("UIControlModule", [](UIControlModule& c, const TemplateFields& f) {
        c.SetLayerPaths(f.String("panelLayer"), f.String("popupLayer"));
    });
    BehaviourRegistry::Register<UICameraModule>(
        "UICameraModule", [](UICameraModule& c, const TemplateFields& f) { c.SetCameraPath(f.String("camera")); });
    BehaviourRegistry::Register<UIEventWidget>("UIEventWidget", [](UIEventWidget& w, const TemplateFields& f) {
        // Each pair carries the address of the widget's own event, so listeners reach the widget
        // although the pair itself is a copy. An absent key adds nothing.
        for (auto [key, event] :
             {std::pair{"onBeforeAppear", &w.onBeforeAppear}, std::pair{"onAfterAppear", &w.onAfterAppear},
              std::pair{"onBeforeDisappear", &w.onBeforeDisappear}, std::pair{"onAfterDisappear", &w.onAfterDisappear}})
            if (f.Has(key))
                for (auto& call : engine::PersistentCalls::Parse(f.json().at(key), key))
                    event->AddPersistentListener(std::move(call));
    });
}
