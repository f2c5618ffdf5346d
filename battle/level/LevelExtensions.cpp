/*
 * Builds the hero entity on the shared game context, with its starting health taken from the hero
 * stats or, on a first start, from the save.
 */
#include "battle/level/LevelExtensions.h"

#include <cmath>
#include <memory>

#include "saving/SaveData.h"
#include "saving/SaveService.h"
#include "battle/contextui/ContextUIExtensions.h"
#include "core/services/AppServices.h"
#include "core/utils/Guid.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"

GameEntity* LevelExtensions::CreateHero(engine::Vector3 position, bool firstStart) {
    GameContext& game = Contexts::sharedInstance().game();
    double health = game.heroStats().maxHealth;
    if (firstStart) {
        // A missing record, or a health that is zero, negative, infinite or NaN, leaves the
        // maximum in place: with a maximum of 100, a saved 40 gives 40 and a saved 0 gives 100.
        if (std::shared_ptr<HeroSaveData> saved = GameServices::Save()->LoadHero();
            saved && std::isfinite(saved->heroHealth) && saved->heroHealth > 0)
            health = saved->heroHealth;
    }
    GameEntity* hero = game.CreateEntity();
    hero->AddHero(false, Vector2{});
    hero->AddPosition(position);
    hero->AddPrefab(HERO_PREFAB);
    hero->AddUniqueId(Guid::NewV4());
    hero->AddHealth(health);
    ContextUIExtensions::AddContextUI(*hero, HERO_CONTEXT_UI);
    return hero;
}
