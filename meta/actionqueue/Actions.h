#pragma once
// The queued actions the battle uses: a wait of scaled seconds, and a callback run every frame
// until it reports that it is done.
#include <functional>
#include <memory>

#include "meta/actionqueue/AbstractAction.h"

class ITimeService;

class WaitForSecondsAction : public AbstractAction {
public:
    explicit WaitForSecondsAction(float seconds) : seconds_(seconds) {}
    // Takes the game's time service (KeyNotFoundException when there is none).
    void Create() override;
    void Start() override {}
    void End() override {}
    // Counts the scaled frame time down; complete at 0 or less. The wait stretches with the time
    // scale and runs on while play is paused.
    void Update() override;

private:
    float seconds_;
    std::shared_ptr<ITimeService> timeService_;
};

class CallbackAction : public AbstractAction {
public:
    explicit CallbackAction(std::function<bool()> updateAction) : updateAction_(std::move(updateAction)) {}
    void Create() override {}
    void Start() override {}
    void End() override {}
    // Runs the callback; complete when it returns true (at once when there is none).
    void Update() override;

private:
    std::function<bool()> updateAction_;
};
