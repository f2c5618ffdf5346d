// Templates built from JSON through the behaviour registry, and scenes loaded by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Animation.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/engine/UiControls.h"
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
    // Zero differs from the 1.0 fallback that the registration below passes to f.Float, so a
    // marker whose speed was never assigned can be told from one that took the fallback.
    float speed = 0.0f;
    // Borrowed, not owned: it points at a vector local to the test and stays null on a marker that
    // the registered function has not filled in.
    std::vector<float>* woke = nullptr;

protected:
    void Awake() override {
        // A marker without a vector wakes silently, so Awake does not depend on the registration
        // having run.
        if (woke) woke->push_back(speed);
    }
};

// Two entries cannot be honoured: the type "Nowhere" is not registered and the Label's "speed" is
// text. The test expects both to be logged while everything around them is still built. The order
// of "children" matters too, since the test reaches Glow as child 0 and Label as child 1.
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
    // The name given here is what the "type" member in the JSON is matched against, so it is
    // registered before the template is loaded and instantiated.
    BehaviourRegistry::Register<Marker>("Marker", [&](Marker& m, const TemplateFields& f) {
        // Set before the speed is read, because the Label's text speed never reaches the
        // assignment on the next line. With the two lines swapped that marker would have no
        // vector, and the 0.0 expected from it further down would be missing.
        m.woke = &woke;
        m.speed = f.Float("speed", 1.0f);
    });

    const auto tpl = Template::Load("Prefabs/Puff");
    ASSERT_NE(tpl, nullptr);
    auto* parent = h.CreateObject("Parent");
    SceneObject* a = tpl->Instantiate(parent);
    // Without a parent the copy becomes a root of the active scene, as the checks on b's parent
    // and scene show.
    SceneObject* b = tpl->Instantiate();
    EXPECT_NE(a, b);
    EXPECT_EQ(a->parent(), parent);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(&b->scene(), &h.engine().activeScene());
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(woke.empty());  // nothing wakes before activation

    EXPECT_EQ(a->transform().localPosition(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(a->transform().localScale(), engine::Vector3(2, 2, 2));
    // An assertion and not an expectation, because the GetChild calls that follow need both
    // children to exist.
    ASSERT_EQ(a->childCount(), 2);
    EXPECT_FALSE(a->GetChild(0)->activeSelf());
    ASSERT_NE(a->GetBehaviour<engine::Animation>(), nullptr);
    // "length" and "wrapMode" written directly on the component describe its default clip, which
    // is the one clip() returns without a name.
    EXPECT_EQ(a->GetBehaviour<engine::Animation>()->clip().length, 0.5f);
    EXPECT_EQ(a->GetBehaviour<engine::Animation>()->clip().wrapMode, engine::WrapMode::Loop);
    auto* particles = a->GetChild(0)->GetBehaviour<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->main().duration, 2.0f);
    EXPECT_FALSE(particles->main().loop);
    // The "rect" member is what gives the Label a RectTransform.
    ASSERT_NE(engine::RectTransform::Of(*a->GetChild(1)), nullptr);
    EXPECT_EQ(engine::RectTransform::Of(*a->GetChild(1))->anchorMax(), engine::Vector2(1, 1));
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "no behaviour type \"Nowhere\""));
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "member \"speed\" is not a number"));

    // Only a is activated, so the two markers of b add nothing. The values arrive parent first:
    // 4.5 from Puff, then 0.0 from Label, which has no "active" member and so wakes along with its
    // parent.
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

    // A missing file is a quiet null. This has to come first, since the check that the log is
    // empty would fail after any of the loads below that write an error.
    EXPECT_EQ(Template::Load("Prefabs/Missing"), nullptr);
    EXPECT_TRUE(h.log().Lines().empty());
    // NoName.json does exist in that folder, but it has no name and would give null anyway. Only
    // the logged message shows that the path itself was refused.
    EXPECT_EQ(Template::Load("Prefabs/../Prefabs/NoName"), nullptr);
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "refused the path \"Prefabs/../Prefabs/NoName\""));
    EXPECT_EQ(Template::Load("/etc/passwd"), nullptr);
    // Mistakes in the shape of a node give no template at all, unlike the bad component entries in
    // PUFF, which are logged while the object is still built. An unknown member such as
    // "component" counts as such a mistake. In the Child case the bad scale sits on B, and the
    // path in the message ends at its parent A.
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

