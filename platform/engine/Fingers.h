#pragma once
// Touch input: fingers on the screen, reported once per frame each at the input step of the frame
// (Engine::Step, step 3), on the main thread.
//
// The front end or a test queues finger changes (safe from any thread): a finger goes down at a
// screen point (pixels from the bottom left), moves, and goes up. At the input step every finger
// on the screen gets exactly one event, fingers in the order they went down:
// - fingerDown in the frame it touched (lastScreenPosition is the touch point);
// - fingerUpdate in every later frame it stays, moved or not;
// - fingerUp in the frame it lifted (screenPosition is where it lifted).
// A finger that touches and lifts within one frame goes down in that frame and up in the next.
// lastScreenPosition is where the finger was at the previous report. Each event also reaches
// the current EventSystem as that pointer's down, move or up (before the listeners run), so a
// touch presses and clicks the UI. With multi-touch off, a finger that touches while another is
// on the screen is ignored until it lifts. A down for a finger already on the screen, and moves
// or ups of fingers that are not, are ignored.
#include <mutex>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

namespace engine {

enum class FingerPhase {
    Down,
    Update,
    Up
};

struct Finger {
    int id = 0;
    Vector2 screenPosition;
    Vector2 lastScreenPosition;
    // Where the finger touched.
    Vector2 startScreenPosition;
    FingerPhase phase = FingerPhase::Down;

    // Whether the finger's screen position is over the UI of the current event system (false when
    // there is none).
    bool IsOverUi() const;
};

class TouchInput {
public:
    // Listeners run at the input step; an exception escaping one is logged and the others run.
    static Event<const Finger&>& fingerDown();
    static Event<const Finger&>& fingerUpdate();
    static Event<const Finger&>& fingerUp();

    // The events of this frame, in the order they were raised.
    static const std::vector<Finger>& fingers();

    // On by default.
    static bool multiTouchEnabled();
    static void multiTouchEnabled(bool enabled);

    // Whether a screen point is over the UI of the current event system.
    static bool IsScreenPointOverUi(Vector2 screenPoint);

    static void QueueDown(int fingerId, Vector2 screenPosition);
    static void QueueMove(int fingerId, Vector2 screenPosition);
    static void QueueUp(int fingerId, Vector2 screenPosition);

    // Engine-side: applies the queued changes and raises the events (input step) / forgets every
    // finger, queued change and listener, and turns multi-touch back on.
    static void Sample();
    static void Reset();
};

}  // namespace engine
