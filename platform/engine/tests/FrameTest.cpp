// The frame order, activation callbacks, deferred destruction and the engine's exception guard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

using engine::Behaviour;
using engine::ObjectRef;
using engine::Routine;
using engine::SceneObject;
using engine::testing::HeadlessEngine;
using Trace = std::vector<std::string>;

// Records every callback as "<label>:<callback>".
class Recorder : public Behaviour {
public:
    Recorder(std::string label, Trace* trace) : label_(std::move(label)), trace_(trace) {}
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onDestroy;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note(engine::Input::GetKeyDown("space") ? "Update+space" : "Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }

private:
    void Note(const char* what) { trace_->push_back(label_ + ":" + what); }
    std::string label_;
    Trace* trace_;
};

Routine Script(Trace* t) {
    t->push_back("r:first");
    co_await engine::WaitNextFrame();
    t->push_back("r:nextFrame");
    co_await engine::WaitEndOfFrame();
    t->push_back("r:endOfFrame");
    co_await engine::WaitNextFrame();
    t->push_back("r:nextFrame2");
}

TEST(FrameTest, TwoFramesFollowTheDocumentedOrder) {
    Trace t;  // outlives the engine, whose teardown still runs callbacks
    HeadlessEngine h;
    const float dt = engine::Time::fixedDeltaTime();  // exactly one fixed step per frame

    auto* a = h.CreateObject("A")->AddBehaviour<Recorder>("a", &t);
    auto* b = h.CreateObject("B")->AddBehaviour<Recorder>("b", &t);
    a->StartRoutine(Script(&t));
    a->onUpdate = [&](Recorder& self) {
        if (engine::Time::frameCount() == 1) self.sceneObject().AddBehaviour<Recorder>("c", &t);
    };
    b->onUpdate = [](Recorder& self) { engine::Destroy(&self.sceneObject()); };
    EXPECT_EQ(t, (Trace{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "r:first"}));

    t.clear();
    h.QueuePause(true);
    h.PressKey("space");
    h.Step(dt);
    EXPECT_EQ(t, (Trace{"a:Pause(true)", "b:Pause(true)",  // application events
                        "a:Start", "b:Start",  // new behaviours start
                        "a:FixedUpdate", "b:FixedUpdate",  // fixed step
                        "a:Update+space",  // keys sampled before Update
                        "c:Awake", "c:OnEnable",  // added inside a's Update
                        "b:Update+space",  // b requests its own destruction
                        "r:nextFrame",  // routines after Update
                        "a:LateUpdate", "b:LateUpdate",  // b still runs until the frame ends
                        "r:endOfFrame",  // end-of-frame routines
                        "b:OnDisable", "b:OnDestroy"}));  // deferred destruction

    t.clear();
    h.Step(dt);
    EXPECT_EQ(t, (Trace{"c:Start", "a:FixedUpdate", "c:FixedUpdate", "a:Update", "c:Update", "r:nextFrame2",
                        "a:LateUpdate", "c:LateUpdate"}));
}

// Behaviours that override only some of the per-frame callbacks, directly or through a base.
class OnlyUpdate : public Behaviour {
public:
    explicit OnlyUpdate(Trace* trace) : trace_(trace) {}

private:
    void Update() override { trace_->push_back("u:Update"); }
    Trace* trace_;
};
class OnlyLateUpdate : public Behaviour {
public:
    void LateUpdate() override {}
};
class LateUpdateFromBase : public OnlyLateUpdate {};
class NoFrameCallbacks : public Behaviour {
protected:
    void Awake() override {}
};
class HidesUpdateByAnotherSignature : public Behaviour {
public:
    void Update(int /*unused*/) {}
};

TEST(FrameTest, TheCallbacksAClassOverridesAreFoundFromItsType) {
    using C = engine::detail::BehaviourCallbacks;
    struct Case {
        const char* type;
        uint8_t found;
        uint8_t expected;
    };
    const Case cases[] = {
        {"Recorder", C::Of<Recorder>(), C::START | C::FIXED_UPDATE | C::UPDATE | C::LATE_UPDATE},
        {"OnlyUpdate (private)", C::Of<OnlyUpdate>(), C::UPDATE},
        {"OnlyLateUpdate (public)", C::Of<OnlyLateUpdate>(), C::LATE_UPDATE},
        {"LateUpdateFromBase", C::Of<LateUpdateFromBase>(), C::LATE_UPDATE},
        {"NoFrameCallbacks", C::Of<NoFrameCallbacks>(), 0},
        // Not an override, but counted as one: a visit too many costs time, never a callback.
        {"HidesUpdateByAnotherSignature", C::Of<HidesUpdateByAnotherSignature>(), C::UPDATE},
    };
    for (const Case& c : cases) EXPECT_EQ(c.found, c.expected) << c.type;
}

TEST(FrameTest, ChangesDuringAPassReachTheBehavioursAfterTheCurrentOne) {
    Trace t;
    HeadlessEngine h;
    const float dt = engine::Time::fixedDeltaTime();
    auto* a = h.CreateObject("A")->AddBehaviour<Recorder>("a", &t);
    auto* b = h.CreateObject("B")->AddBehaviour<Recorder>("b", &t);
    SceneObject* cObject = h.CreateObject("C");
    auto* c = cObject->AddBehaviour<Recorder>("c", &t);
    auto* d = h.CreateObject("D")->AddBehaviour<Recorder>("d", &t);
    SceneObject* uObject = h.CreateObject("U");
    uObject->AddBehaviour<OnlyUpdate>(&t);
    h.Step(dt);  // everyone starts
    a->enabled(false);
    c->enabled(false);
    // In the second frame's Update: b turns c back on (c comes later: updated in this pass), d
    // turns a back on (a comes first: its Update waits for the next frame, its LateUpdate does
    // not) and deactivates C and U, so c misses LateUpdate and U, which comes after d, its Update.
    b->onUpdate = [&](Recorder&) {
        if (engine::Time::frameCount() == 2) c->enabled(true);
    };
    d->onUpdate = [&](Recorder&) {
        if (engine::Time::frameCount() != 2) return;
        a->enabled(true);
        cObject->SetActive(false);
        uObject->SetActive(false);
    };
    t.clear();
    h.Step(dt);
    EXPECT_EQ(t, (Trace{"b:FixedUpdate", "d:FixedUpdate", "b:Update", "c:OnEnable", "c:Update", "d:Update",
                        "a:OnEnable", "c:OnDisable", "a:LateUpdate", "b:LateUpdate", "d:LateUpdate"}));
    t.clear();
    uObject->SetActive(true);
    cObject->SetActive(true);
    h.Step(dt);
    EXPECT_EQ(t, (Trace{"c:OnEnable", "a:FixedUpdate", "b:FixedUpdate", "c:FixedUpdate", "d:FixedUpdate",
                        "a:Update", "b:Update", "c:Update", "d:Update", "u:Update", "a:LateUpdate", "b:LateUpdate",
                        "c:LateUpdate", "d:LateUpdate"}));
}

TEST(FrameTest, ActivationRunsPreOrderAndAwakeWaitsForFirstActivation) {
    Trace t;  // outlives the engine, whose teardown still runs callbacks
    HeadlessEngine h;
    SceneObject* p = h.CreateObject("P");
    SceneObject* c1 = h.CreateObject("C1", p);
    SceneObject* g = h.CreateObject("G", c1);
    SceneObject* c2 = h.CreateObject("C2", p);
    for (auto [o, label] : {std::pair{p, "p"}, {c1, "c1"}, {g, "g"}, {c2, "c2"}}) o->AddBehaviour<Recorder>(label, &t);
    t.clear();

    p->SetActive(false);
    EXPECT_EQ(t, (Trace{"p:OnDisable", "c1:OnDisable", "g:OnDisable", "c2:OnDisable"}));
    EXPECT_FALSE(g->activeInHierarchy());
    EXPECT_TRUE(g->activeSelf());

    // A behaviour added under an inactive parent wakes only when it first becomes active.
    t.clear();
    g->SetActive(false);
    c2->AddBehaviour<Recorder>("late", &t);
    EXPECT_TRUE(t.empty());
    p->SetActive(true);
    EXPECT_EQ(t, (Trace{"p:OnEnable", "c1:OnEnable", "c2:OnEnable", "late:Awake", "late:OnEnable"}));

    // Disabling a behaviour runs OnDisable; enabling it while the object is inactive waits.
    t.clear();
    auto* r = c1->GetBehaviour<Recorder>();
    r->enabled(false);
    c1->SetActive(false);
    r->enabled(true);
    EXPECT_EQ(t, (Trace{"c1:OnDisable"}));
    c1->SetActive(true);
    EXPECT_EQ(t, (Trace{"c1:OnDisable", "c1:OnEnable"}));

    // Start waits until the behaviour is enabled and active.
    t.clear();
    r->enabled(false);
    h.Step();
    EXPECT_EQ(std::count(t.begin(), t.end(), "c1:Start"), 0);
    r->enabled(true);
    h.Step();
    EXPECT_EQ(std::count(t.begin(), t.end(), "c1:Start"), 1);
}

TEST(FrameTest, DestructionIsDeferredToTheEndOfTheFrameAndTakesChildren) {
    Trace t;  // outlives the engine, whose teardown still runs callbacks
    HeadlessEngine h;
    SceneObject* parent = h.CreateObject("Parent");
    SceneObject* child = h.CreateObject("Child", parent);
    SceneObject* asleep = h.CreateObject("Asleep", parent);
    asleep->SetActive(false);
    parent->AddBehaviour<Recorder>("parent", &t);
    child->AddBehaviour<Recorder>("child", &t);
    asleep->AddBehaviour<Recorder>("asleep", &t);  // never woken: no OnDestroy
    SceneObject* keeper = h.CreateObject("Keeper");
    auto* kept = keeper->AddBehaviour<Recorder>("kept", &t);
    auto* removed = keeper->AddBehaviour<Recorder>("removed", &t);
    ObjectRef<SceneObject> parentRef = parent, childRef = child;
    ObjectRef<Recorder> removedRef = removed;

    engine::Destroy(parent);
    engine::Destroy(parent);  // a second request changes nothing
    engine::Destroy(removed);
    // Until the frame ends everything is still there.
    EXPECT_TRUE(parentRef.alive());
    EXPECT_TRUE(parent->isDestroyPending());
    EXPECT_EQ(keeper->GetBehaviour<Recorder>(), kept);

    // An OnDestroy that requests more destruction is served in the same frame.
    SceneObject* other = h.CreateObject("Other");
    ObjectRef<SceneObject> otherRef = other;
    child->GetBehaviour<Recorder>()->onDestroy = [other](Recorder&) { engine::Destroy(other); };

    t.clear();
    h.Step();
    EXPECT_EQ(t, (Trace{"parent:Start", "child:Start", "kept:Start", "removed:Start",  //
                        "parent:Update", "child:Update", "kept:Update", "removed:Update",  //
                        "parent:LateUpdate", "child:LateUpdate", "kept:LateUpdate", "removed:LateUpdate",
                        // in request order: the parent with its children pre-order, then the behaviour
                        "parent:OnDisable", "child:OnDisable", "parent:OnDestroy", "child:OnDestroy",
                        "removed:OnDisable", "removed:OnDestroy"}));
    EXPECT_FALSE(parentRef.alive());
    EXPECT_FALSE(childRef.alive());
    EXPECT_FALSE(otherRef.alive());
    EXPECT_FALSE(removedRef.alive());
    EXPECT_THROW((void)parentRef->name(), engine::DestroyedObjectException);
    EXPECT_EQ(h.engine().rootObjects(), std::vector<SceneObject*>{keeper});
    EXPECT_EQ(keeper->GetBehaviours<Recorder>(), std::vector<Recorder*>{kept});
    EXPECT_EQ(h.engine().behaviourCount(), 1u);

    // Objects cannot be changed from inside their own destruction.
    SceneObject* doomed = h.CreateObject("Doomed");
    doomed->AddBehaviour<Recorder>("doomed", &t)->onDestroy = [](Recorder& self) {
        self.sceneObject().AddBehaviour<Recorder>("never", nullptr);
    };
    engine::Destroy(doomed);
    h.Step();
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Exception, "AddBehaviour on \"Doomed\", which is being destroyed"));
}

