/*
 * Defines the field tables of two property classes and the shortcuts that tie each popup id to its
 * property type. Every object is a function-local static, built on first call and then shared, so
 * the returned references stay valid and don't depend on initialisation order between source
 * files.
 */
#include "screens/popups/UIViews.h"

const UIPropertyTable& StartPopupProperties::Fields() {
    static const UIPropertyTable table(&UIPopupProperties::Fields(),
                                       {UIPropertyField::Of("isFirstOpen", &StartPopupProperties::isFirstOpen)});
    return table;
}

const UIPropertyTable& OfflineEarningsPopupProperties::Fields() {
    static const UIPropertyTable table(&UIPopupProperties::Fields(),
                                       {UIPropertyField::Of("killCount", &OfflineEarningsPopupProperties::killCount)});
    return table;
}

const UIPopupShortcut<StartPopupProperties>& UIViews::Popup::Start() {
    static const UIPopupShortcut<StartPopupProperties> shortcut("start_popup");
    return shortcut;
}

const UIPopupShortcut<OfflineEarningsPopupProperties>& UIViews::Popup::OfflineEarnings() {
    static const UIPopupShortcut<OfflineEarningsPopupProperties> shortcut("offline_earnings_popup");
    return shortcut;
}

// Uses the base properties directly, since this popup adds no fields.
const UIPopupShortcut<UIPopupProperties>& UIViews::Popup::Restart() {
    static const UIPopupShortcut<UIPopupProperties> shortcut("restart_popup");
    return shortcut;
}