TEST(TemplateTest, ANestedTemplateIsBuiltInPlaceUnderItsNodeName) {
    HeadlessEngine h;
    h.UseTemporaryResources();
    // The scale and the inactive Title exist only in this file, so finding them under Root shows
    // that the nested template was really built there.
    h.WriteResource("Prefabs/Popup.json",
                    R"({"name": "Popup", "scale": [2, 2, 2], "children": [{"name": "Title", "active": false}]})");
    // A node with "template" may carry its own "name" and "active". Both nodes use the same file,
    // which is allowed: only a template that includes itself is refused.
    h.WriteResource("Prefabs/Root.json", R"({"name": "Root", "children": [
        {"name": "First", "template": "Prefabs/Popup"},
        {"name": "Second", "template": "Prefabs/Popup", "active": false}]})");
    const auto root = Template::Load("Prefabs/Root");
    ASSERT_NE(root, nullptr);
    SceneObject* o = root->Instantiate(nullptr);
    ASSERT_EQ(o->childCount(), 2);
    SceneObject* first = o->GetChild(0);
    // The name comes from the node in Root, not from Popup's own "name", while the scale of 2
    // checked next comes from Popup.
    EXPECT_EQ(first->name(), "First");
    EXPECT_FLOAT_EQ(first->transform().localScale().x, 2.0f);
    ASSERT_EQ(first->childCount(), 1);
    EXPECT_EQ(first->GetChild(0)->name(), "Title");
    // activeSelf is the object's own flag, so First reads true although nothing has activated the
    // root above it.
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(o->GetChild(1)->activeSelf());

    h.WriteResource("Prefabs/Loop.json",
                    R"({"name": "Loop", "children": [{"name": "L", "template": "Prefabs/Loop"}]})");
    h.WriteResource("Prefabs/Gap.json", R"({"name": "Gap", "children": [{"name": "G", "template": "Prefabs/None"}]})");
    h.WriteResource(
        "Prefabs/Extra.json",
        R"({"name": "Extra", "children": [{"name": "E", "template": "Prefabs/Popup", "scale": [1, 1, 1]}]})");
    // These three fail at load, before anything is instantiated. A missing nested template is a
    // logged error, whereas a missing template asked for directly gives null without a message.
    // Extra fails because the scale would compete with the one Popup brings along.
    const struct {
        const char* path;
        const char* message;
    } cases[] = {{"Prefabs/Loop", "nested template \"Prefabs/Loop\" includes itself"},
                 {"Prefabs/Gap", "nested template \"Prefabs/None\" is missing"},
                 {"Prefabs/Extra", "member \"scale\" is not allowed beside \"template\""}};
    for (const auto& c : cases) {
        EXPECT_EQ(Template::Load(c.path), nullptr) << c.path;
        EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, c.message)) << c.path;
    }
}

// Components refer to each other by object name: the canvas names "UICamera", the slider names its
// own child "Fill", and the Upgrade button names its sibling "Bar" as the target of its call.
// Renaming an object here means changing each reference to it, and the Find paths in the test as
// well.
constexpr const char* HUD = R"({
  "name": "Hud",
  "children": [
    {"name": "UICamera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 8}]},
    {"name": "Events", "components": [{"type": "EventSystem"}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": "UICamera",
                                       "planeDistance": 20, "sortingOrder": 3}],
     "children": [
       {"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": true, "ignoreParentGroups": true},
                       {"type": "Animation", "clips": [{"name": "Open", "length": 0.25},
                                                       {"name": "Pulse", "length": 1, "wrapMode": "Loop"}]}],
        "children": [
          {"name": "Bar", "rect": {"sizeDelta": [300, 20], "anchoredPosition": [0, 100]}, "position": [5, 5, 2],
           "components": [{"type": "Image", "sprite": "bar", "atlas": "hud", "color": [1, 0.5, 0],
                           "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 1.5,
                           "raycastTarget": false},
                          {"type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 4.4,
                           "fillRect": "Fill", "onValueChanged": [{"type": "Hud", "method": "Changed"}]}],
           "children": [{"name": "Fill", "rect": {}}]},
          {"name": "Upgrade", "rect": {"sizeDelta": [200, 100]},
           "components": [{"type": "SlicedFilledImage", "fillAmount": 0.5},
                          {"type": "Button", "onClick": [{"target": "Bar", "type": "Hud", "method": "Upgrade"}]}],
           "children": [{"name": "Label", "rect": {},
                         "components": [{"type": "Text", "text": "Upgrade", "fontSize": 32,
                                         "alignment": "MiddleCenter", "color": [0, 0, 0, 1]}]}]},
          {"name": "Broken", "rect": {"anchoredPosition": [300, 0]},
           "components": [{"type": "Text", "alignment": "Middle"}, {"type": "Button", "onClick": [{"method": "A"}]}]}
        ]}
     ]}
  ]})";

