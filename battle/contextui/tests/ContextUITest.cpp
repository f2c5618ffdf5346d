// Context widgets over battle entities on a headless UI: shown from the pool while their owner is
// on screen and placed over it, pooled again off screen, gone with their owner, and attached by
// the hero's and the enemies' factories.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/level/LevelExtensions.h"
#include "battle/views/EnemyViewModel.h"
#include "battle/views/ViewBehaviours.h"
#include "core/pools/SceneObjectPool.h"
#include "ecs/events/Contexts.h"
#include "ecs/events/ContextsExtensions.h"
#include "platform/engine/Camera.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "battle/contextui/ContextUIBehaviours.h"
#include "battle/contextui/ContextUIExtensions.h"
#include "battle/contextui/ContextUIObject.h"
#include "battle/contextui/ContextUISystem.h"
#include "battle/views/HeroViewModel.h"
#include "ui/framework/UICameraModule.h"
#include "ui/framework/UIManager.h"

namespace {

constexpr const char* HERO_UI = "Prefabs/UI/ContextUI/HeroContextUI";
// The enemy factory attaches these two paths, and its test compares against them, so they must
// match what LevelExtensions uses.
constexpr const char* BOSS_UI = "Prefabs/UI/ContextUI/BossEnemyContextUI";
constexpr const char* ENEMY_UI = "Prefabs/UI/ContextUI/EnemyContextUI";

// Builds widget templates in a temporary resource folder, a small UI tree with a camera and the
// widget module, and a ContextUISystem on top. The tests change entities, run a pass and then look
// at the views.
class ContextUITest : public ::testing::Test {
protected:
    ContextUITest() {
        h.UseTemporaryResources();
        engine::Screen::SetResolution(1080, 1920);
        // Anchors from 0 to 1 with no extra size stretch a widget's root over the module. Its own
        // rectangle is then the 1080 x 1920 canvas, which Over() relies on.
        const std::string stretched = R"("rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})";
        h.WriteResource(std::string(HERO_UI) + ".json", R"({"name": "HeroContextUI", )" + stretched +
                                                            R"(, "components": [{"type": "HeroContextUIObject"}]})");
        // The model sits beside the widget behaviour, because OnShow looks for it on the same
        // object.
        for (const char* path : {BOSS_UI, ENEMY_UI})
            h.WriteResource(std::string(path) + ".json",
                            R"({"name": "EnemyUI", )" + stretched +
                                R"(, "components": [{"type": "EnemyContextUIObject"}, {"type": "EnemyViewModel"}]})");
        // Both registrations come before any template is loaded, since the templates name these
        // types.
        RegisterViewBehaviours();
        RegisterContextUIBehaviours();
        // Fresh contexts keep entities of earlier tests out of the groups and collectors.
        Contexts::sharedInstance(std::make_unique<Contexts>());

        engine::SceneObject* root = h.CreateObject("UI");
        // Kept inactive until the manager has its module list, so that activation finds the camera
        // and the widget module in place.
        root->SetActive(false);
        auto* manager = root->AddBehaviour<UIManager>();
        camera = h.CreateObject("UICamera", root)->AddBehaviour<engine::Camera>();
        camera->transform().position({0, 0, -10});
        auto* cameraModule = h.CreateObject("Camera", root)->AddBehaviour<UICameraModule>();
        cameraModule->camera = camera;
        engine::SceneObject* canvas = h.CreateObject("Widgets", root);
        engine::RectTransform::Ensure(*canvas).sizeDelta({1080, 1920});
        module = canvas->AddBehaviour<ContextUIModule>();
        manager->modules = {cameraModule, module};
        root->SetActive(true);

