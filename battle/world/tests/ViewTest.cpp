// Entity views through the view system and the view pool: a view appears where its entity stands,
// follows its position, scale and rotation through the component events, and goes back to the pool
// when the entity is destroyed or drops its view.
#include "Fixture.h"
#include "battle/world/GameElementViewController.h"
#include "battle/world/ViewSystem.h"
#include "battle/world/WorldBehaviours.h"
#include "ecs/events/gen/GameEventSystems.gen.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/engine/Template.h"

namespace {

class ViewTest : public WorldFixture {
protected:
    ViewTest() {
        RegisterWorldBehaviours();
        harness.WriteResource("Prefabs/Characters/Blob.json",
                              R"({"name": "Blob", "components": [{"type": "GameElementViewController"}]})");
        pass.Add(std::make_unique<ViewSystem>(contexts())).Add(std::make_unique<GameEventSystems>(contexts()));
    }
    void Pass() { static_cast<ecs::IExecuteSystem&>(pass).Execute(); }
    GameEntity* Blob(Vector3 position) {
        GameEntity* e = At(position);
        e->AddPrefab("Prefabs/Characters/Blob");
        return e;
    }
    static engine::SceneObject& ObjectOf(GameEntity& e) { return e.view().controller->sceneObject(); }

    Feature pass;
};

TEST_F(ViewTest, AViewStandsOnItsEntityAndFollowsItsPositionScaleAndRotation) {
    GameEntity* e = At({3, 4, 0});
    e->AddScale({2, 2, 2});
    e->AddPrefab("Prefabs/Characters/Blob");
    Pass();
    ASSERT_TRUE(e->hasView());
    auto* controller = dynamic_cast<GameElementViewController*>(e->view().controller);
    ASSERT_NE(controller, nullptr);
    engine::SceneObject& obj = ObjectOf(*e);
    EXPECT_TRUE(obj.activeSelf());
    EXPECT_EQ(controller->gameEntity(), e);
    EXPECT_EQ(obj.transform().localPosition(), Vector3(3, 4, 0));
    EXPECT_EQ(obj.transform().localScale(), Vector3(2, 2, 2));

    e->ReplacePosition({5, 6, 1});
    e->AddRotation({0, 0, 45});
    Pass();
    EXPECT_EQ(obj.transform().localPosition(), Vector3(5, 6, 1));
    EXPECT_EQ(obj.transform().localEulerAngles(), Vector3(0, 0, 45));

    e->ReplacePrefab("Prefabs/Characters/Blob");  // already has a view: no second one
    Pass();
    EXPECT_EQ(e->view().controller, controller);
}

TEST_F(ViewTest, DestroyingTheEntityOrItsViewReturnsTheViewToThePool) {
    GameEntity* first = Blob({1, 0, 0});
    Pass();
    engine::SceneObject& obj = ObjectOf(*first);

    first->isDestroyView(true);  // the entity lives on without its view
    Pass();
    EXPECT_FALSE(first->hasView());
    EXPECT_FALSE(obj.activeSelf());
    EXPECT_FALSE(first->hasPositionListener());
    first->ReplacePosition({7, 7, 7});
    Pass();
    EXPECT_NE(obj.transform().localPosition(), Vector3(7, 7, 7));

    GameEntity* second = Blob({2, 0, 0});
    Pass();
    EXPECT_EQ(&ObjectOf(*second), &obj);  // the pooled object, reused
    EXPECT_EQ(obj.transform().localPosition(), Vector3(2, 0, 0));

    second->isDestroyed(true);
    Pass();
    EXPECT_FALSE(second->hasView());
    EXPECT_FALSE(obj.activeSelf());
    EXPECT_FALSE(second->hasDestroyedListener());
}

TEST_F(ViewTest, AViewObjectDestroyedWhileItListensLeavesNoListenerBehind) {
    GameEntity* e = Blob({1, 0, 0});
    Pass();
    ASSERT_TRUE(e->hasPositionListener());
    engine::Destroy(&ObjectOf(*e));
    harness.Step();  // destruction takes effect at the end of the frame
    EXPECT_FALSE(e->hasPositionListener());
    EXPECT_FALSE(e->hasDestroyedListener());
    e->ReplacePosition({2, 0, 0});
    e->isDestroyed(true);
    Pass();  // no event reaches the destroyed view
    view->ReturnView(*e);  // the pool refuses the dead controller; the entity only loses View
    EXPECT_FALSE(e->hasView());
}

}  // namespace
