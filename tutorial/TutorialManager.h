#pragma once
// The game service that starts the tutorial once start-up has completed: it listens to
// Init::InitializationCompleted from its initialisation until it is destroyed. Turning popup
// openings into tutorial events comes with the tutorial's flows.
#include "core/services/AbstractService.h"

class Init;

class TutorialManager : public AbstractService {
public:
    TutorialManager() = default;
    ~TutorialManager() override;
    TutorialManager(const TutorialManager&) = delete;
    TutorialManager& operator=(const TutorialManager&) = delete;

    // Subscribes to the start-up's completion; ready at once.
    void OnInit() override;
    // Unsubscribes.
    void OnDestroy() override;

    // True once start-up has completed while this manager listened.
    bool isStarted() const { return isStarted_; }

private:
    void OnInitializationCompleted(Init* sender);

    bool isSubscribed_ = false;
    bool isStarted_ = false;
};
