// The buttons' press feedback through the event system: the press and release scales, the tap
// sound on release, and the first-session click report with the name it takes.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/handlers/tests/HandlerTestDoubles.h"
#include "core/services/AppServices.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/UiControls.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "startup/testing/TestServices.h"
#include "ui/transitions/UIButton.h"

namespace {

using engine::Vector3;

// A behaviour the button's click is wired to in the scene.
class ShopScreen : public engine::Behaviour {
public:
    void Upgrade() { ++upgrades; }
    void select() {}
    int upgrades = 0;
};

class UIButtonTest : public ::testing::Test {
protected:
    UIButtonTest() {
        services = std::make_unique<startup_testing::TestServices>(
            h.dataPath().string(), ServiceOverrides().Use<IAudioService>(audio).Use<IAnalyticsService>(analytics));
        engine::PersistentCalls::Register<ShopScreen, &ShopScreen::Upgrade>("ShopScreen", "Upgrade");
        engine::PersistentCalls::Register<ShopScreen, &ShopScreen::select>("ShopScreen", "select");

        engine::SceneObject* canvas = h.CreateObject("Canvas");
        canvas->AddBehaviour<engine::Canvas>();
        screen = h.CreateObject("Screen", canvas)->AddBehaviour<ShopScreen>();
        canvas_ = canvas;
        events = h.CreateObject("EventSystem")->AddBehaviour<engine::EventSystem>();
        h.StepFrames(10);  // past the tap sound's replay limit
        h.log().Clear();  // the services' start
    }
    ~UIButtonTest() override { services.reset(); }

    // A button in the middle of the screen whose click calls `method` of the screen (none: empty).
    engine::SceneObject* MakeButton(const std::string& name, const std::string& method) {
        engine::SceneObject* o = h.CreateObject(name, canvas_);
        engine::RectTransform::Ensure(*o);
        o->AddBehaviour<engine::Image>();
        auto* button = o->AddBehaviour<engine::Button>();
        if (!method.empty()) button->onClick.AddPersistentListener({"Screen", "ShopScreen", method});
        button->onClick.AddListener([this] { ++clicks; });
        o->AddBehaviour<UIButton>();
        return o;
    }

    std::vector<RecordedEvent> Ftue() const {
        std::vector<RecordedEvent> out;
        for (const auto& e : analytics->events)
            if (e.name == "ftue") out.push_back(e);
        return out;
    }

    static constexpr engine::Vector2 CENTRE{540, 960};

    engine::testing::HeadlessEngine h;
    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
    std::shared_ptr<SessionAnalytics> analytics = std::make_shared<SessionAnalytics>();
    std::unique_ptr<startup_testing::TestServices> services;
    engine::SceneObject* canvas_ = nullptr;
    ShopScreen* screen = nullptr;
    engine::EventSystem* events = nullptr;
    int clicks = 0;
};

void ExpectScale(const engine::SceneObject& o, float xy, float tolerance = 1e-5f) {
    const Vector3 s = o.transform().localScale();
    EXPECT_NEAR(s.x, xy, tolerance);
    EXPECT_NEAR(s.y, xy, tolerance);
    EXPECT_FLOAT_EQ(s.z, 1.0f);
}

TEST_F(UIButtonTest, ATapShrinksTheButtonThenSpringsItBackAndSoundsOnRelease) {
    engine::SceneObject* play = MakeButton("Play", "");
    events->PointerDown(0, CENTRE);
    ExpectScale(*play, 1.0f);
    h.StepSeconds(0.05);
    ExpectScale(*play, 0.9f, 1e-4f);
    h.StepFrames(2);
    ExpectScale(*play, 0.9f);
    EXPECT_TRUE(audio->calls.empty());

    events->PointerUp(0, CENTRE);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(audio->calls, (std::vector<AudioCall>{{"PlayEffect", "Sounds/UI/UI-Tap", 0, 1, 1}}));
    ExpectScale(*play, 0.9f);
    h.StepSeconds(0.1);
    EXPECT_GT(play->transform().localScale().x, 1.0f);  // the elastic return overshoots
    h.StepSeconds(0.7);
    ExpectScale(*play, 1.0f, 1e-3f);
    h.Step();
    ExpectScale(*play, 1.0f);

    // Pressing while the release still runs starts the press again from full size.
    events->PointerUp(0, CENTRE);
    events->PointerDown(0, CENTRE);
    h.StepSeconds(0.1);
    events->PointerUp(0, CENTRE);
    h.StepSeconds(0.3);
    events->PointerDown(0, CENTRE);
    ExpectScale(*play, 1.0f);

    // A release that lands off the button still sounds, without a click.
    const size_t sounds = audio->calls.size();
    const int clicked = clicks;
    h.StepFrames(10);
    events->PointerUp(0, {10, 10});
    EXPECT_EQ(audio->calls.size(), sounds + 1);
    EXPECT_EQ(clicks, clicked);
}

TEST_F(UIButtonTest, AReleaseBeforeAnyPressDoesNothingAndWithoutGameServicesATapIsSilent) {
    engine::SceneObject* play = MakeButton("Play", "");
    engine::PointerEventData pointer;
    play->GetBehaviour<UIButton>()->OnPointerUp(pointer);
    h.StepFrames(3);
    ExpectScale(*play, 1.0f);
    EXPECT_TRUE(audio->calls.empty());

    // Before start-up has built the game's services.
    services.reset();
    analytics = std::make_shared<SessionAnalytics>();  // without the payload of the services gone
    services = startup_testing::TestServices::AppOnly(
        h.dataPath().string(), ServiceOverrides().Use<IAudioService>(audio).Use<IAnalyticsService>(analytics));
    h.log().Clear();
    events->PointerDown(0, CENTRE);
    h.StepFrames(5);
    events->PointerUp(0, CENTRE);
    h.StepSeconds(1.0);
    ExpectScale(*play, 1.0f);
    EXPECT_TRUE(audio->calls.empty());
    EXPECT_TRUE(Ftue().empty());
    EXPECT_TRUE(h.log().Lines().empty());
}

TEST_F(UIButtonTest, TheFirstSessionReportsTheWiredHandlerOrTheObjectName) {
    struct Case {
        std::string object;
        std::string method;
        int session;
        std::string reported;  // empty: nothing is sent
    };
    const std::vector<Case> cases = {
        {"UpgradeButton", "Upgrade", 1, "Upgrade_clicked"},
        {"PlayButton", "", 1, "PlayButton_clicked"},
        {"ShopItem", "select", 1, "ShopItem_clicked"},
        {"UpgradeButton", "Upgrade", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object + " / " + c.method + " / session " + std::to_string(c.session));
        analytics->events.clear();
        analytics->sessionIndex = c.session;
        engine::SceneObject* button = MakeButton(c.object, c.method);
        events->PointerDown(0, CENTRE);
        events->PointerUp(0, CENTRE);
        const auto sent = Ftue();
        if (c.reported.empty()) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sent.size(), 1u);
            ASSERT_EQ(sent[0].data.size(), 1u + analytics->payload.size());  // its type and the global payload
            EXPECT_EQ(sent[0].data.at("type"), AnalyticsValue(std::string(c.reported)));
        }
        engine::Destroy(button);
        h.Step();
    }
    EXPECT_EQ(screen->upgrades, 2);  // the wired handler itself ran on each click
}

}  // namespace