        // Made only after the UI is active, because the constructor looks up the module's node.
        system = std::make_unique<ContextUISystem>(Contexts::sharedInstance());
        system->Initialize();
    }
    ~ContextUITest() override {
        system->TearDown();
        // The pool is shared by the whole process, so it is reset to keep instances from reaching
        // the next test.
        SceneObjectPool::Instance().Reset();
    }

    GameContext& game() { return Contexts::sharedInstance().game(); }
    GameEntity* Owner(Vector3 at) {
        GameEntity* e = game().CreateEntity();
        // AddContextUI reads the owner's id, so it is set here; the creation index keeps the ids
        // apart.
        e->AddUniqueId("owner-" + std::to_string(e->creationIndex()));
        e->AddPosition(at);
        return e;
    }
    GameEntity* Widget(const GameEntity& owner, std::size_t i) {
        return ContextsExtensions::GetEntityWithUniqueId(game(), owner.assignedContextUIs().data->at(i).uid);
    }
    ContextUIObject* View(GameEntity* widget) {
        // Null covers both a missing widget entity and one that is not being shown.
        return widget != nullptr && widget->hasActiveContextUIView() ? widget->activeContextUIView().view : nullptr;
    }
    // Where the widget should sit for a world point, on the module's 1080 x 1920 canvas.
    engine::Vector2 Over(Vector3 world) {
        // Repeats the sum in RePosition with the canvas size written out: a viewport point of
        // (0.5, 0.5) gives (0, 0).
        const engine::Vector3 v = camera->WorldToViewportPoint(world);
        return {(v.x - 0.5f) * 1080.0f, (v.y - 0.5f) * 1920.0f};
    }
    // The cleanup pass's part of a frame, then the game cleanup list's destruction of flagged entities.
    void Pass() {
        // The system runs while flagged widgets still exist, as it needs their components to
        // return the views. Destroying them first would leave it nothing to collect.
        system->Cleanup();
        std::vector<GameEntity*> flagged;
        for (GameEntity* e : game().GetGroup(GameMatcher::Destroyed()).GetEntities(flagged)) e->Destroy();
    }

    engine::testing::HeadlessEngine h;
    engine::Camera* camera = nullptr;
    ContextUIModule* module = nullptr;
    std::unique_ptr<ContextUISystem> system;
};

TEST_F(ContextUITest, OnScreenIsStrictlyInsideATenthOfAMarginOnEachSide) {
    // The values 1.1 and -0.1 lie exactly on the edge of the margin and must be refused; 1.05,
    // -0.05 and 1.09 lie just within it.
    const struct {
        float x, y;
        bool on;
    } cases[] = {{0.5f, 0.5f, true},   {1.05f, 0.5f, true}, {1.1f, 0.5f, false},  {-0.05f, 0.5f, true},
                 {-0.1f, 0.5f, false}, {0.5f, 1.09f, true}, {0.5f, -0.1f, false}, {0.5f, 1.2f, false}};
    for (const auto& c : cases) EXPECT_EQ(ContextUISystem::IsOnScreen({c.x, c.y}), c.on) << c.x << ", " << c.y;
}

TEST_F(ContextUITest, TheHerosWidgetFollowsItOnScreenAndIsPooledOffScreenAndWithItsOwner) {
    GameEntity* hero = Owner({0, 0, 0});
    GameEntity* widget = ContextUIExtensions::AddContextUI(*hero, HERO_UI);
    EXPECT_EQ(widget->contextUIObject().assignedEntityUid, hero->uniqueId().id);
    EXPECT_TRUE(ContextUIExtensions::HasContextUI(*hero, HERO_UI));
    Pass();
    ContextUIObject* view = View(widget);
    ASSERT_NE(view, nullptr);
    EXPECT_NE(dynamic_cast<HeroContextUIObject*>(view), nullptr);
    EXPECT_EQ(view->sceneObject().parent(), &module->sceneObject());
    EXPECT_TRUE(view->sceneObject().activeSelf());
    EXPECT_EQ(view->gameEntity.get(), hero);
    EXPECT_EQ(view->rectTransform->anchoredPosition(), Over({0, 0, 0}));
    // The camera looks straight at the origin, so the owner is at the centre of the viewport.
    EXPECT_EQ(widget->onScreen().viewportPosition, Vector2(0.5f, 0.5f));

    // The anchor offset counts; an owner that did not move is not placed again.
    hero->AddContextUIAnchor({0, 1, 0});
    hero->ReplacePosition({1, 2, 0});
    Pass();
    EXPECT_EQ(view->rectTransform->anchoredPosition(), Over({1, 3, 0}));
    // A marker that no placement here would produce. If it survives the next pass, the owner was
    // not placed again.
    view->rectTransform->anchoredPosition({7, 7});
    Pass();
    EXPECT_EQ(view->rectTransform->anchoredPosition(), engine::Vector2(7, 7));

    // Off screen: back to the pool; on again: shown afresh.
    hero->ReplacePosition({40, 0, 0});
    Pass();
    EXPECT_FALSE(widget->hasOnScreen());
    EXPECT_FALSE(widget->hasActiveContextUIView());
    EXPECT_FALSE(view->sceneObject().activeSelf());
    // With the anchor of (0, 1, 0) still set, this position puts the widget over the world origin.
    hero->ReplacePosition({0, -1, 0});
    Pass();
    // The view is fetched again through the widget entity, as the pool need not hand out the same
    // instance.
    ASSERT_NE(View(widget), nullptr);
    EXPECT_EQ(View(widget)->rectTransform->anchoredPosition(), Over({0, 0, 0}));

    // A camera move places every owner again.
    GameEntity* cameraEntity = game().CreateEntity();
    // A null controller is enough: the system's collector looks for the Camera and Position
    // components and never uses the controller.
    cameraEntity->AddCamera(nullptr);
    camera->transform().position({1, 0, -10});
    // Completes the pair the camera collector waits for. The owner has not moved, so only this can
    // cause the new placement, which Over() works out from the shifted camera.
    cameraEntity->AddPosition({1, 0, -10});
    Pass();
    EXPECT_EQ(View(widget)->rectTransform->anchoredPosition(), Over({0, 0, 0}));

    // The owner's end takes its widget in the same pass.
    engine::SceneObject* shown = &View(widget)->sceneObject();
    // Taken while the widget is shown, so that the last check can tell that exactly one instance
    // came back.
    const int handedOut = SceneObjectPool::Instance().HandedOutCount();
    hero->isDestroyed(true);
    // The system runs alone instead of through Pass(), which would destroy the flagged entities
    // before they can be checked.
    system->Cleanup();
    EXPECT_TRUE(widget->isDestroyed());
    EXPECT_FALSE(widget->hasActiveContextUIView());
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_EQ(SceneObjectPool::Instance().HandedOutCount(), handedOut - 1);
}

