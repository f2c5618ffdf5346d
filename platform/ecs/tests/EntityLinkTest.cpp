// A collider leads to the entity linked to its object or the nearest linked parent.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ecs/EntityLink.h"
#include "platform/ecs/tests/TestContext.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/testing/HeadlessEngine.h"

using namespace ecs::testing;

namespace {

// The entity each hit stands for (null for a collider without a link or with an empty one).
std::vector<ecs::Entity*> EntitiesAt(engine::Vector2 point, float radius) {
    std::vector<engine::Collider2D*> buffer(engine::Physics2D::DEFAULT_BUFFER_SIZE);
    const int n = engine::Physics2D::OverlapCircle(point, radius, buffer);
    std::vector<ecs::Entity*> out;
    for (int i = 0; i < n; ++i) {
        auto* link = buffer[i]->sceneObject().GetBehaviourInParent<ecs::EntityLink>();
        out.push_back(link ? link->entity() : nullptr);
    }
    return out;
}

TEST(EntityLinkTest, ACollidersEntityIsTheNearestLinkOnItsObjectOrParents) {
    engine::testing::HeadlessEngine h;
    TestContext context;
    {
        TestEntity* hero = context.CreateEntity();
        TestEntity* weapon = context.CreateEntity();
        // The hero's view: a body collider on a child, a weapon child with its own link, and an
        // object with an empty link.
        auto* view = h.CreateObject("Hero");
        ecs::EntityLink::Of(*view).Link(*hero);
        h.CreateObject("Body", view)->AddBehaviour<engine::CircleCollider2D>();
        auto* blade = h.CreateObject("Blade", view);
        ecs::EntityLink::Of(*blade).Link(*weapon);
        blade->AddBehaviour<engine::BoxCollider2D>();
        auto* loose = h.CreateObject("Loose");
        ecs::EntityLink::Of(*loose);
        loose->AddBehaviour<engine::CircleCollider2D>();
        h.CreateObject("Rock")->AddBehaviour<engine::CircleCollider2D>();

        EXPECT_EQ(EntitiesAt({0, 0}, 1.0f), (std::vector<ecs::Entity*>{hero, weapon, nullptr, nullptr}));
        ecs::EntityLink::Of(*view).Unlink();
        EXPECT_EQ(EntitiesAt({0, 0}, 1.0f), (std::vector<ecs::Entity*>{nullptr, weapon, nullptr, nullptr}));
        ecs::EntityLink::Of(*blade).Unlink();
    }
}

}  // namespace
