#include "battle/enemies/BattleQuery.h"

#include <algorithm>

#include "battle/input/InputExtensions.h"

namespace {

bool Wanted(const GameEntity& entity, BattleQuery::Kind kind) {
    if (entity.isDestroyed()) return false;
    return kind == BattleQuery::Kind::Hero ? entity.hasHero() : entity.hasEnemy();
}

}  // namespace

std::vector<GameEntity*>& BattleQuery::Within(Vector3 centre, float radius, Kind kind, std::vector<GameEntity*>& out) {
    out.clear();
    for (engine::Collider2D* collider : InputExtensions::Overlap({centre.x, centre.y}, radius)) {
        GameEntity* entity = InputExtensions::LinkedEntity(*collider);
        if (entity == nullptr || !Wanted(*entity, kind)) continue;
        if (std::find(out.begin(), out.end(), entity) == out.end()) out.push_back(entity);
    }
    return out;
}

bool BattleQuery::Any(Vector3 centre, float radius, Kind kind) {
    static std::vector<GameEntity*> scratch;
    return !Within(centre, radius, kind, scratch).empty();
}
