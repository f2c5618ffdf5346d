/*
 * Gives the module a way to read this target's position, passes on the arrivals of flights aimed
 * at its id, and reports its own moves from LateUpdate when dynamic. Register needs id set
 * beforehand.
 */
#include "ui/flying/FlyingObjectTarget.h"

#include "ui/flying/FlyingObjectModule.h"

void FlyingObjectTarget::Register(FlyingObjectModule& module) {
    if (FlyingObjectModule* old = Module()) old->OnFlyingObjectReached.Remove(ReachedListener());
    module_ = &module;
    engine::ObjectRef<FlyingObjectTarget> self(this);
    // Holds a reference, not a bare this, since the module may outlive the target; a destroyed one
    // then reads as the zero vector.
    module.RegisterTarget(id, [self] { return self ? self->transform().position() : engine::Vector3{}; });
    module.OnFlyingObjectReached.Add(ReachedListener());
}

engine::Delegate<void(FlyingObjectModule*, const FlyingObjectEventArgs&)> FlyingObjectTarget::ReachedListener() {
    return FlyingObjectModule::FlyingObjectEvent::Listener::Bind<&FlyingObjectTarget::OnFlyingObjectReached>(this);
}

void FlyingObjectTarget::OnFlyingObjectReached(FlyingObjectModule* /*sender*/, const FlyingObjectEventArgs& e) {
    if (e.data && e.data->targetId == id) onReached.Invoke(&sceneObject());
}

FlyingObjectModule* FlyingObjectTarget::Module() const { return static_cast<FlyingObjectModule*>(module_.get()); }

// Without this start value the first LateUpdate could report a move that never happened.
void FlyingObjectTarget::Awake() { seen_ = Current(); }

void FlyingObjectTarget::LateUpdate() {
    if (!dynamic) return;
    const Placement now = Current();
    if (now == seen_) return;
    seen_ = now;
    OnPositionChanged.Invoke(id);
}

FlyingObjectTarget::~FlyingObjectTarget() {
    if (FlyingObjectModule* module = Module()) module->OnFlyingObjectReached.Remove(ReachedListener());
}

FlyingObjectTarget::Placement FlyingObjectTarget::Current() const {
    const engine::Transform& t = transform();
    return {t.position(), t.eulerAngles(), t.lossyScale()};
}
