/*
 * Connects the type names used in templates to the layer classes, each with a function that copies
 * the template's fields into the new behaviour. The fields are only stored at this point: node
 * paths stay strings here, and the panel layer looks its own up when it is initialised. The UI
 * scene is registered separately, by name and root template.
 */
#include "ui/layers/UILayerBehaviours.h"

#include <string>
#include <vector>

#include "platform/engine/EngineErrors.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "ui/layers/UIDarkPopupBackground.h"
#include "ui/layers/UIPanelLayer.h"
#include "ui/layers/UIPopupBackground.h"
#include "ui/layers/UIPopupLayer.h"
#include "ui/layers/UIPopupQueueModule.h"

namespace {

// "priorities": [{"priority": 0, "transform": "path"}, ...]
template <class Data, class Priority>
std::vector<Data> ReadPriorities(const engine::TemplateFields& f) {
    std::vector<Data> out;
    // A missing list is allowed and gives a layer without priority parents; a value of the wrong
    // shape throws instead.
    if (!f.Has("priorities")) return out;
    const auto& list = f.json().at("priorities");
    if (!list.is_array()) throw engine::TemplateException("\"priorities\" is not a list");
    for (const auto& item : list) {
        if (!item.is_object()) throw engine::TemplateException("\"priorities\" holds an entry that is not an object");
        const engine::TemplateFields entry(item);
        Data d;
        // An entry without a number counts as priority 0. The number is cast to the layer's own
        // priority type, which lets panels and popups share this reader.
        d.priority = static_cast<Priority>(entry.Int("priority", 0));
        d.path = entry.String("transform");
        out.push_back(std::move(d));
    }
    return out;
}

}  // namespace

void RegisterUILayerBehaviours() {
    using engine::BehaviourRegistry;
    using engine::TemplateFields;
    BehaviourRegistry::Register<UIPanelLayer>("UIPanelLayer", [](UIPanelLayer& l, const TemplateFields& f) {
        l.priorities = ReadPriorities<UIPanelPriorityData, UIPanelPriority>(f);
    });
    BehaviourRegistry::Register<UIPopupLayer>("UIPopupLayer", [](UIPopupLayer& l, const TemplateFields& f) {
        l.priorities = ReadPriorities<UIPopupPriorityData, UIPopupPriority>(f);
        l.SetBackgroundPath(f.String("background"));
    });
    BehaviourRegistry::Register<UIPopupBackground>(
        "UIPopupBackground",
        [](UIPopupBackground& b, const TemplateFields& f) { b.SetButtonPath(f.String("button")); });
    BehaviourRegistry::Register<UIDarkPopupBackground>("UIDarkPopupBackground",
                                                       [](UIDarkPopupBackground& b, const TemplateFields& f) {
                                                           // The fallback equals the field's initial value in
                                                           // the class, so keep the two in step.
                                                           b.fadeSpeed = f.Float("fadeSpeed", 5.0f);
                                                           b.SetButtonPath(f.String("button"));
                                                       });
    // Takes no fields from the template, so no reader is passed.
    BehaviourRegistry::Register<UIPopupQueueModule>("UIPopupQueueModule");
}

void RegisterUIScene() {
    engine::SceneManager::RegisterScene(UI_SCENE_NAME, std::vector<std::string>{UI_ROOT_TEMPLATE});
}