TEST(FrameTest, ManyObjectsDestroyedInOneFrameLeaveTheRestInOrder) {
    Trace t;
    HeadlessEngine h;
    SceneObject* parent = h.CreateObject("Parent");
    std::vector<SceneObject*> kids;
    for (int i = 0; i < 5; ++i) {
        kids.push_back(h.CreateObject("Kid" + std::to_string(i), parent));
        kids.back()->AddBehaviour<Recorder>("kid" + std::to_string(i), &t);
    }
    SceneObject* grandchild = h.CreateObject("Grandchild", kids[3]);
    grandchild->AddBehaviour<Recorder>("grandchild", &t);
    h.Step();
    // A child and then its parent, in one frame: each is destroyed once, the rest keep their order.
    engine::Destroy(grandchild);
    engine::Destroy(kids[1]);
    engine::Destroy(kids[3]);
    t.clear();
    h.Step();
    for (const char* label : {"grandchild", "kid1", "kid3"})
        EXPECT_EQ(std::count(t.begin(), t.end(), std::string(label) + ":OnDestroy"), 1) << label;
    EXPECT_EQ(parent->children(), (std::vector<SceneObject*>{kids[0], kids[2], kids[4]}));
    EXPECT_EQ(kids[4]->siblingIndex(), 2);
    EXPECT_EQ(h.engine().behaviourCount(), 3u);
}

