#pragma once
// The registry of the game's popups with the properties each opens with. For now the two that the
// saved-data code opens: the start popup (greets a new or a returning player) and the
// offline-earnings offer.
#include "ui/framework/UIProperties.h"
#include "ui/framework/UIShortcuts.h"

class StartPopupProperties : public UIPropertiesBase<StartPopupProperties, UIPopupProperties> {
public:
    // True greets a new player, false a returning one.
    bool isFirstOpen = false;

    static const UIPropertyTable& Fields();
};

class OfflineEarningsPopupProperties : public UIPropertiesBase<OfflineEarningsPopupProperties, UIPopupProperties> {
public:
    // The number of kills the offer pays for.
    int killCount = 0;

    static const UIPropertyTable& Fields();
};

class UIViews {
public:
    class Popup {
    public:
        // "start_popup"
        static const UIPopupShortcut<StartPopupProperties>& Start();
        // "offline_earnings_popup"
        static const UIPopupShortcut<OfflineEarningsPopupProperties>& OfflineEarnings();
        // "restart_popup": offers a new run after the hero's death
        static const UIPopupShortcut<UIPopupProperties>& Restart();
    };
};
