/*
 * Ties the type names found in templates to the behaviours they create, together with a function
 * that copies a template's fields into the new behaviour. These functions only store values;
 * searching for objects and reading view models is left to the behaviours themselves. A list field
 * goes through a helper that rejects wrong types with a template error naming the key.
 */
#include "screens/widgets/WidgetBehaviours.h"

#include <string>
#include <vector>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/EngineErrors.h"
#include "platform/engine/Template.h"
#include "screens/widgets/AnimatedText.h"
#include "screens/widgets/FadeAnimation.h"
#include "screens/widgets/GridLayout.h"
#include "screens/widgets/PreviewWidgets.h"
#include "screens/widgets/ResizeRectTransform.h"
#include "screens/widgets/ScaleAnimation.h"
#include "screens/widgets/Tooltip.h"
#include "screens/widgets/UIInputFieldBinder.h"
#include "screens/widgets/UIRandomSceneObjectBinder.h"

namespace {

// An absent key gives an empty list, while a value that is not a list, or an item that is not a
// text, throws. A single text such as "bind": "Name" is therefore an error where a list is read.
std::vector<std::string> Strings(const engine::TemplateFields& f, const char* key) {
    std::vector<std::string> out;
    if (!f.Has(key)) return out;
    const auto& list = f.json().at(key);
    if (!list.is_array()) throw engine::TemplateException(std::string("\"") + key + "\" is not a list");
    for (const auto& item : list) {
        if (!item.is_string()) throw engine::TemplateException(std::string("\"") + key + "\" holds a non-text");
        out.push_back(item.get<std::string>());
    }
    return out;
}

}  // namespace

void RegisterWidgetBehaviours() {
    using engine::BehaviourRegistry;
    using engine::TemplateFields;
    BehaviourRegistry::Register<FadeAnimation>("FadeAnimation", [](FadeAnimation& b, const TemplateFields& f) {
        // Each read passes the member's present value as the fallback, so the defaults stay in the
        // class and are not repeated here.
        b.fadeInDuration = f.Float("fadeInDuration", b.fadeInDuration);
        b.fadeOutDuration = f.Float("fadeOutDuration", b.fadeOutDuration);
        b.disableOnFadeOut = f.Bool("disableOnFadeOut", b.disableOnFadeOut);
    });
    BehaviourRegistry::Register<ScaleAnimation>("ScaleAnimation", [](ScaleAnimation& b, const TemplateFields& f) {
        // The curves are read straight from the JSON, where at() throws on a missing key, hence
        // the check. A curve left out stays empty and counts as 0 s long in the pulse.
        if (f.Has("xCurve")) b.xCurve = engine::AnimationCurve::FromJson(f.json().at("xCurve"), "xCurve");
        if (f.Has("yCurve")) b.yCurve = engine::AnimationCurve::FromJson(f.json().at("yCurve"), "yCurve");
        b.loop = f.Bool("loop", b.loop);
        b.cancelOnReplay = f.Bool("cancelOnReplay", b.cancelOnReplay);
    });
    // {"type": "GridLayout", "columns": 4, "cellSize": [200, 240, 0], "spacing": [20, 20, 0]}
    BehaviourRegistry::Register<GridLayout>("GridLayout", [](GridLayout& b, const TemplateFields& f) {
        b.columns = f.Int("columns", b.columns);
        // The fields are read as three-part vectors, so the two-part defaults are padded with 0
        // and the third part is dropped again below.
        const engine::Vector3 cell = f.Vector("cellSize", {b.cellSize.x, b.cellSize.y, 0.0f});
        const engine::Vector3 spacing = f.Vector("spacing", {b.spacing.x, b.spacing.y, 0.0f});
        b.cellSize = {cell.x, cell.y};
        b.spacing = {spacing.x, spacing.y};
    });
    BehaviourRegistry::Register<ResizeRectTransform>("ResizeRectTransform");
    BehaviourRegistry::Register<Tooltip>("Tooltip");
    BehaviourRegistry::Register<AnimatedText>("AnimatedText");
    BehaviourRegistry::Register<ObjectPreview>("ObjectPreview", [](ObjectPreview& b, const TemplateFields& f) {
        b.objectId = f.String("objectId", b.objectId);
    });
    BehaviourRegistry::Register<UIRewardNode>("UIRewardNode");
    BehaviourRegistry::Register<UIShopNode>("UIShopNode");
    BehaviourRegistry::Register<UIInputFieldBinder>(
        "UIInputFieldBinder", [](UIInputFieldBinder& b, const TemplateFields& f) {
            // The order of the names gives the placeholder numbers: ["Name", "Score"] puts Name at
            // {0} and Score at {1}.
            for (auto& name : Strings(f, "bind")) b.bindProperties.emplace_back(std::move(name));
            b.format = f.String("format", b.format);
        });
    // Here "bind" is one text, not a list as for the input field.
    BehaviourRegistry::Register<UIObjectPreviewBinder>(
        "UIObjectPreviewBinder",
        [](UIObjectPreviewBinder& b, const TemplateFields& f) { b.objectIdBindingProperty.name = f.String("bind"); });
    BehaviourRegistry::Register<UIRandomSceneObjectBinder>(
        "UIRandomSceneObjectBinder",
        [](UIRandomSceneObjectBinder& b, const TemplateFields& f) {
            b.seedProperty.name = f.String("bind");
            // Without "objects" no paths are stored, and the candidates are those that code has
            // set.
            b.sceneObjectPaths = Strings(f, "objects");
        });
}