TEST(FrameTest, ApplicationEventsAndQuit) {
    Trace t;  // outlives the engine, whose teardown still runs callbacks
    HeadlessEngine h;
    h.CreateObject("A")->AddBehaviour<Recorder>("a", &t);
    SceneObject* off = h.CreateObject("Off");
    off->AddBehaviour<Recorder>("off", &t);
    off->SetActive(false);  // inactive objects hear nothing
    h.Step();
    t.clear();

    h.QueueFocus(false);
    h.QueuePause(true);
    h.QueuePause(false);
    h.QueueFocus(true);
    h.QueueQuit();
    h.Step();
    EXPECT_EQ(t, (Trace{"a:Focus(false)", "a:Pause(true)", "a:Pause(false)", "a:Focus(true)", "a:Quit"}));
    EXPECT_FALSE(engine::Application::isPlaying());
    t.clear();
    h.Step();  // nothing runs after the quit
    EXPECT_TRUE(t.empty());
}

class Thrower : public Behaviour {
protected:
    void Update() override { throw std::runtime_error("update failed"); }
};

TEST(FrameTest, ExceptionsFromCallbacksAreLoggedAndTheFrameGoesOn) {
    Trace t;  // outlives the engine, whose teardown still runs callbacks
    HeadlessEngine h;
    h.CreateObject("Bad")->AddBehaviour<Thrower>();
    h.CreateObject("Good")->AddBehaviour<Recorder>("good", &t);
    h.StepFrames(2);
    EXPECT_EQ(h.log().Texts(engine::LogLevel::Exception), (std::vector<std::string>{"update failed", "update failed"}));
    EXPECT_EQ(std::count(t.begin(), t.end(), "good:Update"), 2);
    EXPECT_EQ(std::count(t.begin(), t.end(), "good:LateUpdate"), 2);
}

