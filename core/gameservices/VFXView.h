#pragma once
// The behaviour on the root of every visual-effect template: works out how long the effect plays
// (its animation clip, else its particle system), shows it after its delay and raises Completed
// when it has played, unless it loops. Its waits run on the application host.
#include <cstdint>
#include <memory>

#include "core/services/IHostService.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

class VFXView : public engine::Behaviour {
public:
    // Seconds to wait before the effect is shown (a template field).
    float delay = 0.0f;
    // Raised with the view when the effect has played or was cancelled.
    engine::Event<VFXView&> Completed;

    // The host that runs the delay and the end-of-effect wait; the service that plays the effect
    // hands it over before Show.
    void host(std::shared_ptr<IHostService> host) { host_ = std::move(host); }

    virtual void Show(int32_t id);
    // Stops the effect now: the end-of-effect wait (and a pending delayed start) is dropped, the
    // object made inactive and Completed raised.
    void Cancel();
    int32_t ID() const { return id; }
    bool isLoop() const { return loop; }

private:
    void Begin(float duration);
    static engine::Routine WaitAndComplete(engine::ObjectRef<VFXView> view, float duration);

    bool loop = false;
    int32_t id = 0;
    engine::RoutineHandle routine;
    std::shared_ptr<IHostService> host_;
    uint64_t showToken_ = 0;  // a delayed start goes ahead only for the show that asked for it
};
