/*
 * Collects start-up steps in a queue and drains it to analytics from an endless end-of-frame
 * routine. Waking subscribes to two static events: one adds steps, the other opens the gate for
 * sending. Steps can therefore be recorded long before the analytics service is ready, keeping the
 * time and frame of their recording.
 */
#include "startup/AppLoadFunnelEventController.h"

#include "core/services/AppServices.h"
#include "core/startupstates/StartupState.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "services/analytics/IAnalyticsService.h"

namespace {

// Returns a reference to the pointer, so waking and destruction can assign through it.
AppLoadFunnelEventController*& instance() {
    static AppLoadFunnelEventController* current = nullptr;
    return current;
}

using Initialized = engine::Event<>::Listener;
using StepRecorded = engine::Event<const std::string&>::Listener;

}  // namespace

AppLoadFunnelEventController* AppLoadFunnelEventController::Instance() { return instance(); }

void AppLoadFunnelEventController::Awake() {
    instance() = this;
    AppServices::OnInitialized().Add(Initialized::Bind<&AppLoadFunnelEventController::OnAppServicesInitialized>(this));
    StartupSteps::OnStepRecorded().Add(StepRecorded::Bind<&AppLoadFunnelEventController::OnStepRecorded>(this));
    StartRoutine(SendAtFrameEnds());
}

void AppLoadFunnelEventController::OnDestroy() {
    // The events are static and outlive this object, so listeners bound to it must be removed
    // before it goes.
    AppServices::OnInitialized().Remove(
        Initialized::Bind<&AppLoadFunnelEventController::OnAppServicesInitialized>(this));
    StartupSteps::OnStepRecorded().Remove(StepRecorded::Bind<&AppLoadFunnelEventController::OnStepRecorded>(this));
    // Clears the pointer only if it still names this object; a reporter that woke later stays
    // registered.
    if (instance() == this) instance() = nullptr;
}

void AppLoadFunnelEventController::AddStep(const std::string& step) {
    loadFunnelEventsData_.push_back(LoadFunnelData{step, static_cast<float>(engine::Time::realtimeSinceStartup()),
                                                   static_cast<int32_t>(engine::Time::frameCount())});
}

// The flag is never lowered again; shut-down is tested separately in SendOldest.
void AppLoadFunnelEventController::OnAppServicesInitialized() { isInitialized_ = true; }

void AppLoadFunnelEventController::OnStepRecorded(const std::string& step) { AddStep(step); }

engine::Routine AppLoadFunnelEventController::SendAtFrameEnds() {
    for (;;) {
        co_await engine::WaitEndOfFrame();
        SendOldest();
    }
}

// Three steps queued in one frame leave over three frame ends, each with its own recorded time.
void AppLoadFunnelEventController::SendOldest() {
    // After shut-down the analytics service is gone; what is left stays queued.
    if (!isInitialized_ || loadFunnelEventsData_.empty() || AppServices::IsDestroyed()) return;
    // Copied because pop_front destroys the element that front() refers to.
    const LoadFunnelData data = loadFunnelEventsData_.front();
    loadFunnelEventsData_.pop_front();
    AppServices::Analytics()->TrackCustomEvent(
        "load_funnel", AnalyticsEventData{{"step", data.step}, {"duration", data.duration}, {"frame", data.frame}});
}
