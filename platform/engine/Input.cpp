/*
 * Keeps the keyboard state of the current frame. Queue calls append key changes and text under a
 * mutex; Sample takes them over once per frame, replays them in order against the held keys to
 * find presses and releases, and then samples the fingers. The getters read the results without a
 * lock.
 */
#include "platform/engine/Input.h"

#include "platform/engine/Fingers.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace engine {

namespace {
struct InputState {
    std::mutex queueMutex;
    std::vector<std::pair<std::string, bool>> queued;  // name, down
    std::set<std::string, std::less<>> held, down, up;
    std::string queuedText, text;
};

InputState& State() {
    static InputState s;
    return s;
}

std::string Lower(std::string_view name) {
    std::string out(name);
    // Taken as unsigned char because tolower is undefined for negative values, which bytes above
    // 127 can be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}
}  // namespace

bool Input::GetKey(std::string_view name) { return State().held.count(Lower(name)) > 0; }
bool Input::GetKeyDown(std::string_view name) { return State().down.count(Lower(name)) > 0; }
bool Input::GetKeyUp(std::string_view name) { return State().up.count(Lower(name)) > 0; }
bool Input::anyKey() { return !State().held.empty(); }
bool Input::anyKeyDown() { return !State().down.empty(); }

const std::string& Input::inputString() { return State().text; }

void Input::QueueText(std::string_view text) {
    std::lock_guard lock(State().queueMutex);
    State().queuedText += text;
}

void Input::QueueKeyDown(std::string_view name) {
    std::lock_guard lock(State().queueMutex);
    State().queued.emplace_back(Lower(name), true);
}

void Input::QueueKeyUp(std::string_view name) {
    std::lock_guard lock(State().queueMutex);
    State().queued.emplace_back(Lower(name), false);
}

void Input::Sample() {
    auto& s = State();
    std::vector<std::pair<std::string, bool>> changes;
    {
        std::lock_guard lock(s.queueMutex);
        changes.swap(s.queued);
        s.text.clear();
        // The clear must come first, or the swap would put last frame's text back in the queue.
        s.text.swap(s.queuedText);
    }
    s.down.clear();
    s.up.clear();
    for (auto& [name, pressed] : changes) {
        if (pressed) {
            // Only a key not yet held counts as pressed, so repeated downs while holding it give
            // no new one. A press and release in one batch leaves the key in `down` and `up` but
            // not in `held`.
            if (s.held.insert(name).second) s.down.insert(name);
        } else if (s.held.erase(name)) {
            s.up.insert(name);
        }
    }
    // Runs last, so finger listeners already see this frame's keys.
    TouchInput::Sample();
}

void Input::Reset() {
    auto& s = State();
    {
        std::lock_guard lock(s.queueMutex);
        s.queued.clear();
        s.queuedText.clear();
    }
    s.text.clear();
    s.held.clear();
    s.down.clear();
    s.up.clear();
    TouchInput::Reset();
}

}  // namespace engine
