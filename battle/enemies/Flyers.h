#pragma once
// The battle's flights on the user interface's flying-object module: experience flying to the
// top panel, and floating texts. Each does nothing without the module (whose lookup logs the
// miss) or, for texts placed in the world, without the user-interface camera.
#include <string>

#include "ecs/ValueTypes.h"
#include "ecs/gen/GameFwd.gen.h"

class Flyers {
public:
    static constexpr const char* XP_TEMPLATE = "Prefabs/UI/FlyingObjects/XP";
    static constexpr const char* XP_TARGET = "Currency_Xp";
    static constexpr float XP_SPREAD = 0.075f;

    // `amount` flyers of 1 "xp" each, from random points around the screen's centre, running.
    static void CreateXpFlyers(int amount);
    // A running text flight from the viewport point of the world point `position`.
    static void ShowTextAt(Vector3 position, const std::string& text);
    // A running text flight from a viewport point.
    static void ShowTextAtViewport(Vector3 viewportPosition, const std::string& text);
};