TEST_F(ContextUITest, TheFactoriesAttachTheHerosAndTheBossesWidgetsWhoseModelServesTheOwner) {
    GameEntity* boss = LevelExtensions::GenerateEnemy({0, 1, 0}, "SlimeBoss", 300.0, 5.0);
    GameEntity* enemy = LevelExtensions::GenerateEnemy({1, 1, 0}, "Slime", 30.0, 1.0);
    ASSERT_EQ(boss->assignedContextUIs().data->size(), 1u);
    EXPECT_EQ(boss->assignedContextUIs().data->at(0).pathToPrefab, BOSS_UI);
    EXPECT_EQ(enemy->assignedContextUIs().data->at(0).pathToPrefab, ENEMY_UI);
    Pass();
    ContextUIObject* view = View(Widget(*boss, 0));
    ASSERT_NE(view, nullptr);
    auto* model = view->GetBehaviour<EnemyViewModel>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->enemyEntity(), boss);
    EXPECT_EQ(model->Health(), 1.0f);
    EXPECT_EQ(view->rectTransform->anchoredPosition(), Over({0, 1, 0}));

    // Re-shown after leaving the screen, the model is initialised again for its owner.
    boss->ReplaceHealth(150.0);
    // Each move needs its own pass: the first pools the view and the second shows it again. With
    // both moves before a single pass, the widget would stay on screen and OnShow would not run.
    boss->ReplacePosition({0, 40, 0});
    Pass();
    boss->ReplacePosition({0, 1, 0});
    Pass();
    ASSERT_NE(View(Widget(*boss, 0)), nullptr);
    EXPECT_EQ(View(Widget(*boss, 0))->GetBehaviour<EnemyViewModel>()->health, 150.0f);
}

TEST_F(ContextUITest, RemovingOneOfTwoWidgetsOfAPathTakesTheOneAttachedLast) {
    GameEntity* owner = Owner({0, 0, 0});
    GameEntity* first = ContextUIExtensions::AddContextUI(*owner, HERO_UI);
    GameEntity* second = ContextUIExtensions::AddContextUI(*owner, HERO_UI);
    ContextUIExtensions::AddContextUI(*owner, ENEMY_UI);
    // The list holds two hero paths and then an enemy path. The search from the back skips the
    // enemy's and removes index 1, the second hero widget.
    ContextUIExtensions::RemoveContextUI(*owner, HERO_UI);
    EXPECT_TRUE(second->isDestroyed());
    EXPECT_FALSE(first->isDestroyed());
    ASSERT_EQ(owner->assignedContextUIs().data->size(), 2u);
    // The two share a path, so the id is what shows which of them was kept.
    EXPECT_EQ(owner->assignedContextUIs().data->at(0).uid, first->uniqueId().id);
    EXPECT_FALSE(ContextUIExtensions::HasContextUI(*owner, "Prefabs/UI/ContextUI/Other"));

    // An owner without a position is not placed, with a warning.
    GameEntity* lost = game().CreateEntity();
    lost->AddUniqueId("lost");
    // Without a Position this owner never enters the moved-owner collector, so the camera entity
    // below is needed to make the system visit it.
    ContextUIExtensions::AddContextUI(*lost, HERO_UI);
    GameEntity* cameraEntity = game().CreateEntity();
    cameraEntity->AddCamera(nullptr);
    cameraEntity->AddPosition({0, 0, -10});
    Pass();
    // The warning comes from the check at the top of UpdateOwner, which returns before anything is
    // projected.
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, "Invalid entity"));
}

}  // namespace
