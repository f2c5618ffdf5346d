/*
 * Fills a popup with a text and a list of buttons, then activates it. Show finds the text and list
 * objects, empties the list and adds one GenericButton per entry; a click runs the entry's action
 * and may then deactivate the popup. The template fields supply only paths, which are turned into
 * references on first use.
 */
#include "devtools/snapshot/GenericPopup.h"

#include "core/list/ListController.h"
#include "platform/engine/Template.h"
#include "platform/engine/UiControls.h"
#include "platform/engine/UiEvent.h"

namespace ProfileTool {

void GenericButton::Awake() {
    if (!textField) textField = sceneObject().GetBehaviourInChildren<engine::Text>(true);
    if (auto* button = GetBehaviour<engine::Button>()) button->onClick.AddListener([this] { Click(); });
}

void GenericButton::Set(const std::string& text, std::function<void()> action) {
    if (!textField) textField = sceneObject().GetBehaviourInChildren<engine::Text>(true);  // not awake yet
    if (engine::Text* label = textField.get()) label->text = text;
    onClick = std::move(action);
}

void GenericButton::Click() {
    if (onClick) {
        const auto action = onClick;  // the action may close and refill the popup
        action();
    }
}

// References already set are kept, so Awake and Show can both call this. The list falls back to a
// search of the children, while a text whose path finds nothing stays unset and Show skips it.
void GenericPopup::Resolve() {
    engine::SceneObject& self = sceneObject();
    if (!textField && !textFieldPath.empty())
        if (engine::SceneObject* o = engine::PersistentCalls::FindTarget(self, textFieldPath))
            textField = o->GetBehaviour<engine::Text>();
    if (!buttonList && !buttonListPath.empty())
        if (engine::SceneObject* o = engine::PersistentCalls::FindTarget(self, buttonListPath))
            buttonList = o->GetBehaviour<ListController>();
    if (!buttonList) buttonList = self.GetBehaviourInChildren<ListController>(true);
}

void GenericPopup::Awake() { Resolve(); }

void GenericPopup::Show(const std::string& text, const std::vector<ButtonEntry>& buttons) {
    Resolve();
    if (engine::Text* shown = textField.get()) shown->text = text;
    if (ListController* list = buttonList.get()) {
        // Without this, the buttons of an earlier Show would stay beside the new ones.
        list->ClearList();
        for (const ButtonEntry& entry : buttons)
            list->AddElement().OnCreate<GenericButton>([this, &entry](GenericButton* button) {
                if (!button) return;
                // The action and the flag are copied into the closure, because the click comes
                // after Show has returned and the caller's entries may be gone.
                button->Set(entry.label, [this, action = entry.action, close = entry.closePopup] {
                    if (action) action();
                    if (close) sceneObject().SetActive(false);
                });
            });
    }
    sceneObject().SetActive(true);
}

}  // namespace ProfileTool

void RegisterGenericPopupBehaviours() {
    using engine::TemplateFields;
    engine::BehaviourRegistry::Register<ProfileTool::GenericPopup>(
        "ProfileTool.GenericPopup", [](ProfileTool::GenericPopup& popup, const TemplateFields& f) {
            popup.textFieldPath = f.String("text");
            popup.buttonListPath = f.String("buttons");
        });
    engine::BehaviourRegistry::Register<ProfileTool::GenericButton>("ProfileTool.GenericButton");
}
