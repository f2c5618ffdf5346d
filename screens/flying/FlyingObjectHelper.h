#pragma once
// Starts the game's flying objects on the flying-object module of the user interface. For now the
// floating text at the pointer.
#include <string>

#include "platform/engine/Math.h"

class FlyingObjectHelper {
public:
    static constexpr const char* DEFAULT_FLYING_TEXT = "Prefabs/UI/FlyingObjects/DefaultFlyingText";

    // A running text flight at the world point under the pointer (the last finger reported this
    // frame, else the screen's centre) plus `offset`, placed through the user-interface camera.
    // Nothing without a camera entity, a user-interface camera or the module (the module lookup
    // logs its miss).
    static void ShowFlyingTextOnClick(const std::string& text, engine::Vector3 offset);
};
