// Fingers as the frame reports them (one event per finger per frame, multi-touch off, the UI under
// a finger), the world camera, and the online services' start.
#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/EngineErrors.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Fingers.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Input.h"
#include "platform/engine/OnlineServices.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/UiControls.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

using engine::Camera;
using engine::Finger;
using engine::FingerPhase;
using engine::LogLevel;
using engine::OnlineServices;
using engine::OnlineServicesState;
using engine::TouchInput;
using engine::Vector2;
using engine::Vector3;
using engine::testing::HeadlessEngine;

// Records every finger event as "<phase> <id> <x>,<y> from <x>,<y>".
struct FingerLog {
    // Grows until Take empties it, so events of several frames pile up if a test steps more than
    // once between checks.
    std::vector<std::string> lines;

    FingerLog() {
        // The listeners are keyed by this object's address and capture it, so a log must stay
        // where it was constructed for as long as events can reach it.
        TouchInput::fingerDown().Add({this, [this](const Finger& f) { Record("down", f); }});
        TouchInput::fingerUpdate().Add({this, [this](const Finger& f) { Record("update", f); }});
        TouchInput::fingerUp().Add({this, [this](const Finger& f) { Record("up", f); }});
    }
    // The coordinates are floats, but fmt prints whole values without decimals, which is why the
    // expected lines read "10,10".
    void Record(const char* phase, const Finger& f) {
        lines.push_back(fmt::format("{} {} {},{} from {},{}", phase, f.id, f.screenPosition.x, f.screenPosition.y,
                                    f.lastScreenPosition.x, f.lastScreenPosition.y));
    }
    // The exchange hands over the lines and leaves an empty list, so each check sees just what
    // came since the one before.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

using Lines = std::vector<std::string>;

TEST(TouchInputTest, EachFingerOnTheScreenGetsOneEventPerFrameInTheOrderTheyTouched) {
    HeadlessEngine h;
    FingerLog log;
    struct FrameCase {
        // A function and not a list of touches, because the touches must be queued right before
        // their own frame is stepped, not when the table is built.
        std::function<void()> queue;
        Lines expected;
    };
    const FrameCase frames[] = {
        {[&] {
             h.TouchDown({10, 10});
         },
         {"down 0 10,10 from 10,10"}},
        {[&] {
             // The "from" part is the position reported in the previous frame, so the expected
             // line says 10,10 and the stop at 20,10 leaves no trace.
             h.TouchMove({20, 10});
             h.TouchMove({30, 10});  // the last move of the frame counts
             h.TouchDown({100, 100}, 7);
         },
         {"update 0 30,10 from 10,10", "down 7 100,100 from 100,100"}},
        {[] {}, {"update 0 30,10 from 30,10", "update 7 100,100 from 100,100"}},  // still, still reported
        {[&] {
             h.TouchUp({35, 12});
             h.TouchMove({90, 90}, 7);
             // Finger 3 gets only its down in this frame, already at the lifted position 2,2 and
             // coming from 1,1. Its up follows in the next frame, which keeps to one event per
             // finger per frame.
             h.TouchDown({1, 1}, 3);
             h.TouchUp({2, 2}, 3);  // touched and lifted within the frame
             h.TouchMove({5, 5}, 4);  // a finger that is not on the screen
         },
         {"up 0 35,12 from 30,10", "update 7 90,90 from 100,100", "down 3 2,2 from 1,1"}},
        {[&] {
             // Lifting took finger 0 out of the order, so touching again puts it last, behind 7
             // and 3.
             h.TouchDown({50, 50});  // finger 0 again, now after 7
             h.TouchDown({60, 60}, 7);  // already down: ignored
         },
         {"update 7 90,90 from 90,90", "up 3 2,2 from 2,2", "down 0 50,50 from 50,50"}},
    };
    int frame = 0;
    for (const FrameCase& f : frames) {
        f.queue();
        h.Step();
        EXPECT_EQ(log.Take(), f.expected) << "frame " << frame;
        ++frame;
    }
    // The list is in touch order: 7, 3, 0. Finger 3 still counts because its up was reported in
    // this frame.
    ASSERT_EQ(TouchInput::fingers().size(), 3u);  // the events of the last frame, for polling
    EXPECT_EQ(TouchInput::fingers()[2].phase, FingerPhase::Down);
    // Entry 0 is finger 7. It has moved to 90,90, but its start stays where it first touched.
    EXPECT_EQ(TouchInput::fingers()[0].startScreenPosition, Vector2(100, 100));
}

TEST(TouchInputTest, WithMultiTouchOffOnlyTheFirstFingerIsSeenUntilTheOthersLift) {
    HeadlessEngine h;
    FingerLog log;
    TouchInput::multiTouchEnabled(false);
    h.TouchDown({10, 10}, 1);
    h.TouchDown({20, 20}, 2);
    h.Step();
    EXPECT_EQ(log.Take(), Lines{"down 1 10,10 from 10,10"});
    // When the seen finger lifts, finger 2 does not take its place: its move in the same frame is
    // not reported.
    h.TouchUp({10, 10}, 1);
    h.TouchMove({25, 25}, 2);
    h.Step();
    EXPECT_EQ(log.Take(), Lines{"up 1 10,10 from 10,10"});
    h.TouchDown({30, 30}, 3);  // finger 2 is still down, though never seen
    h.Step();
    // Finger 3 is seen because the reported finger has lifted. The hidden finger 2 does not block
    // it.
    EXPECT_EQ(log.Take(), Lines{"down 3 30,30 from 30,30"});
    h.TouchUp({0, 0}, 2);
    h.TouchUp({30, 30}, 3);
    h.Step();
    // Having lifted, finger 2 counts as a new touch and is seen now. Its hidden lift left no line,
    // so the two frames together give only the up of 3 and the down of 2.
    h.TouchDown({40, 40}, 2);
    h.Step();
    EXPECT_EQ(log.Take(), (Lines{"up 3 30,30 from 30,30", "down 2 40,40 from 40,40"}));
}

TEST(TouchInputTest, FingersPressTheUiAndKnowWhetherTheyAreOverIt) {
    HeadlessEngine h;
    h.CreateObject("EventSystem")->AddBehaviour<engine::EventSystem>();
    auto* canvas = h.CreateObject("Canvas");
    canvas->AddBehaviour<engine::Canvas>();
    auto* buttonObject = h.CreateObject("Button", canvas);
    auto& rect = engine::RectTransform::Ensure(*buttonObject);
    rect.sizeDelta({200, 200});  // centred: x 440..640, y 860..1060
    buttonObject->AddBehaviour<engine::Image>();
    int clicks = 0;
    buttonObject->AddBehaviour<engine::Button>()->onClick.AddListener([&] { ++clicks; });

    h.Step();
    std::vector<bool> over;
    // IsOverUi is asked inside the listener, while the down event is being delivered. The first
    // finger is at the centre of the button, the second far outside it.
    TouchInput::fingerDown().Add({&over, [&](const Finger& f) { over.push_back(f.IsOverUi()); }});
    h.TouchDown({540, 960});
    h.TouchDown({100, 100}, 1);
    h.Step();
    EXPECT_EQ(over, (std::vector<bool>{true, false}));
    // Pressing alone is no click. It comes with the release, and the move to 600,1000 in between
    // does not cancel it because that point is still inside the button.
    EXPECT_EQ(clicks, 0);
    h.TouchMove({600, 1000});
    h.Step();
    h.TouchUp({600, 1000});
    h.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(TouchInput::IsScreenPointOverUi({450, 870}));
    // The button's left edge is at x 440, so 450 is inside and 430 is outside at the same height.
    EXPECT_FALSE(TouchInput::IsScreenPointOverUi({430, 870}));
}

TEST(TouchInputTest, AThrowingListenerIsLoggedAndBadPositionsAreRefused) {
    HeadlessEngine h;
    // Added before the FingerLog, so the line recorded below shows that a listener that throws
    // does not keep later ones from getting the event.
    TouchInput::fingerDown().Add({&h, [](const Finger&) { throw std::runtime_error("listener broke"); }});
    FingerLog log;
    h.TouchDown({1, 2});
    // One coordinate that is not a number is enough to refuse the whole touch: finger 1 gives an
    // error and no event.
    h.TouchDown({std::nanf(""), 2}, 1);
    h.Step();
    EXPECT_EQ(log.Take(), Lines{"down 0 1,2 from 1,2"});
    EXPECT_TRUE(h.log().Contains(LogLevel::Exception, "listener broke"));
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "finger 1 at a position that is not finite"));

    h.Restart();  // a new engine starts with no finger and no listener
    h.Step();
    EXPECT_TRUE(TouchInput::fingers().empty());
    EXPECT_TRUE(TouchInput::fingerDown().Empty());
}

