#pragma once
// Input as the current frame sees it. Keys are named in lower case ("space", "escape", "a", "f1");
// names are compared without regard to case. The front end or a test queues key changes; the
// engine applies them when it samples input near the start of each frame, so GetKeyDown/GetKeyUp
// hold for exactly one frame. Fingers are sampled in the same step (Fingers.h). A press and release queued for the same frame give both a down and
// an up in that frame. Reads are main-thread only; queueing is safe from any thread.
#include <string>
#include <string_view>

namespace engine {

class Input {
public:
    static bool GetKey(std::string_view name);  // held
    static bool GetKeyDown(std::string_view name);  // pressed in this frame
    static bool GetKeyUp(std::string_view name);  // released in this frame
    static bool anyKey();
    static bool anyKeyDown();

    // The text typed in this frame (UTF-8), for input fields; empty when none.
    static const std::string& inputString();

    static void QueueKeyDown(std::string_view name);
    static void QueueKeyUp(std::string_view name);
    // Text typed on a keyboard (as opposed to the keys pressed), shown by inputString next frame.
    static void QueueText(std::string_view text);

    // Engine-side: applies the queued changes (start of a frame) / forgets everything.
    static void Sample();
    static void Reset();
};

}  // namespace engine
