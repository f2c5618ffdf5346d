/*
 * Turns a clip's or particle system's settings into a timed show. Show settles loop and duration,
 * then reaches Begin at once or after the delay. Begin activates the object and, unless it loops,
 * starts WaitAndComplete. That routine and Cancel both deactivate the object and raise Completed.
 */
#include "core/gameservices/VFXView.h"

#include "platform/engine/Animation.h"
#include "platform/engine/EngineErrors.h"

void VFXView::Show(int32_t newId) {
    if (!host_) throw engine::EngineMisuseException("VFXView::Show on \"" + name() + "\" without a host");
    id = newId;
    loop = false;
    float duration = 0.0f;
    // An animation hides the particles completely: a 2-second clip beside a looping particle
    // system gives duration 2 and no loop. With neither, the duration stays 0.
    if (const auto* animation = GetBehaviour<engine::Animation>()) {
        if (animation->clip().wrapMode == engine::WrapMode::Loop) {
            loop = true;
        } else {
            duration = animation->clip().length;
        }
    } else if (const auto* particles = GetBehaviour<engine::ParticleSystem>()) {
        if (particles->main().loop) {
            loop = true;
        } else if (particles->main().duration > 0.0f) {
            duration = particles->main().duration;
        }
    }
    const uint64_t token = ++showToken_;
    if (delay > 0.0f) {
        engine::ObjectRef<VFXView> self(this);
        // The delayed call is not withdrawn, only made void: if Show took token 5 and Cancel
        // raised it to 6, the callback compares 5 with 6 and does nothing.
        host_->DelayedCall(delay, [self, token, duration] {
            if (VFXView* view = self.get(); view && view->showToken_ == token) view->Begin(duration);
        });
    } else {
        Begin(duration);
    }
}

void VFXView::Begin(float duration) {
    sceneObject().SetActive(true);
    if (!loop) routine = host_->AttachRoutine(WaitAndComplete(engine::ObjectRef<VFXView>(this), duration));
}

// Static and given an ObjectRef, because the view may be destroyed during the wait.
engine::Routine VFXView::WaitAndComplete(engine::ObjectRef<VFXView> view, float duration) {
    co_await engine::WaitSeconds(duration);
    VFXView* v = view.get();
    if (!v) co_return;
    v->sceneObject().SetActive(false);
    // The handle is cleared before Completed, whose handler may pool the object for another show.
    v->routine = {};
    ++v->showToken_;
    v->Completed.Invoke(*v);
}

void VFXView::Cancel() {
    ++showToken_;
    // A looping effect attaches no routine and a delayed one has not reached Begin, so there may
    // be nothing to kill.
    if (routine.valid()) {
        if (host_) host_->KillRoutine(routine);
        routine = {};
    }
    sceneObject().SetActive(false);
    Completed.Invoke(*this);
}