TEST(CameraTest, TheMainCameraIsTheFirstEnabledTaggedOneAndConvertsBothWays) {
    HeadlessEngine h;
    EXPECT_EQ(Camera::main(), nullptr);
    auto* ui = h.CreateObject("UICamera")->AddBehaviour<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);  // untagged
    auto* first = h.CreateObject("Main Camera");
    first->tag(Camera::MAIN_CAMERA_TAG);
    auto* world = first->AddBehaviour<Camera>();
    auto* spare = h.CreateObject("Spare");
    spare->tag(Camera::MAIN_CAMERA_TAG);
    auto* other = spare->AddBehaviour<Camera>();
    // Both tagged cameras are enabled, and the one enabled first wins.
    EXPECT_EQ(Camera::main(), world);
    first->SetActive(false);
    EXPECT_EQ(Camera::main(), other);
    first->SetActive(true);  // enabled again: now after the spare
    EXPECT_EQ(Camera::main(), other);
    engine::Destroy(spare);
    // The main camera is checked only after a frame has passed since Destroy.
    h.Step();
    EXPECT_EQ(Camera::main(), world);
    EXPECT_NE(ui, world);

    // Size 5 on a 1080 x 1920 screen, standing at (3, 4, -10): 10 units high, 5.625 wide.
    engine::Screen::SetResolution(1080, 1920);
    world->orthographicSize = 5.0f;
    world->transform().position({3, 4, -10});
    // This is the lower right corner of the view. Half the height is 5 and half the width is 5 *
    // 1080 / 1920 = 2.8125, so the point maps to x 1080 and y 0. The screen z is the distance from
    // the camera: 0 - (-10) = 10.
    const Vector3 screen = world->WorldToScreenPoint({3 + 2.8125f, 4 - 5, 0});
    EXPECT_NEAR(screen.x, 1080.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 0.0f, 1e-3f);
    EXPECT_NEAR(screen.z, 10.0f, 1e-4f);
    // The z passed in is again the distance from the camera, so 10 leads back to world z 0, with x
    // 3 + 2.8125 = 5.8125 and y 4 - 5 = -1.
    const Vector3 back = Camera::main()->ScreenToWorldPoint({1080, 0, 10});
    EXPECT_NEAR(back.x, 5.8125f, 1e-4f);
    EXPECT_NEAR(back.y, -1.0f, 1e-4f);
    EXPECT_NEAR(back.z, 0.0f, 1e-4f);
    // A point straight ahead of the camera is the middle of the viewport, 0.5 on both axes.
    const Vector3 viewport = world->WorldToViewportPoint({3, 4, 0});
    EXPECT_NEAR(viewport.x, 0.5f, 1e-6f);
    EXPECT_NEAR(viewport.y, 0.5f, 1e-6f);
}

