// Templates built from JSON through the behaviour registry, and scenes loaded by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

using engine::Behaviour;
using engine::BehaviourRegistry;
using engine::SceneManager;
using engine::SceneObject;
using engine::Template;
using engine::TemplateFields;
using engine::testing::HeadlessEngine;

// Records the field value it had when it woke.
class Marker : public Behaviour {
public:
    float speed = 0.0f;
    std::vector<float>* woke = nullptr;

protected:
    void Awake() override {
        if (woke) woke->push_back(speed);
    }
};

constexpr const char* PUFF = R"({
  "name": "Puff", "position": [1, 2, 3], "scale": [2, 2, 2],
  "components": [{"type": "Marker", "speed": 4.5},
                 {"type": "Animation", "length": 0.5, "wrapMode": "Loop"},
                 {"type": "Nowhere"}],
  "children": [
    {"name": "Glow", "active": false, "components": [{"type": "ParticleSystem", "duration": 2, "loop": false}]},
    {"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "Marker", "speed": "fast"}]}
  ]})";

TEST(TemplateTest, BuildsADeepCopyThatWakesWhenActivated) {
    HeadlessEngine h;
    h.UseTemporaryResources();
    h.WriteResource("Prefabs/Puff.json", PUFF);
    std::vector<float> woke;
    BehaviourRegistry::Register<Marker>("Marker", [&](Marker& m, const TemplateFields& f) {
        m.woke = &woke;
        m.speed = f.Float("speed", 1.0f);
    });

    const auto tpl = Template::Load("Prefabs/Puff");
    ASSERT_NE(tpl, nullptr);
    auto* parent = h.CreateObject("Parent");
    SceneObject* a = tpl->Instantiate(parent);
    SceneObject* b = tpl->Instantiate();
    EXPECT_NE(a, b);
    EXPECT_EQ(a->parent(), parent);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(&b->scene(), &h.engine().activeScene());
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(woke.empty());  // nothing wakes before activation

    EXPECT_EQ(a->transform().localPosition(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(a->transform().localScale(), engine::Vector3(2, 2, 2));
    ASSERT_EQ(a->childCount(), 2);
    EXPECT_FALSE(a->GetChild(0)->activeSelf());
    ASSERT_NE(a->GetBehaviour<engine::Animation>(), nullptr);
    EXPECT_EQ(a->GetBehaviour<engine::Animation>()->clip().length, 0.5f);
    EXPECT_EQ(a->GetBehaviour<engine::Animation>()->clip().wrapMode, engine::WrapMode::Loop);
    auto* particles = a->GetChild(0)->GetBehaviour<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->main().duration, 2.0f);
    EXPECT_FALSE(particles->main().loop);
    ASSERT_NE(engine::RectTransform::Of(*a->GetChild(1)), nullptr);
    EXPECT_EQ(engine::RectTransform::Of(*a->GetChild(1))->anchorMax(), engine::Vector2(1, 1));
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "no behaviour type \"Nowhere\""));
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "member \"speed\" is not a number"));

    a->SetActive(true);  // fields were set before Awake; the inactive child stays asleep
    EXPECT_EQ(woke, (std::vector<float>{4.5f, 0.0f}));  // the bad field kept its default
    a->GetBehaviour<Marker>()->speed = 9.0f;  // copies share nothing
    EXPECT_EQ(b->GetBehaviour<Marker>()->speed, 4.5f);
}

TEST(TemplateTest, MissingRefusedAndMalformedTemplatesGiveNone) {
    HeadlessEngine h;
    h.UseTemporaryResources();
    h.WriteResource("Prefabs/NoName.json", R"({"components": []})");
    h.WriteResource("Prefabs/Text.json", "not json");
    h.WriteResource("Prefabs/Child.json", R"({"name": "A", "children": [{"name": "B", "scale": [1]}]})");
    h.WriteResource("Prefabs/Typo.json", R"({"name": "A", "component": []})");

    EXPECT_EQ(Template::Load("Prefabs/Missing"), nullptr);
    EXPECT_TRUE(h.log().Lines().empty());
    EXPECT_EQ(Template::Load("Prefabs/../Prefabs/NoName"), nullptr);
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "refused the path \"Prefabs/../Prefabs/NoName\""));
    EXPECT_EQ(Template::Load("/etc/passwd"), nullptr);
    const struct {
        const char* path;
        const char* message;
    } cases[] = {{"Prefabs/NoName", "member \"name\" is missing"},
                 {"Prefabs/Text", "is not valid JSON"},
                 {"Prefabs/Typo", "Template \"Prefabs/Typo\": unknown member \"component\""},
                 {"Prefabs/Child", "Template \"Prefabs/Child\"/A: member \"scale\" is not an array of 3 numbers"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Template::Load(c.path), nullptr) << c.path;
        EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, c.message)) << c.path;
    }
}

TEST(SceneManagerTest, LoadsAndUnloadsByNameOverFramesWithProgress) {
    HeadlessEngine h;
    h.UseTemporaryResources();
    h.WriteResource("Prefabs/Root.json", R"({"name": "Root", "children": [{"name": "Child"}]})");
    SceneManager::RegisterScene("Level", std::vector<std::string>{"Prefabs/Root", "Prefabs/Missing"});
    SceneManager::RegisterScene("Now", [] { engine::SceneObject::Create("Made"); });
    EXPECT_THROW(SceneManager::LoadSceneAsync("Unknown"), engine::SceneNotFoundException);

    auto* before = &h.engine().activeScene();
    auto now = SceneManager::LoadSceneAsync("Now");  // no frames set: done inside the call
    EXPECT_TRUE(now->isDone());
    ASSERT_NE(SceneManager::GetSceneByName("Now"), nullptr);
    EXPECT_EQ(SceneManager::GetSceneByName("Now")->rootObjects().at(0)->name(), "Made");
    EXPECT_EQ(&h.engine().activeScene(), before);  // additive: the active scene stays

    SceneManager::sceneLoadFrames(3);
    auto op = SceneManager::LoadSceneAsync("Level");
    std::vector<float> progress{op->progress()};
    while (!op->isDone()) {
        h.Step();
        progress.push_back(op->progress());
    }
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.9f * 1.0f / 3.0f, 0.9f * 2.0f / 3.0f, 1.0f}));
    engine::Scene* level = SceneManager::GetSceneByName("Level");
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->rootCount(), 1);
    EXPECT_TRUE(level->rootObjects()[0]->activeSelf());
    EXPECT_EQ(level->rootObjects()[0]->GetChild(0)->name(), "Child");
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "Scene template \"Prefabs/Missing\" was not found"));

    auto unload = SceneManager::UnloadSceneAsync("Level");
    EXPECT_FALSE(unload->isDone());
    engine::ObjectRef<SceneObject> root(level->rootObjects()[0]);
    h.StepFrames(3);
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(SceneManager::GetSceneByName("Level"), nullptr);
    EXPECT_FALSE(root.alive());
    EXPECT_THROW(SceneManager::UnloadSceneAsync("Level"), engine::SceneNotFoundException);
}

}  // namespace
