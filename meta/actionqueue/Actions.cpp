/*
 * Completes both actions only from inside Update, so even a wait of 0 seconds holds its queue
 * until the queue's next Update.
 */
#include "meta/actionqueue/Actions.h"

#include "core/gameservices/ITimeService.h"
#include "core/services/AppServices.h"

void WaitForSecondsAction::Create() { timeService_ = GameServices::Time(); }

void WaitForSecondsAction::Update() {
    if (!timeService_) timeService_ = GameServices::Time();  // stepped without a Create first
    seconds_ -= timeService_->DeltaTime();
    if (seconds_ <= 0.0f) CompleteAction();
}

void CallbackAction::Update() {
    if (!updateAction_ || updateAction_()) CompleteAction();
}
