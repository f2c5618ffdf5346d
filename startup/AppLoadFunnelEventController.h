#pragma once
// The load-funnel reporter, added to Init's object when Init wakes. It queues one step per
// finished start-up state (and "InitializationCompleted") with the real time since launch and the
// frame count, and, once the application services are initialised, sends the oldest queued step
// as the analytics event "load_funnel" at the end of each frame: at most one per frame, in the
// order recorded. Main thread only.
#include <cstdint>
#include <deque>
#include <string>

#include "platform/engine/Behaviour.h"

class AppLoadFunnelEventController : public engine::Behaviour {
public:
    struct LoadFunnelData {
        std::string step;
        float duration = 0.0f;  // seconds of real time since launch when the step was recorded
        int32_t frame = 0;  // the frame count when the step was recorded
    };

    // The one reporter, set when it wakes; none before or once it is gone.
    static AppLoadFunnelEventController* Instance();

    void AddStep(const std::string& step);

    const std::deque<LoadFunnelData>& loadFunnelEventsData() const { return loadFunnelEventsData_; }
    bool isInitialized() const { return isInitialized_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnAppServicesInitialized();
    void OnStepRecorded(const std::string& step);
    engine::Routine SendAtFrameEnds();
    void SendOldest();

    std::deque<LoadFunnelData> loadFunnelEventsData_;
    bool isInitialized_ = false;
};
