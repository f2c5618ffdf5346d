#pragma once
// An event with a list of listeners, added and removed by listener identity.
// Add appends (a listener may be added twice); Remove takes out the last occurrence and does
// nothing when the listener is absent. Invoke calls a snapshot of the list, so listeners added or
// removed during an invocation take effect with the next one.
#include <algorithm>
#include <vector>

#include "platform/engine/Delegate.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = Delegate<void(Args...)>;

    void Add(Listener listener) { listeners_.push_back(std::move(listener)); }

    void Remove(const Listener& listener) {
        auto it = std::find(listeners_.rbegin(), listeners_.rend(), listener);
        if (it != listeners_.rend()) listeners_.erase(std::next(it).base());
    }

    bool Contains(const Listener& listener) const {
        return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
    }

    void Invoke(const Args&... args) const {
        if (listeners_.empty()) return;
        const std::vector<Listener> snapshot = listeners_;
        for (const auto& l : snapshot) l(args...);
    }

    // The listeners in the order added (for handing them over to another event).
    const std::vector<Listener>& listeners() const { return listeners_; }

    void Clear() { listeners_.clear(); }
    bool Empty() const { return listeners_.empty(); }
    std::size_t Count() const { return listeners_.size(); }

    Event& operator+=(Listener l) {
        Add(std::move(l));
        return *this;
    }
    Event& operator-=(const Listener& l) {
        Remove(l);
        return *this;
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
