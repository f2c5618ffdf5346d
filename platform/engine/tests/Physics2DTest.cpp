// 2D colliders and the overlap queries: shapes as placed in the world, the result order and the
// caller's buffer, the grid kept current as objects move, and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Physics2D.h"
#include "platform/engine/Template.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::LogLevel;
using engine::Physics2D;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using engine::testing::HeadlessEngine;

// The names of the objects whose colliders overlap the circle, in the order found.
std::vector<std::string> Names(Vector2 point, float radius, size_t capacity = Physics2D::DEFAULT_BUFFER_SIZE) {
    std::vector<Collider2D*> buffer(capacity);
    const int n = Physics2D::OverlapCircle(point, radius, buffer);
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(buffer[i]->sceneObject().name());
    return out;
}

using Names_ = std::vector<std::string>;

TEST(Physics2DTest, ShapesFollowTheirObjectsPositionScaleAndOffset) {
    HeadlessEngine h;
    // A circle of radius 1 at (0, 0).
    h.CreateObject("circle")->AddBehaviour<CircleCollider2D>()->radius(1.0f);
    // A circle of radius 0.5 scaled by (3, 1) (radius 1.5) at (10, 0) with offset (1, 0), which
    // scales too: centre (13, 0).
    auto* scaled = h.CreateObject("scaled");
    scaled->transform().position({10, 0, 0});
    scaled->transform().localScale({3, 1, 1});
    auto* sc = scaled->AddBehaviour<CircleCollider2D>();
    sc->offset({1, 0});
    // A box 2 x 4 under a parent at (0, 10) scaled by 2: x in [-2, 2], y in [6, 14].
    auto* parent = h.CreateObject("parent");
    parent->transform().position({0, 10, 0});
    parent->transform().localScale({2, 2, 1});
    h.CreateObject("box", parent)->AddBehaviour<BoxCollider2D>()->size({2, 4});

    struct Case {
        Vector2 point;
        float radius;
        Names_ expected;
    };
    const Case cases[] = {
        {{0, 0}, 0.0f, {"circle"}},
        {{2, 0}, 1.0f, {"circle"}},  // touching counts
        {{2.01f, 0}, 1.0f, {}},
        {{13, 1.5f}, 0.0f, {"scaled"}},  // the larger scale sets the radius
        {{11.4f, 0}, 0.0f, {}},
        {{-2, 14}, 0.0f, {"box"}},  // a corner
        {{3, 15}, 1.0f, {}},  // near the corner, but farther than 1 from it
        {{2.5f, 10}, 0.5f, {"box"}},
        {{1, 4}, 2.0f, {"box"}},
        {{0, 3.5f}, 2.5f, {"circle", "box"}},
        {{6, 0}, 7.5f, {"circle", "scaled", "box"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(c.point, c.radius), c.expected) << c.point.ToString() << " r " << c.radius;

    EXPECT_EQ(Physics2D::OverlapPoint({13, 0})->sceneObject().name(), "scaled");
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);
    EXPECT_EQ(sc->worldRadius(), 1.5f);
    EXPECT_EQ(parent->GetChild(0)->GetBehaviour<BoxCollider2D>()->worldBounds(), engine::Rect(-2, 6, 4, 8));
}

TEST(Physics2DTest, ResultsComeInCreationOrderAndAFullBufferKeepsTheOldest) {
    HeadlessEngine h;
    for (const char* name : {"far", "near", "middle"}) h.CreateObject(name)->AddBehaviour<CircleCollider2D>();
    h.engine().rootObjects()[0]->transform().position({1.2f, 0, 0});
    h.engine().rootObjects()[2]->transform().position({0.6f, 0, 0});
    EXPECT_EQ(Names({0, 0}, 1.0f), (Names_{"far", "near", "middle"}));
    EXPECT_EQ(Names({0, 0}, 1.0f, 2), (Names_{"far", "near"}));
    EXPECT_EQ(Names({0, 0}, 1.0f, 0), Names_{});

    // A collider re-enabled keeps its place in the order; the objects' order in the scene does not count.
    auto* far = h.engine().rootObjects()[0];
    far->SetActive(false);
    EXPECT_EQ(Names({0, 0}, 1.0f), (Names_{"near", "middle"}));
    far->SetActive(true);
    far->SetAsLastSibling();
    EXPECT_EQ(Names({0, 0}, 1.0f), (Names_{"far", "near", "middle"}));
}

TEST(Physics2DTest, QueriesSeeMovesParentsShapeChangesAndEnabling) {
    HeadlessEngine h;
    auto* a = h.CreateObject("a");
    auto* circle = a->AddBehaviour<CircleCollider2D>();
    EXPECT_EQ(Names({0, 0}, 0.1f), Names_{"a"});

    a->transform().position({40, -30, 0});  // far across the grid, without a frame in between
    EXPECT_EQ(Names({0, 0}, 0.1f), Names_{});
    EXPECT_EQ(Names({40, -30}, 0.1f), Names_{"a"});

    auto* holder = h.CreateObject("holder");
    a->SetParent(holder, false);  // local (40, -30) under a parent at the origin
    holder->transform().position({-40, 30, 0});
    EXPECT_EQ(Names({0, 0}, 0.1f), Names_{"a"});
    holder->transform().eulerAngles({0, 0, 180});  // turning the parent carries the child round it
    EXPECT_EQ(Names({-80, 60}, 0.1f), Names_{"a"});
    holder->transform().eulerAngles({0, 0, 0});
    holder->transform().localScale({4, 4, 1});  // the child's offset from its parent scales too
    EXPECT_EQ(Names({120, -90}, 2.0f), Names_{"a"});
    holder->transform().localScale({1, 1, 1});

    circle->radius(5.0f);
    EXPECT_EQ(Names({4.9f, 0}, 0.0f), Names_{"a"});
    circle->offset({-10, 0});
    EXPECT_EQ(Names({4.9f, 0}, 0.0f), Names_{});
    EXPECT_EQ(Names({-14.9f, 0}, 0.0f), Names_{"a"});

    circle->enabled(false);
    EXPECT_EQ(Names({-10, 0}, 1.0f), Names_{});
    circle->enabled(true);
    holder->SetActive(false);
    EXPECT_EQ(Names({-10, 0}, 1.0f), Names_{});
    holder->SetActive(true);
    EXPECT_EQ(Names({-10, 0}, 1.0f), Names_{"a"});

    engine::Destroy(holder);  // still there until the end of the frame
    EXPECT_EQ(Names({-10, 0}, 1.0f), Names_{"a"});
    h.Step();
    EXPECT_EQ(Names({-10, 0}, 1.0f), Names_{});
}

// Many colliders of both kinds (a few spanning many cells) move between rounds of queries (a few
// covering much of the field); every answer matches a test of each collider against the circle.
TEST(Physics2DTest, TheGridAnswersAsATestOfEveryColliderWouldAsObjectsMove) {
    HeadlessEngine h;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-60.0f, 60.0f), unit(0.0f, 1.0f);
    std::vector<SceneObject*> objects;
    std::vector<Collider2D*> colliders;
    for (int i = 0; i < 400; ++i) {
        auto* o = h.CreateObject("c" + std::to_string(i));
        o->transform().position({coord(rng), coord(rng), 0});
        Collider2D* c = nullptr;
        if (i % 2 == 0) {
            auto* circle = o->AddBehaviour<CircleCollider2D>();
            circle->radius(i % 50 == 0 ? 30.0f : 0.2f + unit(rng));
            c = circle;
        } else {
            auto* box = o->AddBehaviour<BoxCollider2D>();
            box->size(i % 51 == 0 ? Vector2{40, 25} : Vector2{0.2f + 2 * unit(rng), 0.2f + 2 * unit(rng)});
            c = box;
        }
        objects.push_back(o);
        colliders.push_back(c);
    }
    std::vector<Collider2D*> buffer(1000);
    for (int round = 0; round < 6; ++round) {
        for (int q = 0; q < 80; ++q) {
            const Vector2 point{coord(rng), coord(rng)};
            const float radius = q % 20 == 0 ? 80.0f : 3.0f * unit(rng);
            const int n = Physics2D::OverlapCircle(point, radius, buffer);
            std::vector<Collider2D*> expected;
            for (Collider2D* c : colliders)
                if (c->isActiveAndEnabled() && c->OverlapsCircle(point, radius)) expected.push_back(c);
            ASSERT_EQ(std::vector<Collider2D*>(buffer.begin(), buffer.begin() + n), expected)
                << "round " << round << " query " << q;
            // Whether a buffer of a given size would list a collider, asked without listing.
            for (const int size : {1, 4, 1000}) {
                std::vector<Collider2D*> first(static_cast<size_t>(size));
                const auto end = first.begin() + Physics2D::OverlapCircle(point, radius, first);
                for (size_t t = static_cast<size_t>(q % 7); t < colliders.size(); t += 23) {
                    const bool listed = std::find(first.begin(), end, colliders[t]) != end;
                    ASSERT_EQ(Physics2D::OverlapCircleLists(point, radius, *colliders[t], size), listed)
                        << "round " << round << " query " << q << " buffer " << size << " collider " << t;
                }
            }
        }
        for (size_t i = 0; i < objects.size(); ++i) {
            if (i % 3 == static_cast<size_t>(round % 3))
                objects[i]->transform().Translate({coord(rng) / 10, coord(rng) / 10, 0});
            if (i % 17 == static_cast<size_t>(round)) colliders[i]->enabled(!colliders[i]->enabled());
        }
    }
}

