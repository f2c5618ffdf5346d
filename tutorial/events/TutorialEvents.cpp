/*
 * Matches tutorial payloads and delivers events to listeners through one shared state. A dispatch
 * copies the id's listeners into a scratch list for its nesting depth and walks it from the back,
 * then does the same with the any-event listeners. Before each call it looks the callback up in
 * the live list, which lets listeners add, remove or send while they run.
 */
#include "tutorial/events/TutorialEvents.h"

#include <algorithm>

#include "platform/engine/ResetRegistry.h"

bool EmptyTutorialEventData::DataEqual(const TutorialEventData& other) const {
    return dynamic_cast<const EmptyTutorialEventData*>(&other) != nullptr;
}

bool PopupOpenedTutorialEventData::DataEqual(const TutorialEventData& other) const {
    const auto* opened = dynamic_cast<const PopupOpenedTutorialEventData*>(&other);
    // Only this side's empty id is a wildcard: a node for "shop_popup" does not match a sent popup
    // with an empty id.
    return opened != nullptr && (popupId.empty() || popupId == opened->popupId);
}

bool NextButtonClickedTutorialEventData::DataEqual(const TutorialEventData& other) const {
    const auto* clicked = dynamic_cast<const NextButtonClickedTutorialEventData*>(&other);
    return clicked != nullptr && (id.empty() || id == clicked->id);
}

std::string TutorialEvents::PayloadKind(const std::string& id) {
    if (id == PopupOpened.id) return "popup";
    if (id == NextButtonClicked.id) return "next";
    // A new event with an empty payload must be added to this list too, or its id comes back as
    // unknown.
    for (const auto* e :
         {&GameStarted, &FirstHit, &FiveEnemyGroup, &SlamUsed, &LeapUsed, &HeroGetDamage, &HealthUpgradeUsed,
          &StrengthUpgradeUsed, &MaxHealthUpgradeUsed, &LeapUnlocked, &BossStrengthShowed, &BossMaxHealthShowed})
        if (e->id == id) return "empty";
    return {};
}

TutorialEventDispatcher::State& TutorialEventDispatcher::state() {
    // Never destroyed: listeners held by services that go at exit may still remove themselves.
    static State& s = *new State();
    // Runs once, on the first use of the state. The reset leaves the depth and the scratch lists
    // alone, so a dispatch in progress keeps its snapshots.
    static const bool registered = [] {
        engine::ResetRegistry::Register("TutorialEventDispatcher.listeners", [] {
            s.eventBinderMap.clear();
            s.eventAnyBinderList.clear();
        });
        return true;
    }();
    (void)registered;
    return s;
}

namespace {
// Counts the nesting of dispatches, also when a listener throws.
struct DepthScope {
    explicit DepthScope(int& depth) : depth_(depth) { ++depth_; }
    ~DepthScope() { --depth_; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;
    int& depth_;
};
}  // namespace

void TutorialEventDispatcher::DispatchEvent(const std::string& type, const TutorialEventData& payload) {
    State& s = state();
    // Taken before the scope raises the depth: the outermost dispatch uses slot 0, one sent from
    // its listener slot 1, so neither overwrites the other's snapshot.
    const auto d = static_cast<std::size_t>(s.depth);
    DepthScope scope(s.depth);
    if (s.buffer.size() <= d) s.buffer.resize(d + 1);
    if (s.actionBuffer.size() <= d) s.actionBuffer.resize(d + 1);

    // The snapshots are reached by index: a nested dispatch may grow the outer lists, which moves
    // the snapshots but not their entries.
    if (!type.empty()) {
        if (auto it = s.eventBinderMap.find(type); it != s.eventBinderMap.end()) {
            // A listener that throws skips the clearing at the end, so old entries may still be
            // here.
            s.buffer[d].clear();
            s.buffer[d].insert(s.buffer[d].end(), it->second.begin(), it->second.end());
            for (std::size_t i = s.buffer[d].size(); i-- > 0;) {
                const EventListenerData& entry = s.buffer[d][i];
                auto live = s.eventBinderMap.find(type);
                // Looked up afresh for each entry, since a reset run by a listener empties the
                // map. Removing the last listener leaves an empty list instead.
                if (live == s.eventBinderMap.end()) break;
                const auto& list = live->second;
                const bool present = std::any_of(list.begin(), list.end(), [&](const EventListenerData& l) {
                    return l.DispatchCallback == entry.DispatchCallback;
                });
                if (present && entry.DispatchCallback) entry.DispatchCallback(entry.EventType, payload);
            }
            s.buffer[d].clear();
        }
    }

    s.actionBuffer[d].clear();
    // Held while the listeners run; being recursive, it lets them add, remove or send on the same
    // thread.
    std::lock_guard lock(s.anyLock);
    // Copied only after the per-id listeners have run, so an any-event listener that one of them
    // adds already receives this event.
    s.actionBuffer[d].insert(s.actionBuffer[d].end(), s.eventAnyBinderList.begin(), s.eventAnyBinderList.end());
    for (std::size_t i = s.actionBuffer[d].size(); i-- > 0;) {
        const EventDispatchAction& action = s.actionBuffer[d][i];
        const auto& list = s.eventAnyBinderList;
        if (std::find(list.begin(), list.end(), action) != list.end()) action(type, payload);
    }
    s.actionBuffer[d].clear();
}

void TutorialEventDispatcher::AddEventListener(const std::string& type, EventDispatchAction callback) {
    if (!callback || type.empty()) return;
    state().eventBinderMap[type].push_back({type, std::move(callback)});
}

void TutorialEventDispatcher::RemoveEventListener(const std::string& type, const EventDispatchAction& callback) {
    if (!callback || type.empty()) return;
    State& s = state();
    std::lock_guard lock(s.mapLock);
    auto it = s.eventBinderMap.find(type);
    if (it == s.eventBinderMap.end()) return;
    auto& list = it->second;
    auto found = std::find_if(list.begin(), list.end(),
                              [&](const EventListenerData& l) { return l.DispatchCallback == callback; });
    // One entry goes per call, the oldest equal one; a callback added twice needs two removals.
    if (found != list.end()) list.erase(found);
}

void TutorialEventDispatcher::AddAnyEventListener(EventDispatchAction callback) {
    if (!callback) return;
    State& s = state();
    std::lock_guard lock(s.anyLock);
    s.eventAnyBinderList.push_back(std::move(callback));
}

void TutorialEventDispatcher::RemoveAnyEventListener(const EventDispatchAction& callback) {
    if (!callback) return;
    State& s = state();
    std::lock_guard lock(s.anyLock);
    auto& list = s.eventAnyBinderList;
    auto it = std::find(list.begin(), list.end(), callback);
    if (it != list.end()) list.erase(it);
}
