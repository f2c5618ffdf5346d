#pragma once
// How the battle's blow rules reach a fighter's view: the character of the hero's, a minion's or
// an enemy's view plays its attack animation (for an enemy with SpecialEnemy, the character of its
// special-enemy view). An entity without a view, or whose view is not of its kind, plays nothing.
#include "ecs/gen/GameFwd.gen.h"

class CharacterViewExtensions {
public:
    static void PlayAttack(GameEntity& entity);
};