struct IDamageable {
    virtual ~IDamageable() = default;
    virtual int health() const = 0;
};
class Plain : public Behaviour {};
class Target : public Behaviour, public IDamageable {
public:
    explicit Target(int hp) : hp_(hp) {}
    int health() const override { return hp_; }

private:
    int hp_;
};

TEST(FrameTest, BehavioursAreFoundByClassAndByInterfaceInOrder) {
    HeadlessEngine h;
    SceneObject* root = h.CreateObject("Root");
    root->AddBehaviour<Plain>();
    auto* first = root->AddBehaviour<Target>(10);
    auto* second = root->AddBehaviour<Target>(20);
    SceneObject* child = h.CreateObject("Child", root);
    auto* deep = child->AddBehaviour<Target>(30);

    ASSERT_NE(root->GetBehaviour<IDamageable>(), nullptr);
    EXPECT_EQ(root->GetBehaviour<IDamageable>()->health(), 10);
    EXPECT_EQ(root->GetBehaviours<Target>(), (std::vector<Target*>{first, second}));
    EXPECT_EQ(root->GetBehavioursInChildren<IDamageable>().size(), 3u);
    EXPECT_EQ(child->GetBehaviourInParent<Plain>(), root->GetBehaviour<Plain>());
    EXPECT_EQ(deep->GetBehaviour<Plain>(), nullptr);
    child->SetActive(false);
    EXPECT_EQ(root->GetBehavioursInChildren<IDamageable>().size(), 2u);
    EXPECT_EQ(root->GetBehavioursInChildren<IDamageable>(true).size(), 3u);
    EXPECT_EQ(h.engine().FindBehaviour<Target>(true), first);
}

