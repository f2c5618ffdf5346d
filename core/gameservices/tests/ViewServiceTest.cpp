// Views handed out from the pool, linked to their entities and given back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fixture.h"
#include "core/gameservices/IEntityBehaviour.h"
#include "core/gameservices/IEventListener.h"
#include "core/gameservices/ViewServiceWithPool.h"
#include "core/logging/Dbg.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/ecs/EcsErrors.h"
#include "platform/ecs/EntityLink.h"
#include "platform/engine/Template.h"

namespace {

// Records the listener calls it gets, and whether the object was shown at the time.
class Follower : public engine::Behaviour, public IEventListener {
public:
    void RegisterListeners(GameEntity& e) override { calls.push_back("register " + std::to_string(e.creationIndex())); }
    void DeregisterListeners(GameEntity& e) override {
        calls.push_back("deregister " + std::to_string(e.creationIndex()));
    }
    std::vector<std::string> calls;
};

class Part : public engine::Behaviour, public IEntityBehaviour {
public:
    void Initialize(GameEntity& e) override { entity = &e; }
    GameEntity* entity = nullptr;
};

class ViewServiceTest : public GameServicesFixture {
protected:
    ViewServiceTest() {
        service.OnInit();
        engine::BehaviourRegistry::Register<Follower>("Follower");
        engine::BehaviourRegistry::Register<Part>("Part");
        harness.WriteResource("Prefabs/Characters/Blob.json",
                              R"({"name": "Blob", "position": [5, 5, 0], "rotation": [0, 0, 90],
          "components": [{"type": "Follower"}], "children": [{"name": "Weapon", "components": [{"type": "Part"}]}]})");
    }
    GameEntity* Enemy(const char* path) {
        GameEntity* e = game().CreateEntity();
        e->AddPrefab(path);
        return e;
    }
    ViewServiceWithPool service;
};

TEST_F(ViewServiceTest, AddsLinksAndReturnsAPooledView) {
    GameEntity* enemy = Enemy("Prefabs/Characters/Blob");
    service.AddView(*enemy, game());
    ASSERT_TRUE(enemy->hasView());
    ViewController* controller = enemy->view().controller;
    ASSERT_NE(controller, nullptr);  // a bare controller was added to the template copy
    engine::SceneObject& obj = controller->sceneObject();
    EXPECT_TRUE(obj.activeSelf());
    EXPECT_EQ(obj.transform().position(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(obj.transform().localEulerAngles(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(obj.GetBehaviour<ecs::EntityLink>()->entity(), enemy);
    EXPECT_TRUE(enemy->IsRetainedBy(obj.GetBehaviour<ecs::EntityLink>()));
    EXPECT_EQ(obj.GetBehaviour<Follower>()->calls,
              (std::vector<std::string>{"register " + std::to_string(enemy->creationIndex())}));
    GameEntity* part = obj.GetChild(0)->GetBehaviour<Part>()->entity;
    ASSERT_NE(part, nullptr);  // the child's entity behaviour got a new entity of its own
    EXPECT_NE(part, enemy);

    service.ReturnView(*enemy);
    EXPECT_FALSE(enemy->hasView());
    EXPECT_FALSE(obj.activeSelf());
    EXPECT_EQ(obj.GetBehaviour<ecs::EntityLink>()->entity(), nullptr);
    EXPECT_EQ(enemy->retainCount(), 1);  // only the context's own retain is left
    EXPECT_EQ(obj.GetBehaviour<Follower>()->calls.back(), "deregister " + std::to_string(enemy->creationIndex()));

    GameEntity* next = Enemy("Prefabs/Characters/Blob");
    service.AddView(*next, game());
    EXPECT_EQ(next->view().controller, controller);  // the same object, from the pool
    EXPECT_EQ(obj.GetBehaviours<ViewController>().size(), 1u);
    EXPECT_EQ(obj.GetBehaviour<ecs::EntityLink>()->entity(), next);
}

// A template that is missing (or a path the resources refuse) leaves the entity without a view,
// with an error line naming the path even while the informational lines are off.
TEST_F(ViewServiceTest, AMissingTemplateLeavesNoViewAndAMissingComponentThrows) {
    Dbg::isLoggable = false;
    for (const char* path : {"Prefabs/Characters/Ghost", "../resources/Prefabs/Characters/Blob"}) {
        SCOPED_TRACE(path);
        GameEntity* ghost = Enemy(path);
        EXPECT_NO_THROW(service.AddView(*ghost, game()));
        EXPECT_FALSE(ghost->hasView());
        EXPECT_EQ(harness.engine().rootObjects().size(), 1u);  // only the host
        EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Error, std::string("\"") + path + "\" was not found"));
    }

    GameEntity* bare = game().CreateEntity();
    EXPECT_THROW(service.AddView(*bare, game()), ecs::EntityDoesNotHaveComponentException);
    EXPECT_THROW(service.ReturnView(*bare), ecs::EntityDoesNotHaveComponentException);
}

TEST_F(ViewServiceTest, AViewDestroyedMeanwhileIsNotPooled) {
    GameEntity* enemy = Enemy("Prefabs/Characters/Blob");
    service.AddView(*enemy, game());
    engine::SceneObject& obj = enemy->view().controller->sceneObject();
    EXPECT_THROW(obj.GetBehaviour<ecs::EntityLink>()->Link(*game().CreateEntity()), ecs::EntityLinkException);
    engine::Destroy(&obj);
    harness.Step();
    EXPECT_EQ(enemy->retainCount(), 1);  // the link let go when its object was destroyed
    service.ReturnView(*enemy);
    EXPECT_FALSE(enemy->hasView());
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Error, "was not handed out or is destroyed"));
    EXPECT_EQ(SceneObjectPool::Instance().HandedOutCount(), 1);  // never given back
}

}  // namespace
