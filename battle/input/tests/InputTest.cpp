// Touches as the game sees them: the fingers turned into input entities, the dash request of every
// touch-down, taps and double taps with their time window and thresholds, drags, and blockers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/game/Game.h"
#include "battle/input/BlockedExtensions.h"
#include "battle/input/DragInputSystem.h"
#include "battle/input/InputController.h"
#include "battle/input/TapInputSystem.h"
#include "core/constants/Constants.h"
#include "core/gameservices/TimeService.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/events/gen/CleanupSystems.gen.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/InputApi.gen.h"
#include "platform/ecs/EntityLink.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/UiControls.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "startup/testing/TestServices.h"
#include "tutorial/events/TutorialEvents.h"

namespace {

// A 1000 x 1000 screen seen by a main camera at (0, 0, -10) of size 5 (100 pixels per world unit,
// the world origin at the screen's centre), "_Game" with the input controller, and from the root list
// in its order the drag and tap systems, the camera system (whose camera entity the touches are
// seen through) and the cleanup lists; each Frame steps the engine, runs the systems, then cleans up.
class InputTest : public ::testing::Test {
protected:
    InputTest() {
        engine::Screen::SetResolution(1000, 1000);
        engine::SceneObject* cameraObject = harness.CreateObject("Main Camera");
        cameraObject->tag(engine::Camera::MAIN_CAMERA_TAG);
        cameraObject->transform().position({0, 0, -10});
        cameraObject->AddBehaviour<engine::Camera>();
        Game::CreateSystems(systems, Contexts::sharedInstance(),
                            {"DragInputSystem", "TapInputSystem", "CameraSystem", "GameCleanupSystems",
                             "InputCleanupSystems"});
        systems.Initialize();
        controller = harness.CreateObject("_Game")->AddBehaviour<InputController>();
        TutorialEventDispatcher::AddAnyEventListener(TutorialEventDispatcher::EventDispatchAction(
            this, [this](const std::string& type, const TutorialEventData& data) {
                const auto* clicked = dynamic_cast<const NextButtonClickedTutorialEventData*>(&data);
                tutorialEvents.push_back(type + ":" + (clicked ? clicked->id : ""));
            }));
    }
    ~InputTest() override { systems.TearDown(); }

    GameContext& game() { return Contexts::sharedInstance().game(); }
    InputContext& input() { return Contexts::sharedInstance().input(); }

    // A tappable and draggable entity with a unit circle collider at the world point.
    GameEntity& Target(Vector2 at, const std::string& id) {
        GameEntity* entity = game().CreateEntity();
        entity->isTappable(true);
        entity->isDraggable(true);
        entity->AddUniqueId(id);
        engine::SceneObject* view = harness.CreateObject(id);
        view->transform().position({at.x, at.y, 0});
        view->AddBehaviour<engine::CircleCollider2D>();
        ecs::EntityLink::Of(*view).Link(*entity);
        return *entity;
    }

    // One frame: touches are reported, the input systems run, then the cleanup lists. `observe`
    // runs between the execute pass and the cleanup, when markers are still set.
    template <class F>
    void Frame(float dt, F observe) {
        harness.Step(dt);
        static_cast<ecs::IExecuteSystem&>(systems).Execute();
        observe();
        // The dash system would consume the requests.
        for (GameEntity* request : game().GetGroup(GameMatcher::Dash()).GetEntities()) request->Destroy();
        static_cast<ecs::ICleanupSystem&>(systems).Cleanup();
    }
    void Frame(float dt = 0.05f) {
        Frame(dt, [] {});
    }
    // Frames of 0.05 s for `seconds`.
    void Frames(float seconds) {
        for (float t = 0; t + 0.001f < seconds; t += 0.05f) Frame(0.05f);
    }

    int DashRequests() { return static_cast<int>(game().GetGroup(GameMatcher::Dash()).count()); }
    DragInputSystem& drag() { return systems.Get<DragInputSystem>(); }
    TapInputSystem& tap() { return systems.Get<TapInputSystem>(); }

