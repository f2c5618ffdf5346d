#pragma once
// The queued actions the battle uses: a wait of scaled seconds, and a callback run every frame
// until it reports that it is done.
#include <functional>

#include "meta/actionqueue/AbstractAction.h"

class WaitForSecondsAction : public AbstractAction {
public:
    explicit WaitForSecondsAction(float seconds) : seconds_(seconds) {}
    void Create() override {}
    void Start() override {}
    void End() override {}
    // Counts the scaled frame time down; complete at 0 or less.
    void Update() override;

private:
    float seconds_;
};

class CallbackAction : public AbstractAction {
public:
    explicit CallbackAction(std::function<bool()> updateAction) : updateAction_(std::move(updateAction)) {}
    void Create() override {}
    void Start() override {}
    void End() override {}
    // Runs the callback; complete when it returns true (or when there is none).
    void Update() override;

private:
    std::function<bool()> updateAction_;
};
