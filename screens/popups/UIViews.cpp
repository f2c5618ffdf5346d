#include "screens/popups/UIViews.h"

const UIPopupShortcut<StartPopupProperties>& UIViews::Popup::Start() {
    static const UIPopupShortcut<StartPopupProperties> shortcut("start_popup");
    return shortcut;
}

const UIPopupShortcut<OfflineEarningsPopupProperties>& UIViews::Popup::OfflineEarnings() {
    static const UIPopupShortcut<OfflineEarningsPopupProperties> shortcut("offline_earnings_popup");
    return shortcut;
}
