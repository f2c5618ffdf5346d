// The game's flyers on a headless flying-object module: where each is at the start, the middle
// and the end of its flight, arrival reported once, and the instance kept until its particles end.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/RectTransform.h"
#include "platform/engine/TextAnimator.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "screens/flying/GameFlyingObjects.h"
#include "ui/flying/FlyingBehaviours.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/framework/UIManager.h"

namespace {

using engine::Vector2;
constexpr float FRAME = 1.0f / 16.0f;

class GameFlyingObjectsTest : public ::testing::Test {
protected:
    GameFlyingObjectsTest() {
        h.UseTemporaryResources();
        RegisterFlyingBehaviours();
        RegisterGameFlyingBehaviours();
        engine::SceneObject* root = h.CreateObject("UI");
        root->SetActive(false);
        auto* manager = root->AddBehaviour<UIManager>();
        engine::SceneObject* canvas = h.CreateObject("Flying", root);
        engine::RectTransform::Ensure(*canvas).sizeDelta({1000, 1000});
        module = canvas->AddBehaviour<FlyingObjectModule>();
        manager->modules = {module};
        root->SetActive(true);
        h.Step(FRAME);
    }
    // A flight of the template `name` (its one flyer given as a component) from canvas (0, 0) to
    // (0, 400); `arrivals` counts its record's arrivals.
    template <class Record = FlyingObjectData>
    std::shared_ptr<Record> Fly(const std::string& name, const std::string& flyer) {
        h.WriteResource(
            "Prefabs/Test/" + name + ".json",
            R"({"name": ")" + name + R"(", "rect": {"sizeDelta": [10, 10]}, "components": [)" + flyer + "]}");
        auto data = std::make_shared<Record>();
        data->assetPath = "Prefabs/Test/" + name;
        data->startViewportPosition = {0.5f, 0.5f, 0.0f};
        data->endViewportPosition = {0.5f, 0.9f, 0.0f};
        data->onReached = [this] { ++arrivals; };
        module->CreateFlyingObject(data, false);
        return data;
    }
    Vector2 At(const FlyingObjectData& data) {
        const engine::Vector3 p = data.sceneObject->transform().localPosition();
        return {p.x, p.y};
    }

    engine::testing::HeadlessEngine h;
    FlyingObjectModule* module = nullptr;
    int arrivals = 0;
};

TEST_F(GameFlyingObjectsTest, TheCurveIsAQuadraticThroughItsControlPoint) {
    const Vector2 s{0, 0}, c{100, 0}, e{100, 100};
    EXPECT_EQ(flyers::QuadraticCurve(s, c, e, 0.0f), s);
    EXPECT_EQ(flyers::QuadraticCurve(s, c, e, 0.5f), Vector2(75, 25));
    EXPECT_EQ(flyers::QuadraticCurve(s, c, e, 1.0f), e);
    EXPECT_EQ(flyers::QuadraticCurve(s, c, e, 2.0f), e);  // clamped
}

TEST_F(GameFlyingObjectsTest, ACurvedFlightPassesItsMiddleFiresItsMarkOnceAndArrivesOnce) {
    // 400 units at 400 per second after 0.1 s: six frames of waiting, sixteen of flight.
    auto data = Fly("Curved", R"({"type": "CurvedFlyingObject", "flySpeed": 400, "easeType": 0, "midPointOffset": 100,
                                  "startingScale": [1, 1, 1], "endingScale": [3, 3, 1]})");
    int marks = 0;
    data->xPercent = 0.5f;
    data->onXPercentReached = [&] { ++marks; };
    EXPECT_EQ(At(*data), Vector2(0, 0));
    h.StepFrames(2, FRAME);  // the first step of the flight: at its start
    EXPECT_EQ(At(*data), Vector2(0, 0));
    h.StepFrames(8, FRAME);  // t = 0.5: the linear curve through (-100, 200) at one half
    EXPECT_EQ(At(*data), flyers::QuadraticCurve({0, 0}, {-100, 200}, {0, 400}, 0.5f));
    EXPECT_EQ(data->sceneObject->transform().localScale(), engine::Vector3(2, 2, 1));
    EXPECT_EQ(marks, 0);
    h.Step(FRAME);
    EXPECT_EQ(marks, 1);
    h.StepFrames(6, FRAME);
    EXPECT_EQ(arrivals, 0);
    h.Step(FRAME);  // t reaches 1: placed on the end, arrived once
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(marks, 1);
    h.StepFrames(4, FRAME);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(GameFlyingObjectsTest, ACoinWithoutSpreadOrDelayCurvesFromItsStartAndAStarAtFullSizeShrinksToOne) {
    auto coin = Fly("Coin", R"({"type": "CanvasGroup"}, {"type": "CurrencyFlyingObject", "spreadRadius": 0,
                                "minDelay": 0, "maxDelay": 0, "fadeInDuration": 0, "speed": 400, "easeType": 0})");
    EXPECT_EQ(coin->sceneObject->GetBehaviour<engine::CanvasGroup>()->alpha, 0.0f);
    h.Step(FRAME);  // the zero delay ends; the flight starts at the coin's start
    EXPECT_EQ(At(*coin), Vector2(0, 0));
    EXPECT_EQ(coin->sceneObject->GetBehaviour<engine::CanvasGroup>()->alpha, 1.0f);
    h.StepFrames(8, FRAME);  // halfway: the control point lies 700 below the start, whatever its x
    EXPECT_FLOAT_EQ(At(*coin).y, -250.0f);
    h.StepFrames(7, FRAME);
    EXPECT_EQ(arrivals, 0);
    h.Step(FRAME);
    EXPECT_EQ(arrivals, 1);

