// The flying-object module with the default flyer: a flight's length and events, steering toward
// a moving target, flights that arrive at once, cancelling, resuming, and paused creation.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/pools/SceneObjectPool.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Template.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "ui/flying/DefaultFlyingObject.h"
#include "ui/flying/FlyingBehaviours.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/flying/FlyingObjectTarget.h"
#include "ui/framework/UIFrameworkErrors.h"

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr const char* COIN = "Prefabs/UI/FlyingObjects/Coin";
// Frames of a sixteenth of a second: eight of them are the half second of a 300-unit flight.
constexpr float FRAME = 1.0f / 16.0f;

// A UI root of the screen's size seen by a camera whose world units are screen pixels, so a
// target's world point and its canvas point are the same; the module, two targets and a layer.
class FlyingObjectModuleTest : public ::testing::Test {
protected:
    FlyingObjectModuleTest() {
        h.UseTemporaryResources();
        h.WriteResource(std::string(COIN) + ".json",
                        R"({"name": "Coin", "components": [{"type": "DefaultFlyingObject", "speed": 600}]})");
        RegisterFlyingBehaviours();

        engine::SceneObject* cameraObject = h.CreateObject("UICamera");
        camera = cameraObject->AddBehaviour<engine::Camera>();
        camera->orthographicSize = 960.0f;  // a 1080 x 1920 screen, one unit per pixel

        root = h.CreateObject("FlyingRoot");
        engine::RectTransform::Ensure(*root).sizeDelta({1080, 1920});
        gold = MakeTarget("gold", true, {300, 0, 0});
        xp = MakeTarget("xp", false, {0, 400, 0});
        engine::SceneObject* layer = h.CreateObject("Top", root);

        module = h.CreateObject("FlyingObjectModule")->AddBehaviour<FlyingObjectModule>();
        module->targetRoot = root;
        module->uiCamera = camera;
        module->layers = {{"Default", {}}, {"Top", layer}};
        module->Initialize();
        for (auto* event :
             {&module->OnFlyingObjectCreated, &module->OnFlyingObjectReached, &module->OnFlyingObjectDestroyed}) {
            const std::string name = event == &module->OnFlyingObjectCreated   ? "created"
                                     : event == &module->OnFlyingObjectReached ? "reached"
                                                                               : "destroyed";
            event->Add({this, [this, name](FlyingObjectModule*, const FlyingObjectEventArgs& e) {
                            events.emplace_back(name, e.data.get());
                        }});
        }
        h.Step(FRAME);  // the first flight step adds the frame's time, so make it a known one
    }

    FlyingObjectTarget* MakeTarget(const std::string& id, bool dynamic, Vector3 position) {
        engine::SceneObject* o = h.CreateObject(id, root);
        o->transform().position(position);
        auto* t = o->AddBehaviour<FlyingObjectTarget>();
        t->id = id;
        t->dynamic = dynamic;
        return t;
    }

    // A flight from the middle of the screen to `targetId`.
    std::shared_ptr<FlyingObjectData> Coin(const std::string& targetId) {
        auto data = std::make_shared<FlyingObjectData>();
        data->assetPath = COIN;
        data->startViewportPosition = {0.5f, 0.5f, 0};
        data->targetId = targetId;
        return data;
    }

    Vector2 Position(const FlyingObjectData& data) const {
        const Vector3 p = data.sceneObject->transform().localPosition();
        return {p.x, p.y};
    }

