#pragma once
// A plain message with a title, a text and a button text; its scene object shows the three
// properties fields, so it has no logic of its own.
#include <string>

#include "gameui/shortcuts/UIViews.h"
#include "ui/framework/UIPopup.h"

class GenericPopup : public UIPopup<GenericPopupProperties> {
public:
    // The console's "generic": opens the popup with the three fields set.
    static void ShowGenericPopupCommand(std::string title, std::string text, std::string buttonText);
};
