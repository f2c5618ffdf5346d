/*
 * Gives the template registry a type name and a field reader for each of four tutorial behaviours.
 * Object references are handed over as path strings, not as resolved objects.
 */
#include "tutorial/TutorialUIBehaviours.h"

#include "platform/engine/Template.h"
#include "tutorial/ClickableArea.h"
#include "tutorial/HighlightModule.h"
#include "tutorial/InputBlockerUIModule.h"
#include "tutorial/UIHighlighter.h"

void RegisterTutorialUIBehaviours() {
    using engine::BehaviourRegistry;
    using engine::TemplateFields;
    BehaviourRegistry::Register<InputBlockerUIModule>(
        "InputBlockerUIModule",
        [](InputBlockerUIModule& m, const TemplateFields& f) { m.SetInputBlockerPath(f.String("inputBlocker")); });
    BehaviourRegistry::Register<HighlightModule>("HighlightModule", [](HighlightModule& m, const TemplateFields& f) {
        m.SetPaths(f.String("canvas"), f.String("parent"), f.String("dark"), f.String("overlayImage"));
    });
    BehaviourRegistry::Register<UIHighlighter>(
        "UIHighlighter", [](UIHighlighter& h, const TemplateFields& f) { h.id = f.String("id"); });
    BehaviourRegistry::Register<ClickableArea>("ClickableArea", [](ClickableArea& a, const TemplateFields& f) {
        std::vector<std::string> paths;
        const auto& json = f.json();
        // A missing or non-array "rectTransforms" leaves the list empty, and entries that are not
        // strings are dropped; the list is handed over either way.
        if (json.contains("rectTransforms") && json.at("rectTransforms").is_array())
            for (const auto& p : json.at("rectTransforms"))
                if (p.is_string()) paths.push_back(p.get<std::string>());
        a.SetRectPaths(std::move(paths));
        // The member's current value is the fallback, so the class's own default has to be set
        // only there.
        a.raycastTarget = f.Bool("raycastTarget", a.raycastTarget);
    });
}
