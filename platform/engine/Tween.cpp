/*
 * Runs every tween through one engine module that owns the entries and steps them once per frame.
 * The Tween functions wrap a getter and a setter into an Entry, which waits in the pending list
 * until the next OnFrame moves it to the running one. Advance then takes an entry through delay,
 * capture, eased values and completion. Stopping only sets a dead flag, and OnFrame removes
 * flagged entries after its loop. A TweenSequence is built from these value tweens plus one silent
 * tween that times its end.
 */
#include "platform/engine/Tween.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {

// The running tweens of one engine, stepped in the early-frame phase after the canvases.
class TweenModule : public EngineModule {
public:
    static constexpr EnginePhase PHASE = EnginePhase::EarlyFrame;
    static constexpr int RANK = 500;

    struct Entry {
        uint64_t id = 0;
        // Compared by address only and never followed; `target` is what tells whether the object
        // still exists.
        const Object* key = nullptr;
        ObjectRef<Object> target;
        float duration = 0.0f;
        TweenOptions options;
        // Takes the start value from the target, and sets the value at an eased fraction.
        std::function<void()> capture;
        std::function<void(float)> apply;
        float elapsed = 0.0f;
        bool started = false;
        bool dead = false;
    };

    TweenHandle Add(Entry entry) {
        entry.id = ++nextId_;
        const TweenHandle handle{entry.id};
        // Each entry has its own allocation, so the pointers from Find and the reference held by
        // Advance stay good while the vectors grow.
        pending_.push_back(std::make_unique<Entry>(std::move(entry)));
        return handle;
    }

    void OnFrame() override {
        // Taken in before the loop, so a tween added since the last frame gets its first step now,
        // while one added by a callback below waits for the next frame.
        for (auto& e : pending_) entries_.push_back(std::move(e));
        pending_.clear();
        const float dt = Time::deltaTime();
        // Callbacks may add tweens (held in pending_) or kill any (marked dead).
        for (size_t i = 0; i < entries_.size(); ++i) Advance(*entries_[i], dt);
        // Removal waits until the loop is over, since a callback that kills tweens must not shift
        // the entries being walked.
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead; });
    }

    // Covers pending entries too, so a tween can be stopped before its first step. Entries already
    // dead are not counted again.
    int Kill(const Object& key) {
        int killed = 0;
        for (auto* list : {&entries_, &pending_})
            for (auto& e : *list)
                if (!e->dead && e->key == &key) {
                    e->dead = true;
                    ++killed;
                }
        return killed;
    }

    Entry* Find(uint64_t id) {
        for (auto* list : {&entries_, &pending_})
            for (auto& e : *list)
                if (!e->dead && e->id == id) return e.get();
        return nullptr;
    }

    bool IsTweening(const Object& key) const {
        for (const auto* list : {&entries_, &pending_})
            for (const auto& e : *list)
                if (!e->dead && e->key == &key) return true;
        return false;
    }

    int Count() const {
        int n = 0;
        for (const auto* list : {&entries_, &pending_})
            for (const auto& e : *list) n += e->dead ? 0 : 1;
        return n;
    }

private:
    // An exception from a user callback is logged here, so the remaining tweens still get their
    // step this frame.
    static void Guarded(const std::function<void()>& f) {
        if (!f) return;
        try {
            f();
        } catch (const std::exception& ex) {
            Log::Exception(ex.what());
        }
    }

    static void Advance(Entry& e, float dt) {
        if (e.dead) return;
        if (!e.target) {
            e.dead = true;
            return;
        }
        // Elapsed time counts the delay first. With a delay of 0.5 and frames of 0.2, the tween
        // starts on the third frame at 0.6, and the 0.1 left over counts toward its duration.
        e.elapsed += dt;
        if (!e.started) {
            if (e.elapsed < e.options.delay) return;
            e.started = true;
            e.elapsed -= e.options.delay;
            // Captured before onStart runs, so a move made in onStart does not alter the start
            // value.
            e.capture();
            Guarded(e.options.onStart);
            // onStart may have killed this tween or destroyed its target, and apply would then
            // reach through a raw pointer to it.
            if (e.dead || !e.target) {
                e.dead = true;
                return;
            }
        }
        // A duration of zero always lands here, which keeps the division below from having a zero
        // divisor.
        if (e.elapsed >= e.duration) {
            e.apply(1.0f);
            // Marked before onComplete, so a callback that asks IsTweening or Count no longer sees
            // this tween, and one that starts a new tween on the same target can do so freely.
            e.dead = true;
            Guarded(e.options.onComplete);
            return;
        }
        const float t = e.elapsed / e.duration;
        e.apply(e.options.ease ? e.options.ease(t) : t);
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> pending_;
    uint64_t nextId_ = 0;
};

TweenModule& Module() { return Engine::Current().module<TweenModule>(); }

template <class V, class Get, class Set>
TweenHandle Make(const Object& key, ObjectRef<Object> target, V to, float duration, TweenOptions options, Get get,
                 Set set) {
    TweenModule::Entry e;
    e.key = &key;
    e.target = std::move(target);
    e.duration = std::max(duration, 0.0f);
    e.options = std::move(options);
    // Shared by the two closures: capture writes the start value and apply reads it on later
    // steps.
    auto from = std::make_shared<V>();
    e.capture = [from, get] { *from = get(); };
    // From 10 to 20, a fraction of 0.25 sets 12.5. A fraction of 1 or more gives `to` itself, free
    // of rounding, so an ease that rises above 1 is held at the end value here.
    e.apply = [from, to, set](float f) { set(f >= 1.0f ? to : *from + (to - *from) * f); };
    return Module().Add(std::move(e));
}

}  // namespace

