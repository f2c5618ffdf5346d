/*
 * Turns finger changes queued from any thread into one report per finger and frame. The queueing
 * calls feed a locked queue; Sample drains it into the list of fingers on the screen, derives each
 * finger's phase from that list, then passes the results to the current EventSystem and the
 * listeners. All of it lives in a single TouchState, which Reset returns to its starting
 * condition. The whole frame is worked out before the first listener is called, so fingers() is
 * already filled by then.
 */
#include "platform/engine/Fingers.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/EventSystem.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {
enum class Change {
    Down,
    Move,
    Up
};

struct Queued {
    Change change;
    int id;
    Vector2 position;
};

// One touch from landing to lifting. An id can have two entries at once: if finger 1, already
// reported, lifts and lands again between two samples, the lifted entry yields an Up and the new
// one a Down.
struct OnScreen {
    int id;
    Vector2 position;  // the latest queued
    Vector2 reported;  // at the last report
    Vector2 start;
    bool reportedDown = false;
    bool lifted = false;
    bool ignored = false;  // touched while multi-touch was off and another finger was down
    bool reportedUp = false;
};

// queueMutex covers `queued` alone; the other members are used without a lock and so belong to the
// main thread.
struct TouchState {
    std::mutex queueMutex;
    std::vector<Queued> queued;
    std::vector<OnScreen> onScreen;  // in the order they went down
    std::vector<Finger> frame;
    Event<const Finger&> down, update, up;
    bool multiTouch = true;
};

TouchState& State() {
    static TouchState s;
    return s;
}

void Queue(Change change, int id, Vector2 position) {
    // Checked before queueing, so a NaN or infinite coordinate never reaches the listeners or the
    // UI.
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        Log::Error(fmt::format("A touch change of finger {} at a position that is not finite is ignored", id));
        return;
    }
    auto& s = State();
    std::lock_guard lock(s.queueMutex);
    s.queued.push_back({change, id, position});
}

void Raise(const Event<const Finger&>& event, const Finger& finger) {
    // Walks a copy, since a listener may subscribe, unsubscribe or reset and so change the list
    // under the loop.
    for (const auto& listener : std::vector(event.listeners())) {
        try {
            listener(finger);
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        } catch (...) {
            Log::Exception("unknown exception in a finger listener");
        }
    }
}
}  // namespace

bool Finger::IsOverUi() const { return TouchInput::IsScreenPointOverUi(screenPosition); }

Event<const Finger&>& TouchInput::fingerDown() { return State().down; }
Event<const Finger&>& TouchInput::fingerUpdate() { return State().update; }
Event<const Finger&>& TouchInput::fingerUp() { return State().up; }
// Refers to the vector that Sample rebuilds; copy it to keep a frame's fingers.
const std::vector<Finger>& TouchInput::fingers() { return State().frame; }
bool TouchInput::multiTouchEnabled() { return State().multiTouch; }
void TouchInput::multiTouchEnabled(bool enabled) { State().multiTouch = enabled; }

bool TouchInput::IsScreenPointOverUi(Vector2 screenPoint) {
    const EventSystem* events = EventSystem::current();
    return events && events->IsPointerOverGameObject(screenPoint);
}

void TouchInput::QueueDown(int fingerId, Vector2 screenPosition) { Queue(Change::Down, fingerId, screenPosition); }
void TouchInput::QueueMove(int fingerId, Vector2 screenPosition) { Queue(Change::Move, fingerId, screenPosition); }
void TouchInput::QueueUp(int fingerId, Vector2 screenPosition) { Queue(Change::Up, fingerId, screenPosition); }

void TouchInput::Sample() {
    auto& s = State();
    std::vector<Queued> changes;
    {
        std::lock_guard lock(s.queueMutex);
        // Swapping keeps the lock short. Changes queued by a listener land in the emptied queue
        // and wait for the next Sample.
        changes.swap(s.queued);
    }
    for (const Queued& q : changes) {
        const auto it = std::find_if(s.onScreen.begin(), s.onScreen.end(),
                                     [&](const OnScreen& f) { return f.id == q.id && !f.lifted; });
        switch (q.change) {
            case Change::Down:
                if (it != s.onScreen.end()) break;
                s.onScreen.push_back({q.id, q.position, q.position, q.position});
                // Judged once, on landing, by the setting in force at this Sample, not when the
                // touch was queued. Ignored fingers do not block others, and turning multi-touch
                // on later does not revive them.
                s.onScreen.back().ignored = !s.multiTouch && std::any_of(s.onScreen.begin(), s.onScreen.end() - 1,
                                                                         [](const OnScreen& f) { return !f.ignored; });
                break;
            case Change::Move:
                if (it != s.onScreen.end()) it->position = q.position;
                break;
            case Change::Up:
                if (it != s.onScreen.end()) {
                    it->position = q.position;
                    it->lifted = true;
                }
                break;
        }
    }

    s.frame.clear();
    for (OnScreen& f : s.onScreen) {
        if (f.ignored) continue;
        Finger finger{f.id, f.position, f.reported, f.start, FingerPhase::Update};
        // Tested before `lifted`, so the first report is a Down even for a finger already gone;
        // reportedUp stays false and keeps the entry for its Up.
        if (!f.reportedDown) {
            finger.phase = FingerPhase::Down;
            f.reportedDown = true;
        } else if (f.lifted) {
            finger.phase = FingerPhase::Up;
            f.reportedUp = true;
        }
        // Comes after `finger` took the old value. Landing at x 10 and moving to 30 before the
        // sample gives a Down with last 10 and current 30; the next report has last 30.
        f.reported = f.position;
        s.frame.push_back(finger);
    }
    // A finger that went up is gone; one that touched and lifted in this frame goes up next frame.
    std::erase_if(s.onScreen, [](const OnScreen& f) { return f.reportedUp || (f.lifted && f.ignored); });

    const std::vector<Finger> events = s.frame;  // listeners may queue more or reset
    for (const Finger& finger : events) {
        // Fetched anew for each finger, because a listener may have changed the current system.
        if (EventSystem* ui = EventSystem::current()) {
            try {
                switch (finger.phase) {
                    case FingerPhase::Down:
                        ui->PointerDown(finger.id, finger.screenPosition);
                        break;
                    case FingerPhase::Update:
                        ui->PointerMove(finger.id, finger.screenPosition);
                        break;
                    case FingerPhase::Up:
                        ui->PointerUp(finger.id, finger.screenPosition);
                        break;
                }
            } catch (const std::exception& e) {
                Log::Exception(e.what());
            }
        }
        switch (finger.phase) {
            case FingerPhase::Down:
                Raise(s.down, finger);
                break;
            case FingerPhase::Update:
                Raise(s.update, finger);
                break;
            case FingerPhase::Up:
                Raise(s.up, finger);
                break;
        }
    }
}

void TouchInput::Reset() {
    auto& s = State();
    {
        std::lock_guard lock(s.queueMutex);
        s.queued.clear();
    }
    s.onScreen.clear();
    s.frame.clear();
    s.down.Clear();
    s.update.Clear();
    s.up.Clear();
    s.multiTouch = true;
}

}  // namespace engine
