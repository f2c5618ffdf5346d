// Instantiation scopes, scene membership, module order, posted work and the reset registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/WebRequest.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

using engine::Behaviour;
using engine::EngineMisuseException;
using engine::EnginePhase;
using engine::InstantiationScope;
using engine::ObjectRef;
using engine::Scene;
using engine::SceneObject;
using engine::testing::HeadlessEngine;
using Trace = std::vector<std::string>;

// Records its wake-up callbacks with the value it had when they ran.
class Probe : public Behaviour {
public:
    // The trace is borrowed and must outlive the probe, because OnDisable and OnDestroy write to
    // it too.
    Probe(std::string label, Trace* trace) : label_(std::move(label)), trace_(trace) {}
    int value = 0;

protected:
    // Includes the value so that a trace shows whether a field assigned after AddBehaviour was
    // already set when Awake ran.
    void Awake() override { Note("Awake(" + std::to_string(value) + ")"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const std::string& what) { trace_->push_back(label_ + ":" + what); }
    std::string label_;
    Trace* trace_;
};

// Scopes nest, and behaviours on objects created inside them are held until the outermost scope
// closes. The test builds a tree with late additions and active-state changes, then compares the
// wake order with the order used by later frames.
TEST(InstantiationTest, TheWholeTreeIsBuiltBeforeItWakesParentFirst) {
    Trace t;  // outlives the engine, whose teardown still reports
    HeadlessEngine h;
    SceneObject* outside = h.CreateObject("outside");
    SceneObject* hidden = nullptr;
    SceneObject* root = nullptr;
    {
        InstantiationScope outer(h.engine());
        EXPECT_TRUE(h.engine().isInstantiating());
        root = h.CreateObject("root");
        Probe* first = root->AddBehaviour<Probe>("root", &t);
        SceneObject* a = h.CreateObject("a", root);
        a->AddBehaviour<Probe>("a", &t);
        {
            InstantiationScope inner(h.engine());
            h.CreateObject("a1", a)->AddBehaviour<Probe>("a1", &t);
        }
        EXPECT_TRUE(t.empty());  // only the outermost scope wakes
        SceneObject* b = h.CreateObject("b", root);
        b->AddBehaviour<Probe>("b", &t);
        // Switching off and on during the build leaves no mark: b later reports a single Awake and
        // OnEnable and no OnDisable.
        b->SetActive(false);
        b->SetActive(true);
        hidden = h.CreateObject("hidden", root);
        hidden->SetActive(false);
        hidden->AddBehaviour<Probe>("hidden", &t);
        // Added after the children's behaviours, yet it wakes directly after the first probe on
        // root, since waking goes object by object.
        root->AddBehaviour<Probe>("root2", &t);
        first->value = 7;  // fields set during the build are seen by Awake
        EXPECT_TRUE(t.empty());
        EXPECT_TRUE(root->activeSelf() && b->activeSelf());

        // Objects that exist already are not held.
        outside->AddBehaviour<Probe>("outside", &t);
        // The object existed before the scope opened, so its new behaviour wakes inside
        // AddBehaviour even though a build is in progress.
        EXPECT_EQ(t, (Trace{"outside:Awake(0)", "outside:OnEnable"}));
        t.clear();
    }
    EXPECT_FALSE(h.engine().isInstantiating());
    // The tree wakes depth first: both behaviours of root, then a with its child a1, then b. The
    // inactive hidden object is missing from the list.
    EXPECT_EQ(t, (Trace{"root:Awake(7)", "root:OnEnable", "root2:Awake(0)", "root2:OnEnable", "a:Awake(0)",
                        "a:OnEnable", "a1:Awake(0)", "a1:OnEnable", "b:Awake(0)", "b:OnEnable"}));
    t.clear();
    hidden->SetActive(true);  // a held object left inactive wakes when it becomes active
    EXPECT_EQ(t, (Trace{"hidden:Awake(0)", "hidden:OnEnable"}));
    t.clear();
    h.Step();
    // Later frames go by the order behaviours were added, as for any object.
    EXPECT_EQ(t, (Trace{"root:Start", "a:Start", "a1:Start", "b:Start", "hidden:Start", "root2:Start", "outside:Start",
                        "root:Update", "a:Update", "a1:Update", "b:Update", "hidden:Update", "root2:Update",
                        "outside:Update"}));
}

TEST(InstantiationTest, ATreeDeactivatedDuringTheBuildStaysAsleep) {
    Trace t;  // outlives the engine, whose teardown still reports
    HeadlessEngine h;
    SceneObject* root = nullptr;
    {
        InstantiationScope scope(h.engine());
        root = h.CreateObject("root");
        h.CreateObject("child", root)->AddBehaviour<Probe>("child", &t);
        // Only the root is switched off. The child's own flag is untouched, yet it stays asleep
        // because its parent is inactive, and it wakes as soon as the root is activated.
        root->SetActive(false);
    }
    EXPECT_TRUE(t.empty());
    root->SetActive(true);
    EXPECT_EQ(t, (Trace{"child:Awake(0)", "child:OnEnable"}));
}

TEST(SceneTest, RootsBelongToScenesAndUnloadingDestroysThem) {
    Trace t;
    HeadlessEngine h;
    engine::Engine& e = h.engine();
    Scene& main = e.activeScene();
    Scene& persistent = e.persistentScene();
    EXPECT_EQ(main.name(), "Default");
    // Ids follow creation: the default scene takes 1 and the persistent one 2, so the first scene
    // made by the test gets 3.
    EXPECT_EQ(main.id(), 1);
    EXPECT_EQ(persistent.name(), "DontDestroyOnLoad");
    EXPECT_EQ(persistent.id(), 2);
    EXPECT_TRUE(persistent.isPersistent());

    SceneObject* a = h.CreateObject("a");
    SceneObject* child = h.CreateObject("child", a);
    EXPECT_EQ(&child->scene(), &main);

    Scene& level = e.CreateScene("Level");
    EXPECT_EQ(level.id(), 3);
    // New top-level objects join the active scene, so b and keeper start out in Level while a
    // stays in the default scene.
    e.SetActiveScene(level);
    SceneObject* b = h.CreateObject("b");
    b->AddBehaviour<Probe>("b", &t);
    SceneObject* keeper = h.CreateObject("keeper");
    h.CreateObject("keeperChild", keeper)->DontDestroyOnLoad();  // moves the top-level object
    EXPECT_TRUE(keeper->isDontDestroyOnLoad());
    EXPECT_FALSE(b->isDontDestroyOnLoad());

    EXPECT_EQ(level.rootObjects(), std::vector<SceneObject*>{b});
    EXPECT_EQ(persistent.rootObjects(), std::vector<SceneObject*>{keeper});
    // The persistent scene is listed last although its id is lower than Level's. The combined root
    // list follows the same scene order: a, then b, then keeper.
    EXPECT_EQ(e.scenes(), (std::vector<Scene*>{&main, &level, &persistent}));
    EXPECT_EQ(e.rootObjects(), (std::vector<SceneObject*>{a, b, keeper}));
    EXPECT_EQ(e.FindScene("Level"), &level);

    // Detaching keeps the object in the scene it was in, which is main here, even though Level is
    // the active one.
    child->SetParent(nullptr);  // back at the top level of its own scene
    EXPECT_EQ(main.rootObjects(), (std::vector<SceneObject*>{a, child}));
    child->SetParent(b);  // joins the parent's scene
    EXPECT_EQ(&child->scene(), &level);
    EXPECT_EQ(main.rootObjects(), std::vector<SceneObject*>{a});

    // These references can report that their target is gone, which raw pointers could not do once
    // the objects are destroyed.
    ObjectRef<Scene> levelRef = &level;
    ObjectRef<SceneObject> bRef = b;
    ObjectRef<SceneObject> childRef = child;
    // Unloading takes effect in two stages. The scene leaves the lists and stops being active at
    // once, but the scene and its objects live until the end of the frame, which is why level can
    // still be read below.
    e.UnloadScene(level);
    EXPECT_EQ(&e.activeScene(), &main);  // the first other loaded scene
    EXPECT_FALSE(level.isLoaded());
    EXPECT_EQ(e.FindScene("Level"), nullptr);
    EXPECT_EQ(e.scenes(), (std::vector<Scene*>{&main, &persistent}));
    EXPECT_TRUE(bRef.alive());  // destruction waits for the end of the frame
    t.clear();
    h.Step();
    // The doomed object still gets its first Start and Update in this frame before it is disabled
    // and destroyed. Its Awake and OnEnable were recorded earlier and cleared.
    EXPECT_EQ(t, (Trace{"b:Start", "b:Update", "b:OnDisable", "b:OnDestroy"}));
    EXPECT_FALSE(bRef.alive());
    EXPECT_FALSE(childRef.alive());
    EXPECT_FALSE(levelRef.alive());
    EXPECT_EQ(e.rootObjects(), (std::vector<SceneObject*>{a, keeper}));

    // The persistent scene is never active nor unloaded, and one other scene always stays.
    EXPECT_THROW(e.SetActiveScene(persistent), EngineMisuseException);
    EXPECT_THROW(e.UnloadScene(persistent), EngineMisuseException);
    // With Level gone, main is the last scene besides the persistent one, so unloading it is
    // refused.
    EXPECT_THROW(e.UnloadScene(main), EngineMisuseException);
    // The refused calls left the active scene as it was.
    EXPECT_EQ(&e.activeScene(), &main);
    Scene& empty = e.CreateScene("Empty");
    ObjectRef<Scene> emptyRef = &empty;
    // Without objects to wait for, the scene is destroyed inside this call, so the reference named
    // empty must not be used afterwards.
    e.UnloadScene(empty);
    EXPECT_FALSE(emptyRef.alive());  // nothing to wait for
}

// The engine creates modules from their type alone, so they cannot be handed a trace and reach it
// through this global. It must be set before a frame runs with them.
Trace* gModuleTrace = nullptr;

// Each pair of phase and rank makes a distinct type, so one template supplies several modules. A
// phase other than EarlyFrame is written as "late", so a None module that ran would show up as an
// extra entry.
template <EnginePhase P, int R>
struct TracedModule : engine::EngineModule {
    static constexpr EnginePhase PHASE = P;
    static constexpr int RANK = R;
    void OnFrame() override {
        gModuleTrace->push_back(std::string(P == EnginePhase::EarlyFrame ? "early" : "late") + std::to_string(R));
    }
};

class Updater : public Behaviour {
protected:
    void Update() override { gModuleTrace->push_back("Update"); }
};

TEST(FrameTest, ModulesRunByPhaseAndRankAndPostedWorkBeforeThem) {
    Trace t;  // outlives the engine, whose teardown still reports
    HeadlessEngine h;
    gModuleTrace = &t;
    h.CreateObject("o")->AddBehaviour<Updater>();
    // First used out of order.
    h.engine().module<TracedModule<EnginePhase::LateFrame, 200>>();
    h.engine().module<TracedModule<EnginePhase::EarlyFrame, 100>>();
    h.engine().module<TracedModule<EnginePhase::LateFrame, 100>>();
    // Rank 100 is now used in three phases without a conflict, since ranks have to differ only
    // within a phase. This module is absent from the trace because phase None gets no frame call.
    h.engine().module<TracedModule<EnginePhase::None, 100>>();
    // Inherits the phase and rank of a module already in use but is a type of its own, so asking
    // for it is a conflict and not a second lookup of the same module.
    struct Clash : TracedModule<EnginePhase::LateFrame, 200> {};
    EXPECT_THROW(h.engine().module<Clash>(), EngineMisuseException);

    h.engine().PostToMainThread([&] { t.push_back("posted"); });
    h.Step();
    EXPECT_EQ(t, (Trace{"posted", "early100", "Update", "late100", "late200"}));
    // The last frame has run, and the code that writes through this pointer runs only in frames,
    // so it can be cleared before the engine is torn down.
    gModuleTrace = nullptr;
}

TEST(FrameTest, TheEnginesOwnModulesHaveRanksOfTheirOwn) {
    HeadlessEngine h;
    // A module whose phase and rank were already taken would throw on first use, as the Clash case
    // above does, so requesting them together in one engine checks them against each other.
    EXPECT_NO_THROW({
        h.engine().module<engine::SceneManager>();
        h.engine().module<engine::WebRequests>();
        h.engine().module<engine::Audio>();
        h.engine().module<engine::CanvasModule>();
    });
    h.Step();
}

TEST(FrameTest, WorkPostedFromOtherThreadsRunsOnTheMainThreadInOrder) {
    HeadlessEngine h;
    const auto mainThread = std::this_thread::get_id();
    // Neither this list nor the flag below needs a lock: the worker only posts, and the posted
    // lambdas that touch them run on the main thread.
    std::vector<int> ran;
    bool allOnMain = true;
    std::thread worker([&] {
        for (int i = 0; i < 200; ++i)
            h.engine().PostToMainThread([&, i] {
                ran.push_back(i);
                allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
            });
    });
    // Posted while the worker may still be posting, so its place in the queue varies. Wherever it
    // lands, its exception must not keep the other work from running.
    h.engine().PostToMainThread([] { throw std::runtime_error("posted work failed"); });
    // Joining before the frame ensures that all 200 items are queued, so the exact count below
    // does not depend on timing.
    worker.join();
    h.engine().PostToMainThread([&] { h.engine().PostToMainThread([&] { ran.push_back(-1); }); });
    EXPECT_TRUE(ran.empty());  // nothing runs outside a frame

    h.Step();
    // Exactly 200 also shows that the nested post has not run yet, as it would have added a -1.
    // The assertion guards the indexing in the loop below.
    ASSERT_EQ(ran.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(ran[static_cast<size_t>(i)], i);
    EXPECT_TRUE(allOnMain);
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Exception, "posted work failed"));
    h.Step();  // work posted by posted work waits for the next frame
    EXPECT_EQ(ran.back(), -1);
}