TEST(TemplateTest, BuildsTheCanvasTypesWithTheirFields) {
    HeadlessEngine h;
    h.UseTemporaryResources();
    h.WriteResource("Prefabs/Hud.json", HUD);
    std::vector<std::string> calls;
    // The calls are found by the pair of type and method text in the JSON, here "Hud" and
    // "Upgrade". The click's argument is ignored.
    engine::PersistentCalls::Register(
        "Hud", "Upgrade", [&](SceneObject& target, const void*) { calls.push_back("Upgrade:" + target.name()); });
    engine::PersistentCalls::Register("Hud", "Changed", [&](SceneObject& target, const void* value) {
        // The argument arrives untyped, so this cast must match the event the call is wired to. It
        // is right for the slider's onValueChanged, which passes a float, and would misread any
        // other type.
        calls.push_back("Changed:" + target.name() + "=" + std::to_string(*static_cast<const float*>(value)));
    });
    const auto tpl = Template::Load("Prefabs/Hud");
    ASSERT_NE(tpl, nullptr);
    SceneObject* hud = tpl->Instantiate();
    // The copy is built inactive, so it is activated before the event system is looked up and the
    // click is sent.
    hud->SetActive(true);

    auto* canvas = hud->Find("Canvas")->GetBehaviour<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode, engine::Canvas::RenderMode::ScreenSpaceCamera);
    // "worldCamera" holds only a name, and the canvas has turned it into the Camera on that
    // object, which sits outside the canvas's own branch.
    EXPECT_EQ(canvas->renderCamera(), hud->Find("UICamera")->GetBehaviour<engine::Camera>());
    EXPECT_EQ(canvas->renderCamera()->orthographicSize, 8.0f);
    EXPECT_EQ(canvas->planeDistance, 20.0f);
    EXPECT_EQ(canvas->sortingOrder, 3);
    auto* group = hud->Find("Canvas/Panel")->GetBehaviour<engine::CanvasGroup>();
    EXPECT_EQ(group->alpha, 0.5f);
    EXPECT_TRUE(group->ignoreParentGroups);
    auto* anim = hud->Find("Canvas/Panel")->GetBehaviour<engine::Animation>();
    EXPECT_EQ(anim->GetClipCount(), 2);  // "clips" alone makes no unnamed default clip
    EXPECT_EQ(anim->clip("Pulse").wrapMode, engine::WrapMode::Loop);

    SceneObject* bar = hud->Find("Canvas/Panel/Bar");
    EXPECT_EQ(engine::RectTransform::Of(*bar)->anchoredPosition(), engine::Vector2(0, 100));  // "position" gives z
    EXPECT_EQ(bar->transform().localPosition().z, 2.0f);
    auto* image = bar->GetBehaviour<engine::Image>();
    EXPECT_EQ(image->sprite, (engine::Sprite{"bar", "hud"}));
    // The JSON gives three numbers, and the missing alpha becomes 1.
    EXPECT_EQ(image->color, (engine::Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(image->type, engine::Image::Type::Filled);
    EXPECT_EQ(image->fillMethod, engine::Image::FillMethod::Horizontal);
    // The 1.5 in the JSON is clamped to 1.
    EXPECT_EQ(image->fillAmount(), 1.0f);
    EXPECT_FALSE(image->raycastTarget);
    auto* slider = bar->GetBehaviour<engine::Slider>();
    // "wholeNumbers" rounds the 4.4 in the JSON to 4.
    EXPECT_EQ(slider->value(), 4.0f);
    EXPECT_EQ(slider->fillRect(), engine::RectTransform::Of(*bar->Find("Fill")));
    // On the range 0 to 10, 7 puts the fill's right anchor at 0.7. The change also fires
    // onValueChanged, which produces the first entry in calls.
    slider->value(7);
    EXPECT_FLOAT_EQ(slider->fillRect()->anchorMax().x, 0.7f);

    SceneObject* upgrade = hud->Find("Canvas/Panel/Upgrade");
    EXPECT_EQ(upgrade->GetBehaviour<engine::SlicedFilledImage>()->fillAmount(), 0.5f);
    auto* label = upgrade->Find("Label")->GetBehaviour<engine::Text>();
    EXPECT_EQ(label->text, "Upgrade");
    EXPECT_EQ(label->fontSize, 32);
    EXPECT_EQ(label->alignment, engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(label->color, (engine::Color{0, 0, 0, 1}));
    auto* button = upgrade->GetBehaviour<engine::Button>();
    EXPECT_EQ(button->onClick.GetPersistentMethodName(0), "Upgrade");

    // The wired calls run through the event system: the label (on top) is hit, the button clicks.
    auto* events = engine::EventSystem::current();
    ASSERT_NE(events, nullptr);
    events->Click({540, 960});
    // Setting the initial value while building fired nothing, so the list starts with the 7 set
    // above, printed by std::to_string with six decimals. The slider's call names no target and
    // gets its own object, Bar. The button sits on Upgrade, but its call names Bar, hence
    // "Upgrade:Bar".
    EXPECT_EQ(calls, (std::vector<std::string>{"Changed:Bar=7.000000", "Upgrade:Bar"}));

    // Both errors come from the Broken object, whose faulty members did not stop the rest of the
    // HUD from being built.
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "member \"alignment\" has the unknown value \"Middle\""));
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "a call of \"onClick\" has no \"type\" text"));
}

