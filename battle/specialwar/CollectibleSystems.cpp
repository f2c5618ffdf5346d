/*
 * Moves gold pickups through two stages that hand over by component. While a pickup carries
 * SpawnCollectibleProduct, the first system alone places it; removing that component lets it into
 * the second system's group, provided it carries CollectCollectibleProduct and a position and is
 * not flagged Destroyed. The second system then steers it each frame to wherever its target is
 * now. Both keep their progress in the pickup's own components, so the systems hold no state per
 * pickup.
 */
#include "battle/specialwar/CollectibleSystems.h"

#include <algorithm>

#include "battle/world/RandomPoint.h"
#include "core/constants/Constants.h"
#include "core/gameservices/ITimeService.h"
#include "core/gameutils/VectorExtensions.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"
#include "meta/currency/CurrencyExtensions.h"
#include "ui/easing/Easing.h"

namespace {

// Below this length a direction counts as none.
constexpr float MIN_LENGTH = 0.00001f;

float DeltaTime() { return GameServices::Time()->DeltaTime(); }

// The unit vector from `from` to `to`; a random direction in the plane when they coincide.
Vector3 DirectionOrRandom(Vector3 from, Vector3 to) {
    const Vector3 d = to - from;
    const float length = d.magnitude();
    // The length test keeps the division away from zero. If the random vector is too short as
    // well, the result is zero and the pickup stays put for that frame.
    if (length > MIN_LENGTH) return d / length;
    const Vector2 r = RandomPoint::InsideUnitCircle();
    const float rl = r.magnitude();
    return rl > MIN_LENGTH ? Vector3{r.x / rl, r.y / rl, 0.0f} : Vector3{};
}

// The target still is the entity the flight began with.
GameEntity* LiveTarget(const CollectCollectibleProductComponent& flight) {
    GameEntity* target = flight.targetEntity;
    // The pointer alone is not enough: an entity object can be reused for a later entity, which
    // then has another creation index.
    if (target == nullptr || !target->isEnabled() || target->creationIndex() != flight.targetEntityCreationIndex)
        return nullptr;
    return target->hasPosition() ? target : nullptr;
}

}  // namespace

SpawnCollectibleSystem::SpawnCollectibleSystem(Contexts& contexts)
    : spreading_(contexts.game().GetGroup(
          ecs::AllOf(GameMatcher::CollectibleProduct(), GameMatcher::SpawnCollectibleProduct()))) {}

void SpawnCollectibleSystem::Execute() {
    const float dt = DeltaTime();
    constexpr float SPREAD = Constants::Level::SPREAD_DURATION;
    for (GameEntity* pickup : spreading_.GetEntities(buffer_)) {
        SpawnCollectibleProductComponent& spread = pickup->spawnCollectibleProduct();
        // The position uses the time left before this frame lowers it, so a spread ends short of
        // its target. At 1/16 s a frame the fractions are 0, 0.417 and 0.833; the last eases to
        // about 0.972 of the way.
        const float e = Easing::Ease(Easing::EaseType::QuadOut, 0.0f, 1.0f, (SPREAD - spread.duration) / SPREAD);
        pickup->ReplacePosition(spread.startPosition + (spread.targetPosition - spread.startPosition) * e);
        spread.duration -= dt;
        if (spread.duration <= 0.0f) pickup->RemoveSpawnCollectibleProduct();
    }
}

CollectibleCollectSystem::CollectibleCollectSystem(Contexts& contexts)
    : flying_(contexts.game().GetGroup(ecs::AllOf(GameMatcher::CollectibleProduct(),
                                                  GameMatcher::CollectCollectibleProduct(), GameMatcher::Position())
                                           .NoneOf(GameMatcher::SpawnCollectibleProduct(), GameMatcher::Destroyed()))) {
}

void CollectibleCollectSystem::Execute() {
    const float dt = DeltaTime();
    for (GameEntity* pickup : flying_.GetEntities(buffer_)) {
        CollectCollectibleProductComponent& flight = pickup->collectCollectibleProduct();
        GameEntity* target = LiveTarget(flight);
        if (target == nullptr) {
            // The pickup leaves the group with its position untouched, and `flight` must not be
            // used after this.
            pickup->RemoveCollectCollectibleProduct();
            continue;
        }
        const Vector3 t = target->position().value;
        const Vector3 c = pickup->position().value;
        const Vector3 u = DirectionOrRandom(c, t);
        // The step uses the factor from before the raise, the payment test the raised one. From -1
        // at 1/16 s a frame the factors are -1, -0.375, 0.25, 0.875 and then 1, so the pickup
        // backs off 0.625 and 0.234 units before it turns.
        const float m = flight.dirMul;
        flight.dirMul = std::min(flight.dirMul + dt * ACCELERATION, 1.0f);
        const Vector3 n = c + u * (dt * SPEED * m);
        // Only x and y decide the arrival. The factor test keeps a pickup that starts on its
        // target from being paid while it still backs away.
        if (VectorExtensions::IsReached({c.x, c.y}, {n.x, n.y}, {t.x, t.y}) && flight.dirMul > 0.0f) {
            CurrencyExtensions::AddCurrency(Constants::Currency::GOLD, 1.0);
            pickup->isDestroyed(true);
        } else {
            pickup->ReplacePosition(n);
        }
    }
}