    using Event = std::pair<std::string, const FlyingObjectData*>;
    engine::testing::HeadlessEngine h;
    engine::Camera* camera = nullptr;
    engine::SceneObject* root = nullptr;
    FlyingObjectTarget* gold = nullptr;
    FlyingObjectTarget* xp = nullptr;
    FlyingObjectModule* module = nullptr;
    std::vector<Event> events;
};

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(FlyingObjectModuleTest, AFlightTakesDistanceOverSpeedAndReportsItsEndOnce) {
    auto coin = Coin("gold");
    int goldReached = 0;
    gold->onReached.AddListener([&] { ++goldReached; });
    module->CreateFlyingObject(coin, false);
    EXPECT_EQ(events, (std::vector<Event>{{"created", coin.get()}}));
    ExpectNear(coin->StartCanvasPosition, {0, 0});
    ExpectNear(coin->EndCanvasPosition, {300, 0});
    ASSERT_TRUE(coin->sceneObject);
    engine::SceneObject* instance = coin->sceneObject.get();
    EXPECT_TRUE(instance->activeSelf());
    EXPECT_EQ(instance->parent(), root);  // the "Default" layer has no node of its own
    ExpectNear(Position(*coin), {0, 0});

    h.StepFrames(3, FRAME);
    ExpectNear(Position(*coin), {112.5f, 0});  // 3/8 of the way
    h.StepFrames(4, FRAME);
    EXPECT_FALSE(coin->isReached);
    h.Step(FRAME);  // eight frames' time, half a second, since the flight began
    EXPECT_TRUE(coin->isReached);
    EXPECT_TRUE(coin->isDestroyed);
    EXPECT_EQ(events,
              (std::vector<Event>{{"created", coin.get()}, {"reached", coin.get()}, {"destroyed", coin.get()}}));
    EXPECT_EQ(goldReached, 1);
    EXPECT_FALSE(instance->activeSelf());
    EXPECT_FALSE(coin->sceneObject);
    EXPECT_EQ(SceneObjectPool::Instance().HandedOutCount(), 0);
    ASSERT_NE(module->GetFlyingObjectsWithId(COIN), nullptr);
    EXPECT_TRUE(module->GetFlyingObjectsWithId(COIN)->empty());
    EXPECT_EQ(module->GetFlyingObjectsWithId("Prefabs/UI/FlyingObjects/Never"), nullptr);
    EXPECT_FALSE(module->HasFlyingObject());
    h.StepFrames(4, FRAME);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(FlyingObjectModuleTest, FlightsSteerTowardADynamicTargetThatMovesAndNotAStaticOne) {
    auto toGold = Coin("gold");  // 300 units: half a second
    auto toXp = Coin("xp");  // 400 units: two thirds of a second
    toXp->layer = "Top";
    module->CreateFlyingObject(toGold, false);
    module->CreateFlyingObject(toXp, false);
    EXPECT_EQ(toXp->sceneObject->parent()->name(), "Top");
    h.StepFrames(3, FRAME);
    gold->transform().position({300, 200, 0});
    xp->transform().position({-400, 400, 0});
    h.Step(FRAME);  // the targets notice the move at the end of this frame
    ExpectNear(toGold->EndCanvasPosition, {300, 200});
    ExpectNear(toXp->EndCanvasPosition, {0, 400});
    h.Step(FRAME);
    // Five sixteenths of a second in: the length was fixed at the start, the end is the new one.
    ExpectNear(Position(*toGold), {187.5f, 125.0f});
    ExpectNear(Position(*toXp), {0, 187.5f});
}

TEST_F(FlyingObjectModuleTest, NoDistanceOrNoSpeedArrivesInTheFirstStepBeforeTheCreation) {
    struct Case {
        std::string name;
        float endX;  // viewport
        float speed;
    };
    const std::vector<Case> cases = {
        {"start on the end", 0.5f, 600}, {"speed 0", 0.75f, 0}, {"negative speed", 0.75f, -5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // The copy given back last is the next one handed out: its flyer gets the case's speed.
        engine::SceneObject* copy = SceneObjectPool::Instance().GetSceneObject(COIN);
        copy->GetBehaviour<DefaultFlyingObject>()->speed = c.speed;
        SceneObjectPool::Instance().PoolSceneObject(copy);
        auto coin = Coin("");
        coin->endViewportPosition = {c.endX, 0.5f, 0};
        module->CreateFlyingObject(coin, false);
        EXPECT_EQ(events,
                  (std::vector<Event>{{"reached", coin.get()}, {"destroyed", coin.get()}, {"created", coin.get()}}));
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(SceneObjectPool::Instance().HandedOutCount(), 0);
    }
}

TEST_F(FlyingObjectModuleTest, CancellingStopsTheFlightBeforeItsCopyIsPooled) {
    auto first = Coin("gold");
    module->CreateFlyingObject(first, false);
    h.StepFrames(2, FRAME);
    engine::SceneObject* copy = first->sceneObject.get();
    events.clear();
    module->CancelFlyingObject(first, false);
    EXPECT_EQ(events, (std::vector<Event>{{"reached", first.get()}, {"destroyed", first.get()}}));
    EXPECT_TRUE(first->isReached && first->isDestroyed);
    EXPECT_FALSE(copy->activeSelf());
    module->CancelFlyingObject(first, false);  // ended already: nothing more
    EXPECT_EQ(events.size(), 2u);

    // The next flight takes the same copy; the cancelled one neither moves it nor reports again.
    auto second = Coin("xp");
    module->CreateFlyingObject(second, false);
    ASSERT_EQ(second->sceneObject.get(), copy);
    h.StepFrames(4, FRAME);
    ExpectNear(Position(*second), {0, 150});  // 4/16 s of a 2/3 s flight of 400 units
    h.StepFrames(8, FRAME);
    EXPECT_EQ(events, (std::vector<Event>{{"reached", first.get()},
                                          {"destroyed", first.get()},
                                          {"created", second.get()},
                                          {"reached", second.get()},
                                          {"destroyed", second.get()}}));

    // Silent cancelling of all: nothing raised, the paused ones stay listed.
    auto a = Coin("gold");
    auto b = Coin("gold");
    auto paused = Coin("gold");
    module->CreateFlyingObject(a, false);
    module->CreateFlyingObject(b, false);
    module->CreateFlyingObject(paused, true);
    events.clear();
    module->CancelAllFlyingObjects(true);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(a->isDestroyed && b->isDestroyed);
    EXPECT_FALSE(paused->isDestroyed);
    EXPECT_EQ(*module->GetFlyingObjectsWithId(COIN), (std::vector<std::shared_ptr<FlyingObjectData>>{paused}));
    EXPECT_EQ(SceneObjectPool::Instance().HandedOutCount(), 0);
    h.StepFrames(10, FRAME);
    EXPECT_TRUE(events.empty());
}

TEST_F(FlyingObjectModuleTest, APausedFlightWaitsForItsResumeAndASecondResumeIsIgnored) {
    auto coin = Coin("gold");
    module->CreateFlyingObject(coin, true);
    EXPECT_EQ(events, (std::vector<Event>{{"created", coin.get()}}));
    EXPECT_FALSE(coin->sceneObject);
    ExpectNear(coin->EndCanvasPosition, {0, 0});  // not aimed yet
    EXPECT_TRUE(module->HasFlyingObject());
    module->CancelFlyingObject(coin, false);  // never resumed: nothing happens
    EXPECT_EQ(events.size(), 1u);

    module->ResumeFlyingObject(coin);
    ExpectNear(coin->EndCanvasPosition, {300, 0});
    engine::SceneObject* copy = coin->sceneObject.get();
    h.StepFrames(2, FRAME);
    module->ResumeFlyingObject(coin);  // a second close of a reward popup, say
    EXPECT_EQ(coin->sceneObject.get(), copy);
    EXPECT_EQ(SceneObjectPool::Instance().HandedOutCount(), 1);
    h.StepFrames(10, FRAME);
    EXPECT_EQ(events,
              (std::vector<Event>{{"created", coin.get()}, {"reached", coin.get()}, {"destroyed", coin.get()}}));
}

TEST_F(FlyingObjectModuleTest, ACopyDestroyedInFlightEndsItsFlightAndTwoLayersOfOneIdAreRefused) {
    auto coin = Coin("gold");
    module->CreateFlyingObject(coin, false);
    engine::Destroy(coin->sceneObject.get());
    h.StepFrames(2, FRAME);
    EXPECT_TRUE(coin->isDestroyed);
    EXPECT_FALSE(coin->isReached);
    EXPECT_FALSE(module->HasFlyingObject());

    auto* other = h.CreateObject("Other")->AddBehaviour<FlyingObjectModule>();
    other->targetRoot = root;
    other->layers = {{"Default", {}}, {"Default", {}}};
    EXPECT_THROW(other->Initialize(), DuplicateKeyException);
}

}  // namespace

namespace {

// The shipped text flyer: the text shown, rising along its curve and fading out, arriving when
// both curves have ended.
TEST(TextFlyingObjectTest, TheShippedFlyingTextRisesFadesAndArrivesWhenBothCurvesEnd) {
    engine::testing::HeadlessEngine h;
    RegisterFlyingBehaviours();
    engine::SceneObject* root = h.CreateObject("FlyingRoot");
    engine::RectTransform::Ensure(*root).sizeDelta({1080, 1920});
    auto* module = h.CreateObject("FlyingObjectModule")->AddBehaviour<FlyingObjectModule>();
    module->targetRoot = root;
    module->Initialize();
    h.Step(FRAME);

    auto text = std::make_shared<TextFlyingObjectData>();
    text->text = "+25";
    text->startViewportPosition = {0.75f, 0.5f, 0};
    module->CreateFlyingObject(text, false);
    ASSERT_TRUE(text->sceneObject);
    engine::SceneObject* copy = text->sceneObject.get();
    EXPECT_EQ(copy->name(), "DefaultFlyingText");
    EXPECT_EQ(copy->GetBehaviour<engine::Text>()->text, "+25");
    auto* group = copy->GetBehaviour<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(copy->transform().localPosition().x, 270.0f);

    h.StepSeconds(0.5, FRAME);
    EXPECT_GT(copy->transform().localPosition().y, 60.0f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    h.StepFrames(4, FRAME);
    EXPECT_LT(group->alpha, 1.0f);
    EXPECT_FALSE(text->isReached);
    h.StepFrames(2, FRAME);  // 0.8 s of flight
    EXPECT_TRUE(text->isReached);
    // It shows the curves' values at its last step (0.75 s), not their ends.
    EXPECT_GT(copy->transform().localPosition().y, 110.0f);
    EXPECT_LT(copy->transform().localPosition().y, 120.0f);
    EXPECT_NEAR(group->alpha, 1.0f / 6.0f, 1e-5f);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(h.log().Lines().empty());

    // A plain record for the text flyer is refused; its flight ends and the copy goes back.
    auto plain = std::make_shared<FlyingObjectData>();
    plain->assetPath = text->assetPath;
    EXPECT_THROW(module->CreateFlyingObject(plain, false), InvalidCastException);
    EXPECT_TRUE(plain->isDestroyed);
    EXPECT_FALSE(plain->sceneObject);
    EXPECT_FALSE(module->HasFlyingObject());
    EXPECT_EQ(SceneObjectPool::Instance().HandedOutCount(), 0);
}

}  // namespace

namespace {

TEST(FlyingObjectModuleTemplateTest, ATemplatesPathsNameTheRootTheCameraAndTheLayers) {
    engine::testing::HeadlessEngine h;
    RegisterFlyingBehaviours();
    const auto tpl = engine::Template::Parse("Prefabs/UI/Flying", R"({"name": "UI", "children": [
        {"name": "UICamera", "components": [{"type": "Camera"}]},
        {"name": "FlyingRoot", "rect": {"sizeDelta": [1080, 1920]}, "children": [
            {"name": "Gold", "components": [{"type": "FlyingObjectTarget", "id": "gold", "dynamic": true}]},
            {"name": "Coins"}]},
        {"name": "Flying", "components": [{"type": "FlyingObjectModule", "targetRoot": "FlyingRoot",
            "uiCamera": "UICamera", "layers": [{"id": "Default", "transform": "FlyingRoot/Coins"}]}]}]})");
    engine::SceneObject* ui = tpl->Instantiate();
    ui->SetActive(true);
    auto* module = ui->Find("Flying")->GetBehaviour<FlyingObjectModule>();
    module->Initialize();
    EXPECT_EQ(module->targetRoot.get(), ui->Find("FlyingRoot"));
    EXPECT_EQ(module->uiCamera.get(), ui->Find("UICamera")->GetBehaviour<engine::Camera>());
    ASSERT_EQ(module->layers.size(), 1u);
    EXPECT_EQ(module->layers[0].transform.get(), ui->Find("FlyingRoot/Coins"));
    auto* gold = ui->Find("FlyingRoot/Gold")->GetBehaviour<FlyingObjectTarget>();
    EXPECT_EQ(gold->id, "gold");
    EXPECT_TRUE(gold->IsDynamic());
    EXPECT_TRUE(h.log().Lines().empty());
}

}  // namespace
