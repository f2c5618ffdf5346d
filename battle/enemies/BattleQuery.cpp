/*
 * Finds the entities of one kind that have a collider overlapping a circle, by two routes that
 * must agree. Enemies and pickups are reached from the colliders in the circle, heroes from their
 * own colliders, and both routes apply the same filter. The working lists are static and reused by
 * later calls, so these queries must not run on two threads at once.
 */
#include "battle/enemies/BattleQuery.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "battle/input/InputExtensions.h"
#include "core/gameservices/ViewController.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/engine/Physics2D.h"

namespace {

bool Wanted(const GameEntity& entity, BattleQuery::Kind kind) {
    if (entity.isDestroyed()) return false;
    switch (kind) {
        case BattleQuery::Kind::Hero:
            return entity.hasHero();
        case BattleQuery::Kind::Enemy:
            return entity.hasEnemy();
        case BattleQuery::Kind::Collectible:
            return entity.hasCollectibleProduct() && entity.hasPosition() && !entity.hasSpawnCollectibleProduct() &&
                   !entity.hasCollectCollectibleProduct();
    }
    return false;
}

// The heroes the listing below would keep, asked of each hero's own colliders instead: the same
// entities in the same order (by their first listed collider), without listing the crowd around
// them. Each enemy asks this of the hero every frame, which would otherwise list and link up to the
// whole buffer per enemy.
std::vector<GameEntity*>& HeroesWithin(Vector2 point, float radius, std::vector<GameEntity*>& out) {
    static std::vector<GameEntity*> heroes;
    static std::vector<std::pair<std::uint64_t, GameEntity*>> found;
    found.clear();
    for (GameEntity* hero : Contexts::sharedInstance().game().GetGroup(GameMatcher::Hero()).GetEntities(heroes)) {
        // A hero without a view controller has no colliders to test, so it can't be found.
        if (!Wanted(*hero, BattleQuery::Kind::Hero) || !hero->hasView() || hero->view().controller == nullptr) continue;
        bool listed = false;
        std::uint64_t first = 0;
        for (engine::Collider2D* collider :
             hero->view().controller->sceneObject().GetBehavioursInChildren<engine::Collider2D>()) {
            // A collider below the hero's view may be linked to another entity or to none; the
            // listing would not count it for this hero.
            if (InputExtensions::LinkedEntity(*collider) != hero) continue;
            // Only the lowest creation index matters, so a later collider skips the overlap test:
            // with 7 already listed, 3 is still tested and 9 is not.
            if (listed && collider->creationIndex() >= first) continue;
            if (!engine::Physics2D::OverlapCircleLists(point, radius, *collider, InputExtensions::BUFFER_SIZE))
                continue;
            listed = true;
            first = collider->creationIndex();
        }
        if (listed) found.emplace_back(first, hero);
    }
    // Sorting by that index restores the order in which the listing would first meet each hero.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    out.clear();
    for (const auto& [index, hero] : found) out.push_back(hero);
    return out;
}

}  // namespace

std::vector<GameEntity*>& BattleQuery::Within(Vector3 centre, float radius, Kind kind, std::vector<GameEntity*>& out) {
    if (kind == Kind::Hero) return HeroesWithin({centre.x, centre.y}, radius, out);
    out.clear();
    for (engine::Collider2D* collider : InputExtensions::Overlap({centre.x, centre.y}, radius)) {
        GameEntity* entity = InputExtensions::LinkedEntity(*collider);
        if (entity == nullptr || !Wanted(*entity, kind)) continue;
        // An entity with several colliders in the circle keeps the place of its first one.
        if (std::find(out.begin(), out.end(), entity) == out.end()) out.push_back(entity);
    }
    return out;
}

bool BattleQuery::Any(Vector3 centre, float radius, Kind kind) {
    static std::vector<GameEntity*> scratch;
    return !Within(centre, radius, kind, scratch).empty();
}
