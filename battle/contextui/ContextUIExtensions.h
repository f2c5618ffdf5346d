#pragma once
// Attaches widgets to game entities by template path. Each attachment is a widget entity of its
// own (with a new unique id) that names its owner; the owner lists its widgets in order.
#include <string>

#include "ecs/gen/GameApi.gen.h"

class ContextUIExtensions {
public:
    ContextUIExtensions() = delete;

    // The new widget entity. The owner must have a UniqueId.
    static GameEntity* AddContextUI(GameEntity& entity, const std::string& pathToPrefab);
    // Takes out the widget of that path attached last, and flags its widget entity Destroyed.
    static void RemoveContextUI(GameEntity& entity, const std::string& pathToPrefab);
    static bool HasContextUI(const GameEntity& entity, const std::string& pathToPrefab);
};
