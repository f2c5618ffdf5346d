#pragma once
// A named place on the screen that flights start from or fly to (the gold counter, the level bar).
// The flying-object module registers every target under its root when it starts. A dynamic target
// reports each frame in which it moved, so that flights under way steer toward where it is now.
#include <string>

#include "platform/engine/Delegate.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UiEvent.h"

class FlyingObjectModule;
struct FlyingObjectEventArgs;

class FlyingObjectTarget : public engine::Behaviour {
public:
    // Stops listening to the module's arrivals (also for a target that never woke).
    ~FlyingObjectTarget() override;

    std::string id;
    // Fired when a flight aimed at this target arrives.
    engine::UiEvent<> onReached;
    bool dynamic = false;
    // Sender: the target's id.
    engine::Event<const std::string&> OnPositionChanged;

    bool IsDynamic() const { return dynamic; }

    // Registers the target with the module (replacing one of the same id) and listens to arrivals.
    void Register(FlyingObjectModule& module);
    void OnFlyingObjectReached(FlyingObjectModule* sender, const FlyingObjectEventArgs& e);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Placement {
        engine::Vector3 position;
        engine::Vector3 euler;
        engine::Vector3 scale;
        bool operator==(const Placement&) const = default;
    };
    Placement Current() const;
    engine::Delegate<void(FlyingObjectModule*, const FlyingObjectEventArgs&)> ReachedListener();

    // The module registered with (held as its behaviour base: the module's header includes this one).
    engine::ObjectRef<engine::Behaviour> module_;
    FlyingObjectModule* Module() const;
    // Where the node was when last looked at: a change of it is the frame's move.
    Placement seen_{};
};