TEST(FrameTest, MisuseThrows) {
    HeadlessEngine h;
    EXPECT_THROW(engine::Engine second, engine::EngineMisuseException);
    SceneObject* a = h.CreateObject("A");
    SceneObject* b = h.CreateObject("B", a);
    EXPECT_THROW(a->SetParent(b), engine::EngineMisuseException);
    EXPECT_THROW(a->SetParent(a), engine::EngineMisuseException);
    EXPECT_THROW(a->GetChild(1), std::out_of_range);
    EXPECT_THROW(Recorder("x", nullptr), engine::EngineMisuseException);
}

TEST(FrameTest, HierarchyAndTransforms) {
    HeadlessEngine h;
    SceneObject* parent = h.CreateObject("Parent");
    parent->transform().localPosition({10, 0, 0});
    parent->transform().localEulerAngles({0, 0, 90});
    parent->transform().localScale({2, 2, 2});
    SceneObject* child = h.CreateObject("Child", parent);
    child->transform().localPosition({1, 0, 0});

    auto near = [](engine::Vector3 a, engine::Vector3 b) { return engine::Vector3::Distance(a, b) < 1e-4f; };
    EXPECT_TRUE(near(child->transform().position(), {10, 2, 0})) << child->transform().position().ToString();
    child->transform().position({10, 4, 0});
    EXPECT_TRUE(near(child->transform().localPosition(), {2, 0, 0}));
    EXPECT_NEAR(child->transform().eulerAngles().z, 90.0f, 1e-3f);

    // Re-parenting keeps the world placement unless asked not to.
    child->SetParent(nullptr);
    EXPECT_TRUE(near(child->transform().position(), {10, 4, 0}));
    EXPECT_TRUE(near(child->transform().lossyScale(), {2, 2, 2}));
    child->SetParent(parent, false);
    EXPECT_TRUE(near(child->transform().localPosition(), {10, 4, 0}));

    // Sibling order, lookup by path and by name/tag.
    SceneObject* second = h.CreateObject("Second", parent);
    SceneObject* leaf = h.CreateObject("Leaf", second);
    leaf->tag("Marker");
    EXPECT_EQ(second->siblingIndex(), 1);
    second->SetAsFirstSibling();
    EXPECT_EQ(parent->GetChild(0), second);
    SceneObject* third = h.CreateObject("Third", parent);
    third->SetSiblingIndex(-5);  // clamped to the sibling range
    EXPECT_EQ(third->GetSiblingIndex(), 0);
    third->SetSiblingIndex(1);
    EXPECT_EQ(parent->children(), (std::vector<SceneObject*>{second, third, child}));
    third->SetAsLastSibling();
    EXPECT_EQ(parent->children(), (std::vector<SceneObject*>{second, child, third}));
    EXPECT_EQ(parent->Find("Second/Leaf"), leaf);
    EXPECT_EQ(parent->Find("Second/Nope"), nullptr);
    EXPECT_EQ(h.engine().FindWithTag("Marker"), leaf);
    EXPECT_EQ(h.engine().Find("Leaf"), leaf);
    second->SetActive(false);
    EXPECT_EQ(h.engine().FindWithTag("Marker"), nullptr);  // only active objects are found

    leaf->DontDestroyOnLoad();
    EXPECT_TRUE(parent->isDontDestroyOnLoad());  // the mark goes to the top-level object
}

TEST(FrameTest, KeysHoldForOneFrame) {
    HeadlessEngine h;
    h.PressKey("Space");
    h.Step();
    EXPECT_TRUE(engine::Input::GetKeyDown("space"));
    EXPECT_TRUE(engine::Input::GetKey("SPACE"));
    h.Step();
    EXPECT_FALSE(engine::Input::GetKeyDown("space"));
    EXPECT_TRUE(engine::Input::GetKey("space"));
    h.ReleaseKey("space");
    h.PressKey("a");
    h.ReleaseKey("a");
    h.Step();
    EXPECT_TRUE(engine::Input::GetKeyUp("space"));
    EXPECT_FALSE(engine::Input::GetKey("space"));
    EXPECT_TRUE(engine::Input::GetKeyDown("a"));  // pressed and released within one frame
    EXPECT_TRUE(engine::Input::GetKeyUp("a"));
    EXPECT_FALSE(engine::Input::GetKey("a"));
}

}  // namespace