TEST(SceneManagerTest, LoadsAndUnloadsByNameOverFramesWithProgress) {
    HeadlessEngine h;
    h.UseTemporaryResources();
    h.WriteResource("Prefabs/Root.json", R"({"name": "Root", "children": [{"name": "Child"}]})");
    // A scene can be a list of templates. The second one does not exist, which is logged below
    // while the load still finishes with one root.
    SceneManager::RegisterScene("Level", std::vector<std::string>{"Prefabs/Root", "Prefabs/Missing"});
    // A scene can also be a function. What it creates lands in the scene being loaded, not in the
    // active one, as the root named "Made" shows.
    SceneManager::RegisterScene("Now", [] { engine::SceneObject::Create("Made"); });
    EXPECT_THROW(SceneManager::LoadSceneAsync("Unknown"), engine::SceneNotFoundException);

    auto* before = &h.engine().activeScene();
    auto now = SceneManager::LoadSceneAsync("Now");  // no frames set: done inside the call
    EXPECT_TRUE(now->isDone());
    ASSERT_NE(SceneManager::GetSceneByName("Now"), nullptr);
    EXPECT_EQ(SceneManager::GetSceneByName("Now")->rootObjects().at(0)->name(), "Made");
    EXPECT_EQ(&h.engine().activeScene(), before);  // additive: the active scene stays

    // The count holds for unloading as well: the unload further down is not done at once and
    // finishes within three frames.
    SceneManager::sceneLoadFrames(3);
    auto op = SceneManager::LoadSceneAsync("Level");
    // Sampled once before the first step, so three frames give four values.
    std::vector<float> progress{op->progress()};
    while (!op->isDone()) {
        h.Step();
        progress.push_back(op->progress());
    }
    // The steps climb towards 0.9 and the last one jumps to 1: 0, 0.3, 0.6, 1. The vectors compare
    // floats exactly, so the expected values are written as expressions, not as rounded decimals.
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.9f * 1.0f / 3.0f, 0.9f * 2.0f / 3.0f, 1.0f}));
    engine::Scene* level = SceneManager::GetSceneByName("Level");
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->rootCount(), 1);
    // Roots of a loaded scene are active, unlike the result of calling Instantiate directly.
    EXPECT_TRUE(level->rootObjects()[0]->activeSelf());
    EXPECT_EQ(level->rootObjects()[0]->GetChild(0)->name(), "Child");
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "Scene template \"Prefabs/Missing\" was not found"));

    auto unload = SceneManager::UnloadSceneAsync("Level");
    EXPECT_FALSE(unload->isDone());
    // Taken while the unload is still pending, since the level pointer must not be used once the
    // scene is gone. The reference can still be asked afterwards whether its object lives.
    engine::ObjectRef<SceneObject> root(level->rootObjects()[0]);
    h.StepFrames(3);
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(SceneManager::GetSceneByName("Level"), nullptr);
    EXPECT_FALSE(root.alive());
    EXPECT_THROW(SceneManager::UnloadSceneAsync("Level"), engine::SceneNotFoundException);
}

}  // namespace
