// The widgets screens are built from, stepped frame by frame: fades that reverse from where they
// are, scale pulses, the one open tooltip, and the binders into input fields and seeded choices.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/events/Contexts.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Random.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "screens/widgets/AnimatedText.h"
#include "screens/widgets/FadeAnimation.h"
#include "screens/widgets/PreviewWidgets.h"
#include "screens/widgets/ResizeRectTransform.h"
#include "screens/widgets/ScaleAnimation.h"
#include "screens/widgets/Tooltip.h"
#include "screens/widgets/UIInputFieldBinder.h"
#include "screens/widgets/UIRandomSceneObjectBinder.h"
#include "ui/binding/ViewModelBase.h"

namespace {

using engine::SceneObject;
// A sixteenth is exact in binary, so sums of frames such as 8 / 16 = 0.5 carry no rounding and
// many checks below can compare floats for equality.
constexpr float FRAME = 1.0f / 16.0f;

// A view model with an int, a text and a double, so that a binder can be given a member of the
// type it wants or of a wrong one.
class Model : public ViewModelBase {
public:
    int seed = 0;
    std::string name;
    double score = 0.0;
    BindingSource GetBindingMembers() const override {
        // The table holds member pointers and no object, so one static table serves every Model;
        // the source returned pairs it with this one.
        static const BindingTable<Model> table =
            BindingTable<Model>().Field("Seed", &Model::seed).Field("Name", &Model::name).Field("Score", &Model::score);
        return BindingSource::Of(this, table);
    }
};

// The test library builds a new fixture for each test, so each one starts with its own engine.
class WidgetsTest : public ::testing::Test {
protected:
    engine::testing::HeadlessEngine h;
};

// Checks that a reversed fade keeps its speed and that the panel is deactivated at its end, not
// earlier.
TEST_F(WidgetsTest, AFadeOutHalfwayThroughAFadeInStartsFromTheAlphaReached) {
    SceneObject* panel = h.CreateObject("Panel");
    auto* group = panel->AddBehaviour<engine::CanvasGroup>();
    auto* fade = panel->AddBehaviour<FadeAnimation>();
    fade->canvasGroup = group;
    fade->fadeInDuration = 1.0f;
    fade->fadeOutDuration = 1.0f;
    fade->disableOnFadeOut = true;

    fade->FadeIn();
    // The start value is there before a frame has been stepped, because the routine runs up to its
    // first wait when it is started.
    EXPECT_EQ(group->alpha, 0.0f);
    h.StepFrames(8, FRAME);
    EXPECT_EQ(group->alpha, 0.5f);
    fade->FadeOut();  // 0.5 to 0 in 0.5 s
    // 0.25 s of the remaining 0.5 s: 0.5 - 0.5 * 0.25 / 0.5 = 0.25.
    h.StepFrames(4, FRAME);
    EXPECT_EQ(group->alpha, 0.25f);
    EXPECT_TRUE(panel->activeSelf());
    // The time now reaches 0.5 s, which ends the loop; the end value is then set as such and the
    // panel switched off.
    h.StepFrames(4, FRAME);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(fade->isFading());
}

TEST_F(WidgetsTest, AnAppearingTextPopsItsCharactersInOneAfterAnotherAndCompletesOnce) {
    SceneObject* label = h.CreateObject("Label");
    label->AddBehaviour<engine::Text>()->text = "abc";
    auto* animated = label->AddBehaviour<AnimatedText>();
    int completed = 0;
    animated->Appear([&] { ++completed; });
    // The test adds no animator itself, so one has to be on the label after Appear.
    auto* chars = label->GetBehaviour<engine::TextAnimator>();
    ASSERT_NE(chars, nullptr);
    // Inserted at 0, 0.15 and 0.3 s (shares of four), 0.25 s each, then 0.5 s held: 1.05 s.
    EXPECT_FLOAT_EQ(animated->sequence->Duration(), 1.05f);
    EXPECT_EQ(chars->GetCharScale(2), engine::Vector3(0, 0, 0));
    // The first character has just finished, the second is 0.1 s into its pop, and the third
    // starts only at 0.3 s.
    h.StepFrames(4, FRAME);  // 0.25 s
    EXPECT_EQ(chars->GetCharScale(0), engine::Vector3(1, 1, 1));
    EXPECT_GT(chars->GetCharScale(1).x, 0.0f);
    EXPECT_EQ(chars->GetCharScale(2), engine::Vector3(0, 0, 0));
    // The third character finished at 0.55 s, but the hold lasts until 1.05 s, so the callback is
    // still to come.
    h.StepFrames(12, FRAME);  // 1 s
    EXPECT_EQ(chars->GetCharScale(2), engine::Vector3(1, 1, 1));
    EXPECT_EQ(completed, 0);
    // 18 frames make 1.125 s, past the end of the hold.
    h.StepFrames(2, FRAME);
    EXPECT_EQ(completed, 1);

    // A new call replaces the running sequence: the first never completes.
    int first = 0, second = 0;
    animated->Disappear([&] { ++first; });
    // One frame is 0.0625 s, less than the 0.15 s a character takes to shrink, so the first
    // sequence is still running when it is replaced.
    h.Step(FRAME);
    animated->Disappear([&] { ++second; });
    h.StepFrames(20, FRAME);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(chars->GetCharScale(0), engine::Vector3(0, 0, 0));
}

// Covers a replay that is ignored, one that restarts the pulse, Stop, and Play on an inactive
// node; the resizer is checked at the end.
TEST_F(WidgetsTest, AScalePulseFollowsItsCurvesAndAReplayIsIgnoredUnlessItCancels) {
    SceneObject* icon = h.CreateObject("Icon");
    auto* pulse = icon->AddBehaviour<ScaleAnimation>();
    // The tangents equal the slope (2 - 1) / 0.5 = 2, so the curve is a straight line and gives
    // 1.5 at 0.25 s.
    pulse->xCurve = engine::AnimationCurve({{0.0f, 1.0f, 2.0f, 2.0f}, {0.5f, 2.0f, 2.0f, 2.0f}});
    // Ends at 0.25 s, before the x curve, so the pulse must go on for 0.5 s with y held at its
    // last key.
    pulse->yCurve = engine::AnimationCurve({{0.0f, 1.0f, 0.0f, 0.0f}, {0.25f, 1.0f, 0.0f, 0.0f}});
    pulse->cancelOnReplay = false;
    pulse->Play();
    h.StepFrames(4, FRAME);  // t = 0.25
    EXPECT_NEAR(icon->transform().localScale().x, 1.5f, 1e-4f);
    pulse->Play();  // ignored: the pulse goes on
    EXPECT_NEAR(icon->transform().localScale().x, 1.5f, 1e-4f);
    // The time reaches 0.5 s and the pulse ends. Had the second Play restarted it, x would be 1.5
    // again and the pulse still running.
    h.StepFrames(4, FRAME);
    EXPECT_EQ(icon->transform().localScale(), engine::Vector3(1, 1, 1));
    EXPECT_FALSE(pulse->isPlaying());

    pulse->cancelOnReplay = true;
    pulse->Play();
    // Two frames bring x to 1 + 2 * 0.125 = 1.25, so the 1 read after the next Play can only come
    // from the restart.
    h.StepFrames(2, FRAME);
    pulse->Play();  // restarts from the curves' start
    EXPECT_EQ(icon->transform().localScale().x, 1.0f);
    pulse->Stop();
    EXPECT_EQ(icon->transform().localScale(), engine::Vector3(1, 1, 1));

    icon->SetActive(false);
    // Play returns before it starts a routine, so no handle is stored.
    pulse->Play();
    EXPECT_FALSE(pulse->isPlaying());

    auto* resize = h.CreateObject("Bar")->AddBehaviour<ResizeRectTransform>();
    engine::RectTransform& rect = engine::RectTransform::Ensure(resize->sceneObject());
    rect.sizeDelta({100, 40});
    resize->ResizeX(250);
    // Has to keep the width of 250 that the call before has just set.
    resize->ResizeY(60);
    EXPECT_EQ(rect.sizeDelta(), engine::Vector2(250, 60));
}

TEST_F(WidgetsTest, OneTooltipIsOpenAndATouchAnywhereClosesIt) {
    auto* first = h.CreateObject("First")->AddBehaviour<Tooltip>();
    auto* second = h.CreateObject("Second")->AddBehaviour<Tooltip>();
    // Both start hidden, so an active state seen later comes from Open.
    first->sceneObject().SetActive(false);
    second->sceneObject().SetActive(false);
    first->Open();
    EXPECT_EQ(Tooltip::currentTooltip, first);
    // Open finds the first tooltip through the static pointer and closes it, which also takes its
    // listener off the touch event.
    second->Open();
    EXPECT_FALSE(first->sceneObject().activeSelf());
    EXPECT_TRUE(second->sceneObject().activeSelf());
    EXPECT_EQ(Tooltip::currentTooltip, second);

    // The point has no bearing on the result, as the listener ignores the finger it is given.
    h.TouchDown({10, 10});
    h.Step(FRAME);
    EXPECT_FALSE(second->sceneObject().activeSelf());
    EXPECT_EQ(Tooltip::currentTooltip, nullptr);
}

TEST_F(WidgetsTest, BindersFillAnInputFieldAndPickTheSameCandidateForTheSameSeed) {
    SceneObject* screen = h.CreateObject("Screen");
    // The screen stays inactive while it is built, so the binders are first enabled when the model
    // and their properties are filled in.
    screen->SetActive(false);
    auto* model = screen->AddBehaviour<Model>();
    model->initializationMode = ViewModelInitializationMode::None;
    model->name = "Ann";
    model->score = 1234.5;

    SceneObject* fieldObject = SceneObject::Create("Field", screen);
    auto* field = fieldObject->AddBehaviour<engine::InputField>();
    auto* input = fieldObject->AddBehaviour<UIInputFieldBinder>();
    // "Missing" is not in the model's table and stands for a member without a value.
    input->bindProperties = {{"Name"}, {"Missing"}, {"Score"}};
    // The doubled backslash puts a backslash and an n into the format, not a line break; the
    // binder's formatting makes the break.
    input->format = "{0}|{1}\\n{2:N1}";

    SceneObject* choice = SceneObject::Create("Choice", screen);
    auto* binder = choice->AddBehaviour<UIRandomSceneObjectBinder>();
    binder->seedProperty = {"Seed"};
    for (const char* name : {"A", "B", "C", "D"}) binder->sceneObjects.emplace_back(SceneObject::Create(name, choice));
    model->seed = 42;

    // Puts the generator into a known state, which the seeded draw must leave as it was.
    engine::Random::InitState(7);
    const engine::Random::State before = engine::Random::state();
    screen->SetActive(true);
    // The missing member shows as nothing between the bar and the break, and N1 gives the score a
    // group separator and one decimal.
    EXPECT_EQ(field->text(), "Ann|\n1,234.5");
    EXPECT_EQ(engine::Random::state(), before);
    // Writes one digit per candidate, so "0100" means that the second is shown.
    const auto shown = [&] {
        std::string on;
        for (const auto& o : binder->sceneObjects) on += o->activeSelf() ? '1' : '0';
        return on;
    };
    // The pick is remembered instead of being compared with a fixed candidate, so the test does
    // not rely on the generator's actual numbers.
    const std::string first = shown();
    EXPECT_EQ(std::count(first.begin(), first.end(), '1'), 1);

    model->name = "Bo";
    // The members are plain fields, so a change has to be announced by hand before a binder sees
    // it.
    model->OnPropertyChanged("Name");
    EXPECT_EQ(field->text(), "Bo|\n1,234.5");
    // The same seed again, after the generator moved on: the same candidate.
    engine::Random::value();
    model->OnPropertyChanged("Seed");
    EXPECT_EQ(shown(), first);
    // A seed that is no int changes nothing, nor does a binder without candidates.
    binder->seedProperty = {"Score"};
    // With each candidate switched off, a refresh that wrongly made a pick would show up as a 1.
    for (const auto& o : binder->sceneObjects) o->SetActive(false);
    model->OnPropertyChanged("Score");
    EXPECT_EQ(shown(), "0000");
}

// Follows ids from the configuration into the reward node, the shop node and the bound preview.
TEST_F(WidgetsTest, TheRewardNodeAndThePreviewBinderSetThePreviewsIdAndTheNodeItsName) {
    h.UseTemporaryResources();
    h.WriteResource("SpriteAtlases/Currencies.json", R"(["Gold"])");
    h.WriteResource("Prefabs/Test/Offer.json", R"({"name": "Offer"})");
    // The contexts are shared by the whole process, so new ones are set before the configuration
    // is loaded into them.
    Contexts::sharedInstance(std::make_unique<Contexts>());
    // "gold" has an info but no prefab and "offer" the reverse, so each covers a case the other
    // lacks.
    ASSERT_TRUE(ConfigManager::LoadJsonData(R"({"gold": {"Info": {"name": "Gold", "image": "Currencies#Gold"}},
        "offer": {"Prefab": {"path": "Prefabs/Test/Offer"}}})"));

    SceneObject* node = h.CreateObject("Node");
    auto* preview = SceneObject::Create("Preview", node)->AddBehaviour<ObjectPreview>();
    auto* reward = node->AddBehaviour<UIRewardNode>();
    // With both references set here, Set does not search the children.
    reward->preview = preview;
    reward->title = SceneObject::Create("Title", node)->AddBehaviour<engine::Text>();
    reward->Set("gold");
    EXPECT_EQ(preview->ObjectID(), "gold");
    EXPECT_EQ(reward->title->text, "Gold");
    reward->Set("offer");  // no info: the name stays
    EXPECT_EQ(reward->title->text, "Gold");

    auto* shop = node->AddBehaviour<UIShopNode>();
    // Only the unique id is taken over, so Showed has to find the entity again by that id.
    shop->Initialize(*ConfigManager::GetConfig("offer"));
    shop->Showed();
    ASSERT_NE(shop->content.get(), nullptr);
    EXPECT_EQ(shop->content->parent(), node);
    EXPECT_TRUE(shop->content->activeSelf());
    shop->Pooled();
    // Holds without stepping a frame, because Pooled clears the reference itself and does not wait
    // for the destruction.
    EXPECT_EQ(shop->content.get(), nullptr);

    SceneObject* screen = h.CreateObject("Screen");
    screen->SetActive(false);
    auto* model = screen->AddBehaviour<Model>();
    model->initializationMode = ViewModelInitializationMode::None;
    model->name = "gold";
    SceneObject* bound = SceneObject::Create("Bound", screen);
    auto* shown = bound->AddBehaviour<ObjectPreview>();
    // Sits on the same object as the preview, where the binder looks for it when enabled.
    auto* binder = bound->AddBehaviour<UIObjectPreviewBinder>();
    binder->objectIdBindingProperty = {"Name"};
    screen->SetActive(true);
    EXPECT_EQ(shown->ObjectID(), "gold");
    model->name = "offer";
    model->OnPropertyChanged("Name");
    EXPECT_EQ(shown->ObjectID(), "offer");
    binder->objectIdBindingProperty = {"Seed"};  // not a text: nothing changes
    model->OnPropertyChanged("Seed");
    EXPECT_EQ(shown->ObjectID(), "offer");
}

}  // namespace