// Global because the registered hook stays in the process-wide registry after the test ends. The
// count is never set back, so the checks compare it with a value read beforehand.
int gCounterResets = 0;
int gFrameSeenByReset = -1;

TEST(ResetRegistryTest, TheHarnessPutsProcessStateBackUpperLayersFirst) {
    engine::ResetRegistry::Register("test.counter", [] {
        ++gCounterResets;
        gFrameSeenByReset = engine::Time::frameCount();
    });
    // If this hook replaced or joined the first one, each reset would add 100 and the later counts
    // would be far off.
    engine::ResetRegistry::Register("test.counter", [] { gCounterResets += 100; });  // the first hook stays
    const auto keys = engine::ResetRegistry::Keys();
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "test.counter"), 1);
    // The engine's time is listed first but reset after test.counter, as the frame number seen by
    // that hook shows below.
    EXPECT_EQ(keys.front(), "engine.time");

    bool strayHeard = false;
    const int before = gCounterResets;
    {
        HeadlessEngine h;
        // The harness resets once when it is built and again when it is destroyed, which gives
        // before + 2 after the block.
        EXPECT_EQ(gCounterResets, before + 1);
        engine::Time::timeScale(0.5f);
        engine::Screen::SetResolution(100, 200);
        engine::Application::productName("Other");
        engine::Resources::asyncLoadFrames(4);
        engine::Input::QueueKeyDown("a");
        // The listener holds a reference to a local, so the harness has to remove it. The flag is
        // declared outside the block to stay valid for the check after teardown.
        engine::Log::AddListener([&](engine::LogLevel, const std::string&) { strayHeard = true; });
        // Three frames give the hook a frame count it can tell from the 0 left by the reset.
        h.StepFrames(3);
    }
    EXPECT_EQ(gCounterResets, before + 2);
    EXPECT_EQ(gFrameSeenByReset, 3);  // ran before the engine's time was reset
    EXPECT_EQ(engine::Time::frameCount(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(engine::Screen::width(), 1080);
    EXPECT_EQ(engine::Application::productName(), "Orvel");
    EXPECT_EQ(engine::Resources::asyncLoadFrames(), 0);
    EXPECT_FALSE(engine::Clock::isFixed());
    EXPECT_FALSE(engine::Input::GetKey("a"));
    engine::testing::LogCapture capture;
    engine::Log::Info("after the harness");
    EXPECT_FALSE(strayHeard);

    // A hook that throws is logged and the others still run.
    static bool thrown = false;
    // The exchange returns false on the first run only, so the hook throws once. It stays
    // registered, and later resets in the same process pass through it quietly.
    engine::ResetRegistry::Register("test.throws-once", [] {
        if (!std::exchange(thrown, true)) throw std::runtime_error("reset failed");
    });
    engine::ResetRegistry::ResetAll();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Exception, "test.throws-once reset: reset failed"));
    // The counter's hook ran once more in the same pass, so the exception did not stop it.
    EXPECT_EQ(gCounterResets, before + 3);
}

}  // namespace