TEST(Physics2DTest, BadCirclesFindNothingAndBadCollidersAreLeftOut) {
    HeadlessEngine h;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto* good = h.CreateObject("good")->AddBehaviour<CircleCollider2D>();
    auto* bad = h.CreateObject("bad")->AddBehaviour<CircleCollider2D>();
    bad->radius(-1.0f);
    auto* lost = h.CreateObject("lost");
    lost->AddBehaviour<BoxCollider2D>();
    EXPECT_EQ(Names({0, 0}, 1.0f), (Names_{"good", "lost"}));
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "The collider of \"bad\""));
    EXPECT_FALSE(Physics2D::OverlapCircleLists({0, 0}, 1.0f, *bad, Physics2D::DEFAULT_BUFFER_SIZE));
    EXPECT_TRUE(Physics2D::OverlapCircleLists({0, 0}, 1.0f, *good, Physics2D::DEFAULT_BUFFER_SIZE));

    struct Case {
        Vector2 point;
        float radius;
    };
    for (const Case& c : {Case{{nan, 0}, 1.0f}, Case{{0, 0}, -1.0f}, Case{{0, 0}, nan}}) {
        h.log().Clear();
        EXPECT_EQ(Names(c.point, c.radius), Names_{});
        EXPECT_TRUE(h.log().Contains(LogLevel::Error, "OverlapCircle")) << c.point.ToString() << " " << c.radius;
    }

    h.log().Clear();
    lost->transform().position({nan, 0, 0});
    EXPECT_EQ(Names({0, 0}, 1.0f), Names_{"good"});
    EXPECT_EQ(Names({0, 0}, 1.0f), Names_{"good"});
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "The collider of \"lost\""));
    EXPECT_FALSE(h.log().Contains(LogLevel::Error, "The collider of \"bad\""));  // once, when it turned bad

    bad->radius(0.5f);  // usable again
    lost->transform().position({0, 0, 0});
    EXPECT_EQ(Names({0, 0}, 1.0f), (Names_{"good", "bad", "lost"}));
    EXPECT_FALSE(good->OverlapsCircle({nan, 0}, 1.0f));
}

