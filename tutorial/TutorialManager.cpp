#include "tutorial/TutorialManager.h"

#include "core/startupstates/StartupState.h"

namespace {
using Completed = engine::Event<Init*>::Listener;
}

TutorialManager::~TutorialManager() {
    if (isSubscribed_)
        StartupEvents::InitializationCompleted().Remove(
            Completed::Bind<&TutorialManager::OnInitializationCompleted>(this));
}

void TutorialManager::OnInit() {
    if (!isSubscribed_) {
        StartupEvents::InitializationCompleted().Add(
            Completed::Bind<&TutorialManager::OnInitializationCompleted>(this));
        isSubscribed_ = true;
    }
    Status = ServiceStatus::INITIALIZED;
}

void TutorialManager::OnDestroy() {
    if (isSubscribed_)
        StartupEvents::InitializationCompleted().Remove(
            Completed::Bind<&TutorialManager::OnInitializationCompleted>(this));
    isSubscribed_ = false;
    Status = ServiceStatus::DESTROYED;
}

void TutorialManager::OnInitializationCompleted(Init* /*sender*/) { isStarted_ = true; }
