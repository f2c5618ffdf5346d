#pragma once
// Typed handles through which the game opens and closes its frames by id. When the UI has no
// control module the error is logged by UIManager::GetModule and the call does nothing.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "core/logging/ClassName.h"
#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIFrameworkErrors.h"
#include "ui/framework/UIManager.h"

struct UIShortcutUpdates {
    // A properties update from an edit of T: the input passes unchanged without an edit; an input
    // that is not a T throws InvalidCastException.
    template <class T>
    static UIPropertiesUpdate EditAsUpdate(std::function<std::shared_ptr<T>(std::shared_ptr<T>)> edit) {
        if (!edit) return [](std::shared_ptr<IUIProperties> p) { return p; };
        return [edit = std::move(edit)](std::shared_ptr<IUIProperties> p) -> std::shared_ptr<IUIProperties> {
            auto typed = std::dynamic_pointer_cast<T>(p);
            if (p && !typed)
                throw InvalidCastException(fmt::format("Properties of class {} cannot be taken as {}",
                                                       logging::ShortClassName(typeid(*p)), logging::ClassName<T>()));
            return edit(std::move(typed));
        };
    }
};

template <class T>
class UIPanelShortcut {
public:
    using Edit = std::function<std::shared_ptr<T>(std::shared_ptr<T>)>;

    explicit UIPanelShortcut(std::string panelId) : id(std::move(panelId)) {}

    const std::string& ID() const { return id; }
    operator const std::string&() const { return id; }

    void Show(Edit edit = {}) const {
        if (UIControlModule* control = UIManager::GetModule<UIControlModule>())
            control->ShowPanel(id, UIShortcutUpdates::EditAsUpdate<T>(std::move(edit)));
    }
    void Hide() const {
        if (UIControlModule* control = UIManager::GetModule<UIControlModule>()) control->HidePanel(id);
    }

    const std::string id;
};

template <class T>
class UIPopupShortcut {
public:
    using Edit = std::function<std::shared_ptr<T>(std::shared_ptr<T>)>;

    explicit UIPopupShortcut(std::string popupId) : id(std::move(popupId)) {}

    const std::string& ID() const { return id; }
    operator const std::string&() const { return id; }

    void Show(Edit edit = {}) const {
        if (UIControlModule* control = UIManager::GetModule<UIControlModule>())
            control->ShowPopup(id, UIShortcutUpdates::EditAsUpdate<T>(std::move(edit)));
    }
    void Hide() const {
        if (UIControlModule* control = UIManager::GetModule<UIControlModule>()) control->HidePopup(id);
    }

    const std::string id;
};
