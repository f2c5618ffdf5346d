#pragma once
// A list of listeners with identity (engine::Delegate). Listeners added during a dispatch are
// called from the next one; listeners removed during a dispatch are not called again. A listener
// that throws does not stop the others: the first exception is rethrown when all have run, so
// every observer of a group sees every change.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/Delegate.h"

namespace ecs {

template <class... Args>
class Signal {
public:
    using Listener = engine::Delegate<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    void Add(Listener listener) { entries_.push_back(std::make_unique<Entry>(Entry{std::move(listener), true})); }

    // Adds `target->*Method` as a listener that is called directly rather than through the
    // delegate's std::function; it is the listener Listener::Bind<Method>(target) for Remove and
    // Contains. For the framework's own listeners (collectors, entity indices), which run on
    // every change.
    template <auto Method, class T>
    void AddMember(T* target) {
        auto call = [](void* t, Args... args) { (static_cast<T*>(t)->*Method)(args...); };
        entries_.push_back(std::make_unique<Entry>(Entry{Listener::template Bind<Method>(target), true, call, target}));
    }

    // Removes the first occurrence; nothing when absent.
    void Remove(const Listener& listener) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = *entries_[i];
            if (e.active && e.listener == listener) {
                if (depth_ > 0) {
                    e.active = false;
                    dirty_ = true;
                } else {
                    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
                }
                return;
            }
        }
    }

    bool Contains(const Listener& listener) const {
        for (const auto& e : entries_)
            if (e->active && e->listener == listener) return true;
        return false;
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& e : entries_) n += e->active ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

    void Invoke(Args... args) {
        if (entries_.empty()) return;
        if (entries_.size() == 1) {
            // One listener: nothing to skip or resume. The depth still counts, so that a listener
            // removing itself during its call is only marked.
            Entry* e = entries_.front().get();
            if (!e->active) return;
            ++depth_;
            struct End {
                Signal* signal;
                ~End() { signal->EndDispatch(); }
            } end{this};
            e->Call(args...);
            return;
        }
        Dispatch(args...);
    }

private:
    void Dispatch(Args... args) {
        const std::size_t n = entries_.size();
        ++depth_;
        for (std::size_t i = 0; i < n; ++i) {
            Entry* e = entries_[i].get();  // entries are heap nodes: stable while the list grows
            if (!e->active) continue;
            try {
                e->Call(args...);
            } catch (...) {
                for (std::size_t j = i + 1; j < n; ++j) {
                    Entry* rest = entries_[j].get();
                    if (!rest->active) continue;
                    try {
                        rest->Call(args...);
                    } catch (...) {  // the first exception is the one reported
                    }
                }
                EndDispatch();
                throw;
            }
        }
        EndDispatch();
    }

    void EndDispatch() {
        if (--depth_ == 0 && dirty_) {
            std::erase_if(entries_, [](const std::unique_ptr<Entry>& x) { return !x->active; });
            dirty_ = false;
        }
    }

    struct Entry {
        Listener listener;
        bool active;
        void (*direct)(void*, Args...) = nullptr;  // set by AddMember
        void* directTarget = nullptr;

        void Call(Args... args) const {
            if (direct != nullptr)
                direct(directTarget, args...);
            else
                listener(args...);
        }
    };
    std::vector<std::unique_ptr<Entry>> entries_;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace ecs