    engine::testing::HeadlessEngine harness;
    // Before the systems that keep the time service.
    startup_testing::TestServices services{harness.dataPath().string()};
    InputController* controller = nullptr;
    Feature systems;
    std::vector<std::string> tutorialEvents;
};

// The input entities of one frame, as "Down(x,y)", "Update(x,y)" or "Up(x,y)" of the current position.
std::vector<std::string> Inputs(InputContext& input) {
    std::vector<std::string> out;
    for (InputEntity* e : input.GetEntities()) {
        const Vector2 p = e->inputData().screenPosition;
        const char* kind = e->isInputDown() ? "Down" : e->isInputUpdate() ? "Update" : e->isInputUp() ? "Up" : "?";
        out.push_back(std::string(kind) + "(" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + ")");
    }
    return out;
}

TEST_F(InputTest, TheControllerFollowsOneFingerAndASecondFingerMovingEndsTheTouchAtItsPosition) {
    std::vector<std::vector<std::string>> frames;
    auto record = [&] { frames.push_back(Inputs(input())); };
    harness.TouchDown({100, 100}, 0);
    Frame(0.05f, record);
    harness.TouchMove({110, 100}, 0);
    harness.TouchDown({700, 700}, 1);  // its down is ignored while finger 0 is followed
    Frame(0.05f, record);
    harness.TouchMove({720, 700}, 1);  // its first update ends finger 0's touch where finger 1 is
    Frame(0.05f, record);
    Frame(0.05f, record);  // nothing is followed any more
    harness.TouchUp({110, 100}, 0);
    harness.TouchUp({720, 700}, 1);
    Frame(0.05f, record);
    harness.TouchDown({300, 300}, 2);
    Frame(0.05f, record);
    harness.TouchUp({300, 300}, 2);
    Frame(0.05f, record);

    const std::vector<std::vector<std::string>> expected{
        {"Down(100,100)"}, {"Update(110,100)"}, {"Update(110,100)", "Up(720,700)"}, {}, {},
        {"Down(300,300)"}, {"Up(300,300)"},
    };
    EXPECT_EQ(frames, expected);
    EXPECT_FALSE(controller->currentFinger().has_value());
    EXPECT_EQ(input().count(), 0);  // every input entity lasts until its frame's cleanup
}

TEST_F(InputTest, EveryTouchDownOnTheGroundRequestsADashAtOnceAndTellsTheTutorial) {
    std::vector<int> dashes;
    auto count = [&] { dashes.push_back(DashRequests()); };
    harness.TouchDown({500, 500});
    Frame(0.05f, count);
    harness.TouchMove({900, 900});
    Frame(0.05f, count);
    harness.TouchUp({900, 900});
    Frame(0.05f, count);
    EXPECT_EQ(dashes, (std::vector<int>{1, 0, 0}));  // at the down, whatever the touch then does
    EXPECT_EQ(tutorialEvents, (std::vector<std::string>{"NextButtonClicked:tap"}));
}

TEST_F(InputTest, ATouchOverTheUiRequestsNoDashButStillTellsTheTutorial) {
    harness.CreateObject("EventSystem")->AddBehaviour<engine::EventSystem>();
    auto* canvas = harness.CreateObject("Canvas");
    canvas->AddBehaviour<engine::Canvas>();
    auto* button = harness.CreateObject("Button", canvas);
    engine::RectTransform::Ensure(*button).sizeDelta({200, 200});  // centred: 400..600 on both axes
    button->AddBehaviour<engine::Image>();
    button->AddBehaviour<engine::Button>();
    Target({0, 0}, "under the button");
    Frame();

    std::vector<int> dashes;
    auto count = [&] { dashes.push_back(DashRequests()); };
    harness.TouchDown({500, 500});
    Frame(0.05f, count);
    harness.TouchUp({500, 500});
    Frame(0.05f, count);
    harness.TouchDown({100, 100});
    Frame(0.05f, count);
    EXPECT_EQ(dashes, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(tutorialEvents, (std::vector<std::string>{"NextButtonClicked:tap", "NextButtonClicked:tap"}));
    EXPECT_EQ(tap().previousUid(), "");  // the touch over the button tapped nothing beneath it
}

TEST_F(InputTest, TapsAndDoubleTapsFollowTheirHoldTimeMovementAndWindow) {
    const float threshold = std::sqrt(Constants::Input::DRAG_THRESHOLD_SQR());
    struct Touch {
        float hold;  // unscaled seconds between down and up, half in the update's frame, half in the up's
        float moveBy;  // pixels the finger moves in between
        float gapBefore;  // seconds between the previous up and this down
    };
    struct Case {
        const char* name;
        std::vector<Touch> touches;
        std::vector<std::string> marks;  // per touch: "T" tapped, "TD" tapped and double-tapped, "" nothing
    };
    const std::vector<Case> cases{
        {"held 0.5 s is a tap", {{0.5f, 0, 0}}, {"T"}},
        {"held 0.5625 s is none", {{0.5625f, 0, 0}}, {""}},
        {"moved by the threshold is none", {{0.1f, threshold, 0}}, {""}},
        {"moved just under the threshold is a tap", {{0.1f, threshold - 0.5f, 0}}, {"T"}},
        {"two quick taps make a double tap, a third starts a new pair",
         {{0.1f, 0, 0}, {0.1f, 0, 0}, {0.1f, 0, 0}, {0.1f, 0, 0}},
         {"T", "TD", "T", "TD"}},
        {"a second tap after the window is a single tap", {{0.1f, 0, 0}, {0.1f, 0, 0.3f}}, {"T", "T"}},
    };
    GameEntity& target = Target({0, 0}, "target");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frames(1.0f);  // any window of the last case has closed
        std::vector<std::string> marks;
        for (const Touch& touch : c.touches) {
            Frames(touch.gapBefore);
            harness.TouchDown({500, 500});
            Frame(0.05f);
            harness.TouchMove({500 + touch.moveBy, 500});
            Frame(touch.hold / 2);
            std::string mark;
            harness.TouchUp({500 + touch.moveBy, 500});
            Frame(touch.hold / 2, [&] {
                if (target.isTapped()) mark += "T";
                if (target.isDoubleTapped()) mark += "D";
            });
            marks.push_back(mark);
        }
        EXPECT_EQ(marks, c.marks);
    }
}

TEST_F(InputTest, TheDoubleTapWindowRunsOnScaledTimeFromTheFirstTapsUp) {
    Target({0, 0}, "target");
    harness.TouchDown({500, 500});
    Frame();
    harness.TouchUp({500, 500});
    Frame(0.125f);  // the window starts in this frame
    EXPECT_EQ(tap().previousUid(), "target");
    engine::Time::timeScale(0.0f);  // a frozen game keeps the window open
    for (int i = 0; i < 20; ++i) Frame(0.1f);
    EXPECT_EQ(tap().previousUid(), "target");
    engine::Time::timeScale(1.0f);
    Frame(0.125f);
    EXPECT_EQ(tap().previousUid(), "target");
    EXPECT_EQ(tap().doubleTapTimer(), 0.25f);
    Frame(0.125f);
    EXPECT_EQ(tap().previousUid(), "");
    EXPECT_EQ(tap().doubleTapTimer(), 0.0f);
}

TEST_F(InputTest, ADragStartsBeyondTheThresholdFollowsTheFingerAndPutsDownWhereItLifts) {
    const float threshold = std::sqrt(Constants::Input::DRAG_THRESHOLD_SQR());
    GameEntity& target = Target({1, 1}, "crate");
    harness.TouchDown({600, 600});
    Frame();
    harness.TouchMove({600 + threshold, 600});  // exactly the threshold: no drag yet
    Frame(0.05f, [&] { EXPECT_FALSE(target.isPickup()); });
    EXPECT_FALSE(drag().dragging());
    harness.TouchMove({800, 600});
    Frame(0.05f, [&] {
        EXPECT_TRUE(target.isPickup());
        ASSERT_TRUE(target.hasDragging());
        EXPECT_NEAR(target.dragging().worldPosition.x, 3, 1e-5);
        EXPECT_NEAR(target.dragging().worldPosition.y, 1, 1e-5);
    });
    harness.TouchUp({800, 700});
    Frame(0.05f, [&] {
        ASSERT_TRUE(target.hasPutDown());
        EXPECT_EQ(target.putDown().screenPosition, Vector2(800, 700));
        EXPECT_NEAR(target.putDown().worldPosition.x, 3, 1e-5);
        EXPECT_NEAR(target.putDown().worldPosition.y, 2, 1e-5);
        EXPECT_FALSE(target.hasDragging());
    });
    EXPECT_FALSE(target.hasPutDown());  // the cleanup removed it
    EXPECT_FALSE(target.isTapped());
}

TEST_F(InputTest, ABlockedOrVanishedEntityIsNeitherTappedNorDragged) {
    GameEntity& blocked = Target({0, 0}, "blocked");
    BlockedExtensions::Block(blocked, "popup");
    harness.TouchDown({500, 500});
    Frame();
    harness.TouchUp({500, 500});
    Frame(0.05f, [&] { EXPECT_FALSE(blocked.isTapped()); });

    GameEntity& vanishing = Target({3, 3}, "vanishing");
    harness.TouchDown({800, 800});
    Frame();
    vanishing.RemoveUniqueId();
    harness.TouchMove({900, 900});
    Frame();
    EXPECT_FALSE(drag().dragging());
    harness.TouchUp({900, 900});
    Frame(0.05f, [&] { EXPECT_FALSE(vanishing.isTapped() || vanishing.hasPutDown()); });
}

TEST(BlockedExtensionsTest, BlockersAreListedOnceAndTheComponentGoesWithTheLast) {
    engine::testing::HeadlessEngine harness;
    GameEntity& e = *Contexts::sharedInstance().game().CreateEntity();
    BlockedExtensions::Unblock(e, "a");  // nothing to remove
    EXPECT_FALSE(e.hasBlocked());
    BlockedExtensions::Block(e, "a");
    BlockedExtensions::Block(e, "b");
    BlockedExtensions::Block(e, "a");
    EXPECT_EQ(*e.blocked().blockers, (std::vector<std::string>{"a", "b"}));
    BlockedExtensions::Unblock(e, "c");
    BlockedExtensions::Unblock(e, "a");
    EXPECT_EQ(*e.blocked().blockers, (std::vector<std::string>{"b"}));
    BlockedExtensions::Unblock(e, "b");
    EXPECT_FALSE(e.hasBlocked());
}

}  // namespace
