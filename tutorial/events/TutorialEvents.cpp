#include "tutorial/events/TutorialEvents.h"

#include <algorithm>

#include "platform/engine/ResetRegistry.h"

bool EmptyTutorialEventData::DataEqual(const TutorialEventData& other) const {
    return dynamic_cast<const EmptyTutorialEventData*>(&other) != nullptr;
}

bool NextButtonClickedTutorialEventData::DataEqual(const TutorialEventData& other) const {
    const auto* clicked = dynamic_cast<const NextButtonClickedTutorialEventData*>(&other);
    return clicked != nullptr && (id.empty() || id == clicked->id);
}

std::vector<TutorialEventDispatcher::EventDispatchAction>& TutorialEventDispatcher::AnyListeners() {
    static std::vector<EventDispatchAction> listeners;
    static const bool registered = [] {
        engine::ResetRegistry::Register("TutorialEventDispatcher.listeners", [] { listeners.clear(); });
        return true;
    }();
    (void)registered;
    return listeners;
}

void TutorialEventDispatcher::DispatchEvent(const std::string& type, const TutorialEventData& payload) {
    const std::vector<EventDispatchAction> snapshot = AnyListeners();
    for (const EventDispatchAction& action : snapshot) action(type, payload);
}

void TutorialEventDispatcher::AddAnyEventListener(EventDispatchAction callback) {
    if (!callback) return;
    AnyListeners().push_back(std::move(callback));
}

void TutorialEventDispatcher::RemoveAnyEventListener(const EventDispatchAction& callback) {
    auto& listeners = AnyListeners();
    auto it = std::find(listeners.begin(), listeners.end(), callback);
    if (it != listeners.end()) listeners.erase(it);
}
