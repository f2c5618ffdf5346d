// The game camera: its entity made on the main camera, the placement of the scene camera in the
// cleanup step with the shake offset, the hero follow, locks and shakes, the clamp into bounds and
// the drag with its glide.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "battle/camera/CameraController.h"
#include "battle/camera/CameraDraggingSystem.h"
#include "battle/camera/CameraExtensions.h"
#include "battle/camera/CameraSystems.h"
#include "battle/game/Game.h"
#include "core/gameservices/TimeService.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/events/gen/CleanupSystems.gen.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/InputApi.gen.h"
#include "platform/ecs/EntityLink.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Screen.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "startup/testing/TestServices.h"

namespace {

// The camera's part of the frame, taken from the root list in its order: the hero follow, the
// bounds, the shake and the placement.
const std::vector<std::string_view> CAMERA_SYSTEMS = {"CameraHeroFollowSystem", "CameraBoundsSystem",
                                                      "CameraShakeSystem", "CameraSystem"};

// A main camera at (0, 0, -10) over a 1000 x 1000 screen (100 pixels per world unit), the camera
// entity made by the camera system's initialisation, and the game's services (the time for the
// shake). Execute() and Cleanup() run one pass of the camera's systems.
class GameCameraTest : public ::testing::Test {
protected:
    explicit GameCameraTest(const std::vector<std::string_view>& names = CAMERA_SYSTEMS) {
        engine::Screen::SetResolution(1000, 1000);
        mainObject = harness.CreateObject("Main Camera");
        mainObject->tag(engine::Camera::MAIN_CAMERA_TAG);
        mainObject->transform().position({0, 0, -10});
        mainCamera = mainObject->AddBehaviour<engine::Camera>();
        Game::CreateSystems(systems, Contexts::sharedInstance(), names);
        systems.Initialize();
    }
    ~GameCameraTest() override { systems.TearDown(); }

    void Execute() { static_cast<ecs::IExecuteSystem&>(systems).Execute(); }
    void Cleanup() { static_cast<ecs::ICleanupSystem&>(systems).Cleanup(); }

    GameContext& game() { return Contexts::sharedInstance().game(); }
    GameEntity& camera() { return *game().cameraEntity(); }
    Vector3 placed() const { return mainObject->transform().position(); }

    engine::testing::HeadlessEngine harness;
    startup_testing::TestServices services{harness.dataPath().string()};
    engine::SceneObject* mainObject = nullptr;
    engine::Camera* mainCamera = nullptr;
    Feature systems;
};

TEST_F(GameCameraTest, TheCameraEntityStandsAtItsStartAndItsPositionPlusTheShakeIsPlacedInTheCleanupStep) {
    ASSERT_NE(game().cameraEntity(), nullptr);
    EXPECT_EQ(camera().position().value, Vector3(0, 0, -10));
    ICameraController* controller = camera().camera().cameraController;
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->Camera(), mainCamera);
    EXPECT_EQ(mainObject->GetBehaviour<CameraController>(), controller);

    camera().ReplacePosition({3, 4, -10});
    EXPECT_EQ(placed(), Vector3(0, 0, -10));  // nothing moves before the cleanup step
    Cleanup();
    EXPECT_EQ(placed(), Vector3(3, 4, -10));

    CameraExtensions::ShakeCamera(game(), 0.5f);
    for (int frame = 1; frame <= 2; ++frame) {
        SCOPED_TRACE(frame);
        harness.Step(0.2f);
        Execute();
        Cleanup();
        const Vector2 offset = camera().cameraShake().position;
        EXPECT_LE(offset.magnitude(), CameraShakeSystem::SHAKE_AMPLITUDE + 1e-6f);
        EXPECT_EQ(placed(), Vector3(3 + offset.x, 4 + offset.y, -10));
        EXPECT_EQ(camera().position().value, Vector3(3, 4, -10));  // the shake never moves the entity
    }
    harness.Step(0.2f);
    Execute();
    EXPECT_FALSE(camera().hasCameraShake());
    Cleanup();
    EXPECT_EQ(placed(), Vector3(3, 4, -10));

