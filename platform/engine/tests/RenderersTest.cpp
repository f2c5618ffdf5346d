// The world's drawn stand-ins built from templates: a sprite's sorting order, an animator's
// parameters (a trigger counted until consumed) and a trail that breaks where emitting paused.
#include <gtest/gtest.h>

#include "platform/engine/Animator.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Template.h"
#include "platform/engine/TrailRenderer.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

using engine::Animator;
using engine::LogLevel;
using engine::TrailRenderer;
using engine::Vector3;
using engine::testing::HeadlessEngine;

// Writes the JSON under one fixed path and loads it back without the extension. A later call
// replaces the file, and the last check of the first test relies on the new content being loaded.
// The loaded template is used without a null check, so the JSON must at least yield a template.
engine::SceneObject* Build(HeadlessEngine& h, const char* json) {
    h.WriteResource("Prefabs/Thing.json", json);
    engine::SceneObject* o = engine::Template::Load("Prefabs/Thing")->Instantiate();
    o->SetActive(true);
    return o;
}

TEST(RenderersTest, TemplatesGiveSpritesTheirOrderAndAnimatorsTheirParameters) {
    HeadlessEngine h;
    h.UseTemporaryResources();
    engine::SceneObject* o = Build(h, R"({"name": "Thing", "components": [
        {"type": "SpriteRenderer", "sprite": "coin", "atlas": "Items", "color": [1, 0, 0], "sortingOrder": 4},
        {"type": "Animator", "parameters": [{"name": "moving", "type": "Bool"}, {"name": "attack", "type": "Trigger"}]},
        {"type": "TrailRenderer", "time": 0.5, "emitting": false}]})");
    const auto* sprite = o->GetBehaviour<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->sortingOrder, 4);
    EXPECT_EQ(sprite->sprite->name, "coin");
    // The template gives three colour components; the alpha defaults to 1.
    EXPECT_EQ(sprite->color, engine::Color(1, 0, 0, 1));
    EXPECT_FALSE(o->GetBehaviour<TrailRenderer>()->emitting());
    EXPECT_EQ(o->GetBehaviour<TrailRenderer>()->time, 0.5f);

    auto* anim = o->GetBehaviour<Animator>();
    ASSERT_NE(anim, nullptr);
    anim->SetBool("moving", true);
    EXPECT_TRUE(anim->GetBool("moving"));
    anim->SetTrigger("attack");
    anim->SetTrigger("attack");
    // Two sets before any consume give 2, so repeated triggers are counted and not merged into one
    // flag.
    EXPECT_EQ(anim->GetTriggerCount("attack"), 2);
    EXPECT_TRUE(anim->ConsumeTrigger("attack"));
    // Drops whatever is still pending, so the consume that follows finds nothing.
    anim->ResetTrigger("attack");
    EXPECT_FALSE(anim->ConsumeTrigger("attack"));
    // Checked before the deliberate misuse below, so that the warning count there starts from an
    // empty log.
    EXPECT_TRUE(h.log().Lines().empty());

    anim->SetBool("attack", true);  // a trigger is not a bool
    anim->SetTrigger("jump");
    // One warning comes from using a trigger as a bool, the other from a name the template never
    // declared.
    EXPECT_EQ(h.log().Texts(LogLevel::Warning).size(), 2u);
    EXPECT_TRUE(h.log().Contains(LogLevel::Warning, "\"jump\""));

    // An unsupported parameter type is logged as an error and not thrown; Build still needs an
    // object back to activate it.
    Build(h,
          R"({"name": "Thing", "components": [{"type": "Animator", "parameters": [{"name": "x", "type": "Float"}]}]})");
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "unknown type \"Float\""));
}

TEST(RenderersTest, ATrailJoinsOnlyThePointsOfOneStrokeAndForgetsOldOnes) {
    HeadlessEngine h;
    auto* trail = h.CreateObject("Marker")->AddBehaviour<TrailRenderer>();
    trail->time = 1.0f;
    trail->minVertexDistance = 0.5f;
    // Moves the marker first and then runs one frame of 0.25 s, so the trail sees each position in
    // a frame of its own.
    auto at = [&](Vector3 p) {
        trail->transform().position(p);
        h.Step(0.25f);
    };
    at({0, 0, 0});
    at({0.2f, 0, 0});  // too close to the last point
    at({1, 0, 0});
    // No frame runs between switching off and on, so the trail has to note the break when emitting
    // changes. Sampling the flag once per frame would miss it and join (1, 0, 0) to (9, 9, 0) as a
    // third segment.
    trail->emitting(false);
    trail->transform().position({9, 9, 0});
    trail->emitting(true);  // on again in the same frame: the jump still breaks the trail
    at({9, 9, 0});
    at({10, 9, 0});
    ASSERT_EQ(trail->Segments().size(), 2u);
    // The point at x = 0.2 lies within the minimum distance of 0.5 and was skipped, so the segment
    // runs straight from 0 to 1.
    EXPECT_EQ(trail->Segments()[0], std::make_pair(Vector3(0, 0, 0), Vector3(1, 0, 0)));
    EXPECT_EQ(trail->Segments()[1], std::make_pair(Vector3(9, 9, 0), Vector3(10, 9, 0)));

    // After these 0.75 s the first stroke's points are 1.75 and 1.25 s old and drop out. The
    // second stroke's are 1.0 and 0.75 s old; an age equal to the trail's time is still kept,
    // which leaves one segment.
    h.StepFrames(3, 0.25f);  // the first stroke's points age past the trail's time
    EXPECT_EQ(trail->Segments().size(), 1u);
    trail->Clear();
    EXPECT_TRUE(trail->points().empty());
}

}  // namespace