TEST(OnlineServicesTest, StartsAfterItsFramesOrAtOnceAndReportsAFailure) {
    HeadlessEngine h;
    std::vector<std::string> events;
    // Makes a callback that notes its name and the frame it ran in. The name is captured by value
    // because the inner function outlives the call that made it.
    auto record = [&](const char* name) {
        return [&events, name](std::exception_ptr error) {
            std::string line = fmt::format("{} frame {}", name, engine::Time::frameCount());
            try {
                // A null error means success and adds nothing to the line. An exception of another
                // type than the one caught here would leave the callback.
                if (error) std::rethrow_exception(error);
            } catch (const engine::OnlineServicesException& e) {
                line += std::string(" failed: ") + e.what();
            }
            events.push_back(line);
        };
    };

    EXPECT_EQ(OnlineServices::state(), OnlineServicesState::Uninitialized);
    OnlineServices::initializationFrames(2);
    OnlineServices::Initialize(record("first"));
    EXPECT_EQ(OnlineServices::state(), OnlineServicesState::Initializing);
    h.Step();
    OnlineServices::Initialize(record("second"));  // waits with the first
    EXPECT_TRUE(events.empty());
    h.Step();
    EXPECT_EQ(OnlineServices::state(), OnlineServicesState::Initialized);
    // The second request came one frame later, yet both finish in frame 2: it joins the running
    // wait and does not start its own.
    EXPECT_EQ(events, (std::vector<std::string>{"first frame 2", "second frame 2"}));
    OnlineServices::Initialize(record("late"));  // already up: at once
    EXPECT_EQ(events.back(), "late frame 2");

    h.Restart();  // a relaunch starts from the beginning; the settings stay
    EXPECT_EQ(OnlineServices::state(), OnlineServicesState::Uninitialized);
    EXPECT_EQ(OnlineServices::initializationFrames(), 2);
    events.clear();
    OnlineServices::initializationFrames(0);
    OnlineServices::SetInitializationFailure("no network");
    OnlineServices::Initialize(record("offline"));
    // With zero frames the callback runs inside Initialize, and the restart has set the frame
    // count back to 0.
    EXPECT_EQ(events, std::vector<std::string>{"offline frame 0 failed: no network"});
    // A failure returns the state to the start, so Initialize can be called again, as happens
    // below.
    EXPECT_EQ(OnlineServices::state(), OnlineServicesState::Uninitialized);

    OnlineServices::SetInitializationFailure("");
    OnlineServices::initializationFrames(1);
    OnlineServices::Initialize(record("pending"));
    OnlineServices::SetState(OnlineServicesState::Initialized);  // a test forcing the state drops the wait
    h.StepFrames(3);
    // The one entry is the "offline" line from before. The pending callback needed one frame and
    // did not run in three.
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(OnlineServices::state(), OnlineServicesState::Initialized);
}

// Typed text (for input fields) shows in the frame after it was queued, for that frame only, and
// pieces queued for one frame join in order.
TEST(InputTextTest, TypedTextShowsForOneFrame) {
    engine::testing::HeadlessEngine h;
    // The two escaped bytes are one accented letter in UTF-8. In the joined literal below, the
    // escape ends at "l" only because that is not a hex digit; a letter from a to f there would be
    // read as part of it.
    engine::Input::QueueText("h\xC3\xA9");
    engine::Input::QueueText("llo");
    EXPECT_EQ(engine::Input::inputString(), "");
    h.Step();
    EXPECT_EQ(engine::Input::inputString(), "h\xC3\xA9llo");
    h.Step();
    EXPECT_EQ(engine::Input::inputString(), "");
}

}  // namespace