    camera().ReplacePosition({3 + 1e-6f, 4, -10});  // a negligible change
    Cleanup();
    EXPECT_EQ(placed(), Vector3(3, 4, -10));
}

TEST(GameCameraWithoutScene, AMainCameraIsMadeWhenTheSceneHasNoneAndOutlivesSceneChanges) {
    engine::testing::HeadlessEngine harness;
    startup_testing::TestServices services(harness.dataPath().string());
    Feature systems;
    Game::CreateSystems(systems, Contexts::sharedInstance(), {"CameraSystem"});
    systems.Initialize();
    engine::Camera* made = engine::Camera::main();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->sceneObject().transform().position(), Vector3(0, 0, -10));
    EXPECT_TRUE(made->sceneObject().scene().isPersistent());
    GameEntity* camera = Contexts::sharedInstance().game().cameraEntity();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->camera().cameraController->Camera(), made);
}

TEST_F(GameCameraTest, AMainCameraDestroyedTakesItsControllerOffTheCameraEntity) {
    GameEntity* entity = &camera();
    engine::Destroy(mainObject);
    harness.Step();
    EXPECT_FALSE(entity->hasCamera());
    EXPECT_EQ(game().cameraEntity(), nullptr);
    Cleanup();  // nothing left to place
    CameraExtensions::ShakeCamera(game(), 1.0f);
    EXPECT_FALSE(entity->hasCameraShake());
}

TEST_F(GameCameraTest, TheCameraFollowsTheHeroOutsideTheSpecialWar) {
    Execute();  // no hero: the camera stays
    EXPECT_EQ(camera().position().value, Vector3(0, 0, -10));
    GameEntity* hero = game().CreateEntity();
    hero->AddHero(false, Vector2{});
    hero->AddPosition({2, -3, 0});
    Execute();
    EXPECT_EQ(camera().position().value, Vector3(2, -3, -10));
    game().CreateEntity()->AddSpecialWar(30.0f);
    hero->ReplacePosition({7, 7, 0});
    Execute();
    EXPECT_EQ(camera().position().value, Vector3(2, -3, -10));
}

TEST_F(GameCameraTest, AShakeLastsTheLongerOfItsRemainingTimeAndTheNewOneAndLocksCount) {
    struct Case {
        float first, elapsed, second, left;
    };
    for (const Case& c : {Case{1.0f, 0.0f, 0.5f, 1.0f}, Case{1.0f, 0.5f, 2.0f, 2.0f}, Case{1.0f, 0.25f, 0.5f, 0.75f}}) {
        SCOPED_TRACE(testing::Message() << c.first << " then " << c.second << " after " << c.elapsed);
        CameraExtensions::ShakeCamera(game(), c.first);
        harness.Step(c.elapsed);
        Execute();
        CameraExtensions::ShakeCamera(game(), c.second);
        EXPECT_FLOAT_EQ(camera().cameraShake().duration, c.left);
        camera().RemoveCameraShake();
    }

    CameraExtensions::LockCamera(game());
    CameraExtensions::LockCamera(game());
    EXPECT_EQ(camera().lockCamera().counter, 2);
    CameraExtensions::UnlockCamera(game());
    EXPECT_EQ(camera().lockCamera().counter, 1);
    CameraExtensions::UnlockCamera(game());
    EXPECT_FALSE(camera().hasLockCamera());
    CameraExtensions::UnlockCamera(game());  // nothing to unlock
    EXPECT_FALSE(camera().hasLockCamera());

    camera().Destroy();  // without a camera entity every operation does nothing
    CameraExtensions::LockCamera(game());
    CameraExtensions::ShakeCamera(game(), 1.0f);
    EXPECT_EQ(game().cameraEntity(), nullptr);
}

