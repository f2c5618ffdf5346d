#pragma once
// The character inside an entity view: its animator's walk, mount and attack parameters (whose
// names the character's template holds), and how it sits on a mount. `HeroView` is the character
// of the hero and of the enemies and has a shadow; `MinionView` is the minions' one.
#include <string>

#include "battle/views/ViewParts.h"
#include "platform/engine/Animator.h"
#include "platform/engine/SceneObject.h"

class CharacterView : public engine::Behaviour {
public:
    // Names of the animator's parameters.
    std::string hasMountBool;
    std::string movingBool;
    std::string harvestTrigger;
    // Whether the walk animation is on.
    bool move = false;
    // The animator; its template names it by path (none: the first one in or below the character).
    views::Part<engine::Animator> anim;

    void SetMoveStatus(bool isMoving);
    // Plays the attack animation.
    void Harvest();
    bool IsMove() const { return move; }
    // Sits on `sitPosition`: parented there at its origin, at scale 1, with the mount pose on.
    void AddMount(engine::SceneObject& sitPosition);
    // Back into `container` at its origin, mount pose off.
    void RemoveMount(engine::SceneObject& container);

    engine::Animator* animator() { return anim.Get(sceneObject(), "CharacterView", "animator"); }
};

class HeroView : public CharacterView {
public:
    // The shadow object below the character, when the template names one.
    views::ObjectPart shadow;
};

class MinionView : public CharacterView {};
