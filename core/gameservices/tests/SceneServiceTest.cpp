// Scene loading and unloading through the host, and the one-entity-per-object rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fixture.h"
#include "core/gameservices/EngineSceneService.h"
#include "core/gameservices/IEntityBehaviour.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"

namespace {

using engine::SceneManager;

// Remembers the entity it was given.
class Tracked : public engine::Behaviour, public IEntityBehaviour {
public:
    // Appends rather than overwrites, so a second Initialize would show up in the size checks.
    void Initialize(GameEntity& e) override { entities.push_back(&e); }
    std::vector<GameEntity*> entities;
};

class SceneServiceTest : public GameServicesFixture {
protected:
    SceneServiceTest() : service(host) {
        service.OnInit();
        engine::BehaviourRegistry::Register<Tracked>("Tracked");
        // A carries two Tracked, the inactive B one and Plain none: three behaviours, but two
        // entities expected.
        harness.WriteResource("Prefabs/A.json",
                              R"({"name": "A", "components": [{"type": "Tracked"}, {"type": "Tracked"}],
          "children": [{"name": "B", "active": false, "components": [{"type": "Tracked"}]}, {"name": "Plain"}]})");
        SceneManager::RegisterScene("Battle", std::vector<std::string>{"Prefabs/A"});
    }
    EngineSceneService service;
    std::vector<std::string> events;
    ISceneService::Progression progress = [this](float p) {
        // Cuts the text without rounding: "0.450000" becomes "0.45".
        events.push_back("progress " + std::to_string(p).substr(0, 4));
    };
};

// No load frames are set, so the operation is done at the routine's first check and onLoaded runs
// before LoadScene returns; no Step is needed.
TEST_F(SceneServiceTest, ALoadDoneAtOnceCallsBackInsideTheCallWithoutProgress) {
    EXPECT_EQ(service.GetStatus(), ServiceStatus::INITIALIZED);
    service.LoadScene(
        "Battle", [this] { events.push_back("loaded"); }, progress);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));
}

TEST_F(SceneServiceTest, ReportsProgressPerFrameAndGivesEachBehaviourObjectOneEntity) {
    SceneManager::sceneLoadFrames(2);
    service.LoadScene(
        "Battle", [this] { events.push_back("loaded"); }, progress);
    // The first report comes before any Step, because the routine runs up to its first wait inside
    // the call.
    EXPECT_EQ(events, (std::vector<std::string>{"progress 0.00"}));
    harness.Step();
    harness.Step();
    harness.Step();
    // The whole list is compared, which also shows that no "progress 1.00" precedes "loaded" and
    // that the callback ran once.
    EXPECT_EQ(events, (std::vector<std::string>{"progress 0.00", "progress 0.45", "loaded"}));

    engine::SceneObject* a = SceneManager::GetSceneByName("Battle")->rootObjects().at(0);
    const auto onA = a->GetBehaviours<Tracked>();
    const auto* onB = a->GetChild(0)->GetBehaviour<Tracked>();  // inactive objects count too
    ASSERT_EQ(onA.size(), 2u);
    ASSERT_EQ(onA[0]->entities.size(), 1u);
    // The lists hold pointers, so equality means the same entity and not merely equal contents.
    EXPECT_EQ(onA[0]->entities, onA[1]->entities);  // the two behaviours of A share one entity
    ASSERT_EQ(onB->entities.size(), 1u);
    EXPECT_NE(onB->entities[0], onA[0]->entities[0]);
    // One entity shared by A's two behaviours plus one for B makes 2.
    EXPECT_EQ(game().count(), 2);  // none for the object without entity behaviours

    // Emptied so that the list below holds the unload's events alone; the two-frame setting shows
    // in its progress as well.
    events.clear();
    service.UnloadScene(
        "Battle", [this] { events.push_back("unloaded"); }, progress);
    harness.StepFrames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"progress 0.00", "progress 0.45", "unloaded"}));
    EXPECT_EQ(SceneManager::GetSceneByName("Battle"), nullptr);
    EXPECT_EQ(game().count(), 2);  // the scene's entities are the caller's business
}

// The failure ends the routine before onLoaded and shows up as a log entry, not as an exception
// thrown out of LoadScene. The null progression also exercises an empty callback being passed.
TEST_F(SceneServiceTest, AnUnknownSceneIsTheEnginesFailure) {
    bool called = false;
    service.LoadScene(
        "Nowhere", [&] { called = true; }, nullptr);
    harness.Step();
    EXPECT_FALSE(called);
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Exception, "No scene is registered as \"Nowhere\""));
}

}  // namespace
