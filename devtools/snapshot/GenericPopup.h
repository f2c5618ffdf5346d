#pragma once
// The developer popup: a text with a list of buttons, each running its action and, when asked,
// closing the popup. (The game's own message popup is screens/popups/GenericPopup.h.)
#include <functional>
#include <string>
#include <vector>

#include "core/list/ListController.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace ProfileTool {

class GenericButton : public engine::Behaviour {
public:
    engine::ObjectRef<engine::Text> textField;
    std::function<void()> onClick;

    void Set(const std::string& text, std::function<void()> action);
    void Click();

protected:
    void Awake() override;
};

class GenericPopup : public engine::Behaviour {
public:
    struct ButtonEntry {
        std::string label;
        std::function<void()> action;
        bool closePopup = false;
    };

    engine::ObjectRef<engine::Text> textField;
    engine::ObjectRef<ListController> buttonList;
    std::string textFieldPath;
    std::string buttonListPath;

    void Show(const std::string& text, const std::vector<ButtonEntry>& buttons);

protected:
    void Awake() override;

private:
    void Resolve();
};

}  // namespace ProfileTool

// Registers "ProfileTool.GenericPopup" (the developer popup; its template fields "text" and "buttons" name the
// text's and the list's objects) and "ProfileTool.GenericButton".
void RegisterGenericPopupBehaviours();