    arrivals = 0;
    auto star = Fly("Star", R"({"type": "Image"}, {"type": "StarFlyingObject", "scaleUpDuration": 0.2,
                                "maxScale": [2, 2, 2], "flySpeed": 400})");
    EXPECT_EQ(star->sceneObject->transform().localScale(), engine::Vector3(2, 2, 2));  // no pop-up
    engine::Image* starImage = star->sceneObject->GetBehaviour<engine::Image>();
    h.StepFrames(8, FRAME);
    EXPECT_EQ(star->sceneObject->transform().localScale(), engine::Vector3(1.5f, 1.5f, 1.5f));
    h.StepFrames(8, FRAME);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(starImage->enabled());
}

TEST_F(GameFlyingObjectsTest, ABezierFlyerKeepsItsInstanceUntilItsParticlesAreGone) {
    auto data = Fly("Bezier", R"({"type": "Image"}, {"type": "ParticleSystem", "loop": false, "duration": 2,
                                  "startLifetime": 0.5}, {"type": "BezierFlyingObject", "speed": 800})");
    engine::SceneObject* instance = data->sceneObject.get();
    instance->GetBehaviour<engine::ParticleSystem>()->Play();
    h.StepFrames(8, FRAME);  // 400 units at 800 per second
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(instance->GetBehaviour<engine::Image>()->enabled());
    // The effect emits 2 s and its particles live 0.5 s more: the instance waits for them.
    h.StepFrames(24, FRAME);
    EXPECT_TRUE(instance->activeSelf());
    h.StepFrames(10, FRAME);
    EXPECT_FALSE(instance->activeSelf());
    EXPECT_EQ(arrivals, 1);
}

TEST_F(GameFlyingObjectsTest, ABoardFlightLongerThanItsCapTakesTheCapAndSwellsAtMidFlight) {
    // 400 units at 100 per second would take 4 s; the cap is 0.5 s.
    auto data =
        Fly<BoardFlyingObjectData>("Board", R"({"type": "BoardFlyingObject", "speed": 100, "maxDuration": 0.5})");
    h.StepFrames(4, FRAME);
    EXPECT_FLOAT_EQ(data->sceneObject->transform().localScale().x, 2.5f);
    EXPECT_EQ(At(*data), flyers::QuadraticCurve({0, 0}, {150, 150}, {0, 400}, 0.5f));
    h.StepFrames(3, FRAME);
    EXPECT_EQ(arrivals, 0);
    h.Step(FRAME);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(GameFlyingObjectsTest, TheNewAreaBannerSpringsItsCharactersHoldsAndShrinksThemThenArrives) {
    h.WriteResource(std::string(NewAreaTextFlyingObject::TEMPLATE) + ".json", R"({"name": "Banner",
        "components": [{"type": "CanvasGroup"}, {"type": "NewAreaTextFlyingObject"}],
        "children": [{"name": "Line", "components": [{"type": "Text"}]},
                     {"name": "Confetti", "components": [{"type": "ParticleSystem"}]}]})");
    NewAreaTextFlyingObject::Text();
    const auto* flights = module->GetFlyingObjectsWithId(NewAreaTextFlyingObject::TEMPLATE);
    ASSERT_TRUE(flights != nullptr && flights->size() == 1u);
    auto data = std::dynamic_pointer_cast<TextFlyingObjectData>(flights->front());
    ASSERT_NE(data, nullptr);
    data->onReached = [this] { ++arrivals; };
    engine::SceneObject* banner = data->sceneObject.get();
    auto* group = banner->GetBehaviour<engine::CanvasGroup>();
    auto* line = banner->GetBehaviourInChildren<engine::Text>(true);
    EXPECT_EQ(group->alpha, 0.0f);
    h.StepFrames(5, FRAME);  // 0.3 s, then the end of that frame
    const std::string shown = " New Area \n <size=170>Test Room</size> ";
    EXPECT_EQ(line->text, shown);
    EXPECT_EQ(group->alpha, 1.0f);
    auto* chars = line->GetBehaviour<engine::TextAnimator>();
    ASSERT_NE(chars, nullptr);
    const int n = static_cast<int>(shown.size());
    EXPECT_EQ(chars->GetCharScale(n - 1), engine::Vector3(0, 0, 0));
    // n x 0.05 + 0.7 s on, every character has sprung up; then n x 0.05 + 0.4 s shrinking.
    h.StepFrames(static_cast<int>((n * 0.05f + 0.7f) / FRAME) + 1, FRAME);
    EXPECT_NEAR(chars->GetCharScale(n - 1).x, 1.0f, 1e-3f);
    EXPECT_EQ(chars->GetCharOffset(0), engine::Vector3(0, 0, 0));
    EXPECT_EQ(arrivals, 0);
    h.StepFrames(static_cast<int>((n * 0.05f + 0.4f) / FRAME) + 1, FRAME);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(chars->GetCharScale(0), engine::Vector3(0, 0, 0));
}

}  // namespace