TEST(Physics2DTest, TemplatesCarryCollidersWithTheirFields) {
    HeadlessEngine h;
    h.UseTemporaryResources();
    h.WriteResource("Prefabs/Pickup.json", R"({
        "name": "Pickup", "position": [5, 0, 0],
        "components": [
          {"type": "CircleCollider2D", "radius": 2, "offset": [1, 0]},
          {"type": "BoxCollider2D", "size": [1, 3], "enabled": false}
        ]})");
    h.WriteResource("Prefabs/Broken.json", R"({
        "name": "Broken", "components": [{"type": "BoxCollider2D", "size": [1]}]})");
    auto pickup = engine::Template::Load("Prefabs/Pickup");
    ASSERT_TRUE(pickup);
    SceneObject* copy = pickup->Instantiate();
    copy->SetActive(true);
    auto* circle = copy->GetBehaviour<CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->radius(), 2.0f);
    EXPECT_EQ(circle->offset(), Vector2(1, 0));
    EXPECT_FALSE(copy->GetBehaviour<BoxCollider2D>()->enabled());
    EXPECT_EQ(Names({8, 0}, 0.0f), Names_{"Pickup"});

    auto broken = engine::Template::Load("Prefabs/Broken");
    ASSERT_TRUE(broken);
    SceneObject* b = broken->Instantiate();
    b->SetActive(true);
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "member \"size\" is not an array of 2 numbers"));
    EXPECT_EQ(b->GetBehaviour<BoxCollider2D>()->size(), Vector2(1, 1));
}

}  // namespace
