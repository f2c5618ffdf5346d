#pragma once
// The popup layer's static events. They live apart from the layer so that the game-side handlers,
// which sit below the UI framework, can listen to popups opening without linking the framework.
// `UIPopupLayer` derives from `UIPopupLayerEvents`, so the events read `UIPopupLayer::OnPopupOpen`.
#include <string>

#include "platform/engine/Event.h"

struct PopupEventArgs {
    std::string popupId;
};

class UIPopupLayer;

struct UIPopupLayerEvents {
    // Sender: the popup layer that raised the event.
    using PopupEvent = engine::Event<UIPopupLayer*, const PopupEventArgs&>;

    // A popup starts appearing (raised again when the top popup is shown once more).
    static inline PopupEvent OnPopupOpen;
    // A popup's appear has ended.
    static inline PopupEvent OnPopupOpened;
    // A popup is about to disappear.
    static inline PopupEvent OnPopupBeforeClose;
    // A popup has closed and left the stack.
    static inline PopupEvent OnPopupClose;
};
