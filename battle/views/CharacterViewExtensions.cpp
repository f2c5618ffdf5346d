/*
 * Chooses a controller type from the entity's components and triggers the attack on that view's
 * character.
 */
#include "battle/views/CharacterViewExtensions.h"

#include "battle/views/CharacterViewControllers.h"
#include "ecs/gen/GameApi.gen.h"

namespace {
template <class TController>
void Play(ViewController* controller) {
    // The cast gives null for a null controller as well as for one of another type.
    if (auto* view = dynamic_cast<TController*>(controller))
        if (CharacterView* character = view->character()) character->Harvest();
}
}  // namespace

void CharacterViewExtensions::PlayAttack(GameEntity& entity) {
    if (!entity.hasView()) return;
    ViewController* controller = entity.view().controller;
    // The first match wins, so SpecialEnemy has to be tested before the plain enemy branch, which
    // would also accept it.
    if (entity.hasHero())
        Play<HeroViewController>(controller);
    else if (entity.hasMinion())
        Play<MinionViewController>(controller);
    else if (entity.hasEnemy() && entity.isSpecialEnemy())
        Play<SpecialEnemyViewController>(controller);
    else if (entity.hasEnemy())
        Play<EnemyViewController>(controller);
}