TweenHandle Tween::LocalMove(SceneObject& target, Vector3 to, float duration, TweenOptions options) {
    // The closures keep this raw pointer; Advance tests the entry's ObjectRef before it calls
    // them.
    SceneObject* o = &target;
    return Make(
        target, ObjectRef<Object>(o), to, duration, std::move(options), [o] { return o->transform().localPosition(); },
        [o](Vector3 v) { o->transform().localPosition(v); });
}

TweenHandle Tween::LocalScale(SceneObject& target, Vector3 to, float duration, TweenOptions options) {
    SceneObject* o = &target;
    return Make(
        target, ObjectRef<Object>(o), to, duration, std::move(options), [o] { return o->transform().localScale(); },
        [o](Vector3 v) { o->transform().localScale(v); });
}

TweenHandle Tween::AnchorPos(SceneObject& target, Vector2 to, float duration, TweenOptions options) {
    SceneObject* o = &target;
    // Makes the rect at once, even if the tween has a long delay.
    RectTransform::Ensure(target);
    return Make(
        target, ObjectRef<Object>(o), to, duration, std::move(options),
        [o] { return RectTransform::Ensure(*o).anchoredPosition(); },
        [o](Vector2 v) { RectTransform::Ensure(*o).anchoredPosition(v); });
}

TweenHandle Tween::Fade(CanvasGroup& target, float to, float duration, TweenOptions options) {
    CanvasGroup* g = &target;
    return Make(
        target, ObjectRef<Object>(g), to, duration, std::move(options), [g] { return g->alpha; },
        [g](float v) { g->alpha = v; });
}

TweenHandle Tween::Value(const Object& owner, float from, float to, float duration, std::function<void(float)> set,
                         TweenOptions options) {
    TweenModule::Entry e;
    e.key = &owner;
    e.target = ObjectRef<Object>(const_cast<Object*>(&owner));
    e.duration = std::max(duration, 0.0f);
    e.options = std::move(options);
    // Advance calls capture without testing it, and an empty std::function would throw, so a
    // do-nothing one is given.
    e.capture = [] {};
    // No snap at 1 before the end: an ease that overshoots passes beyond `to` and comes back.
    e.apply = [from, to, set = std::move(set)](float f) {
        if (set) set(from + (to - from) * f);
    };
    return Module().Add(std::move(e));
}

void TweenSequence::Insert(float at, float from, float to, float duration, TweenEase ease,
                           std::function<void(float)> set) {
    at = std::max(at, 0.0f);
    duration = std::max(duration, 0.0f);
    parts_.push_back({at, from, to, duration, std::move(ease), std::move(set)});
    // Overlapping parts do not add up: a part at 0.5 lasting 1 gives 1.5, and another at 0 lasting
    // 1 leaves it there.
    duration_ = std::max(duration_, at + duration);
}

void TweenSequence::Play() {
    // Stops the previous run first, so playing again restarts the sequence instead of running it
    // twice. The parts are copied into the tweens and remain for the next Play.
    Kill();
    for (const Part& part : parts_) {
        TweenOptions options;
        options.delay = part.at;
        options.ease = part.ease;
        running_.push_back(Tween::Value(*owner_, part.from, part.to, part.duration, part.set, std::move(options)));
    }
    TweenOptions end;
    end.onComplete = onComplete_;
    // Sets nothing and only measures the whole length, trailing intervals included. It is added
    // after the parts, so within a frame it is stepped after them.
    end_ = Tween::Value(*owner_, 0.0f, 1.0f, duration_, nullptr, std::move(end));
}

void TweenSequence::Kill() {
    for (TweenHandle h : running_) Tween::Kill(h);
    running_.clear();
    Tween::Kill(end_);
    // An empty handle makes IsPlaying false and a second Kill harmless.
    end_ = {};
}

bool TweenSequence::IsPlaying() const { return end_ && Tween::IsRunning(end_); }

int Tween::Kill(const Object& target) {
    Engine* engine = Engine::current();
    return engine ? engine->module<TweenModule>().Kill(target) : 0;
}

void Tween::Kill(TweenHandle handle) {
    Engine* engine = Engine::current();
    if (!engine || !handle) return;
    // Ids are not reused and Find skips dead entries, so a handle to a finished tween changes
    // nothing.
    if (auto* e = engine->module<TweenModule>().Find(handle.id)) e->dead = true;
}

bool Tween::IsTweening(const Object& target) {
    Engine* engine = Engine::current();
    return engine && engine->module<TweenModule>().IsTweening(target);
}

bool Tween::IsRunning(TweenHandle handle) {
    Engine* engine = Engine::current();
    return engine && handle && engine->module<TweenModule>().Find(handle.id) != nullptr;
}

int Tween::Count() {
    Engine* engine = Engine::current();
    return engine ? engine->module<TweenModule>().Count() : 0;
}

}  // namespace engine
