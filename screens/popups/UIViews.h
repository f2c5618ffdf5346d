#pragma once
// The registry of the game's popups with the properties each opens with. For now the two that the
// saved-data code opens: the start popup (greets a new or a returning player) and the
// offline-earnings offer.
#include "ui/frames/UIPopupShortcut.h"

struct StartPopupProperties : UIPopupProperties {
    // True greets a new player, false a returning one.
    bool isFirstOpen = false;
};

struct OfflineEarningsPopupProperties : UIPopupProperties {
    // The number of kills the offer pays for.
    int killCount = 0;
};

class UIViews {
public:
    class Popup {
    public:
        // "start_popup"
        static const UIPopupShortcut<StartPopupProperties>& Start();
        // "offline_earnings_popup"
        static const UIPopupShortcut<OfflineEarningsPopupProperties>& OfflineEarnings();
    };
};