TEST_F(GameCameraTest, BoundsClampTheCameraInPlaceAndSetTheZoomOfTheCamera) {
    camera().ReplacePosition({20, -20, -10});
    camera().AddCameraBounds(engine::Bounds({0, 0, 0}, {10, 10, 0}), std::make_shared<MinMax>(3.0f, 8.0f));
    Execute();
    EXPECT_EQ(camera().position().value, Vector3(5, -5, -10));
    EXPECT_EQ(mainCamera->orthographicSize, 3.0f);  // the depth -10 held to the zoom range

    camera().ReplacePosition({1, 2, -10});  // inside: unchanged
    Execute();
    EXPECT_EQ(camera().position().value, Vector3(1, 2, -10));
}

// The drag: input entities made as the touch controller makes them, one frame at a time, the
// camera drag running before the camera's part of the frame and each frame ending with the camera
// placement and the input cleanup (the root list's order, as before).
class GameCameraDragTest : public GameCameraTest {
protected:
    GameCameraDragTest()
        : GameCameraTest({"CameraDraggingSystem", "CameraHeroFollowSystem", "CameraBoundsSystem",
                          "CameraShakeSystem", "CameraSystem", "InputCleanupSystems"}) {}
    void Touch(void (InputEntity::*phase)(bool), Vector2 screen) {
        InputEntity* input = Contexts::sharedInstance().input().CreateEntity();
        input->AddInputData(screen, screen);
        (input->*phase)(true);
        Frame();
    }
    void Frame() {
        Execute();
        Cleanup();
    }
    float x() { return camera().position().value.x; }
    CameraDraggingSystem& drag() { return systems.Get<CameraDraggingSystem>(); }
};

TEST_F(GameCameraDragTest, TheGroundUnderTheFingerFollowsItAndTheCameraGlidesOnAfterTheRelease) {
    Touch(&InputEntity::isInputDown, {500, 500});
    ASSERT_TRUE(drag().isDragging());
    Touch(&InputEntity::isInputUpdate, {600, 500});  // one unit to the right
    EXPECT_FLOAT_EQ(x(), -1.0f);
    Touch(&InputEntity::isInputUpdate, {600, 500});  // the finger held still: so is the camera
    EXPECT_FLOAT_EQ(x(), -1.0f);
    Touch(&InputEntity::isInputUpdate, {700, 500});
    EXPECT_FLOAT_EQ(x(), -2.0f);
    Touch(&InputEntity::isInputUp, {700, 500});
    EXPECT_FLOAT_EQ(x(), -2.0f - 1.0f / 1.1f);
    Frame();
    EXPECT_FLOAT_EQ(x(), -2.0f - 1.0f / 1.1f - 1.0f / 1.21f);
    Touch(&InputEntity::isInputDown, {500, 500});  // a new touch stops the glide
    const float held = x();
    Frame();
    EXPECT_FLOAT_EQ(x(), held);
}

TEST_F(GameCameraDragTest, NoDragStartsWhileLockedOrOverADraggableEntity) {
    CameraExtensions::LockCamera(game());
    Touch(&InputEntity::isInputDown, {500, 500});
    EXPECT_FALSE(drag().isDragging());
    camera().RemoveLockCamera();

    GameEntity* crate = game().CreateEntity();
    crate->isDraggable(true);
    engine::SceneObject* view = harness.CreateObject("Crate");
    view->transform().position({0, 0, 0});
    view->AddBehaviour<engine::CircleCollider2D>();
    ecs::EntityLink::Of(*view).Link(*crate);
    Touch(&InputEntity::isInputDown, {500, 500});
    EXPECT_FALSE(drag().isDragging());
    Touch(&InputEntity::isInputDown, {900, 900});  // beside it
    EXPECT_TRUE(drag().isDragging());
    ecs::EntityLink::Of(*view).Unlink();
}

}  // namespace
