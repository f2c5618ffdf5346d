#pragma once
// Offers a new run after the hero's death. Its button asks for the restart through the game
// context's Restart flag, which the restart system consumes.
#include "ui/framework/UIPopup.h"

class RestartPopup : public UIPopup<> {
public:
    // The restart button.
    void Restart();
};
