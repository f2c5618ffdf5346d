#include "battle/enemies/BattleQuery.h"

#include <algorithm>
#include <array>

#include "platform/ecs/EntityLink.h"
#include "platform/engine/Physics2D.h"

namespace {

bool Wanted(const GameEntity& entity, BattleQuery::Kind kind) {
    if (entity.isDestroyed()) return false;
    return kind == BattleQuery::Kind::Hero ? entity.hasHero() : entity.hasEnemy();
}

}  // namespace

std::vector<GameEntity*>& BattleQuery::Within(Vector3 centre, float radius, Kind kind, std::vector<GameEntity*>& out) {
    static std::array<engine::Collider2D*, engine::Physics2D::DEFAULT_BUFFER_SIZE> buffer{};
    out.clear();
    const int found = engine::Physics2D::OverlapCircle({centre.x, centre.y}, radius, buffer);
    for (int i = 0; i < found; ++i) {
        auto* link = buffer[i]->sceneObject().GetBehaviourInParent<ecs::EntityLink>();
        if (link == nullptr || link->entity() == nullptr) continue;
        auto* entity = static_cast<GameEntity*>(link->entity());
        if (!Wanted(*entity, kind)) continue;
        if (std::find(out.begin(), out.end(), entity) == out.end()) out.push_back(entity);
    }
    return out;
}

bool BattleQuery::Any(Vector3 centre, float radius, Kind kind) {
    static std::vector<GameEntity*> scratch;
    return !Within(centre, radius, kind, scratch).empty();
}
