#include "meta/actionqueue/Actions.h"

#include "core/gameservices/ITimeService.h"
#include "core/services/AppServices.h"

void WaitForSecondsAction::Update() {
    if (IsCompleted()) return;
    seconds_ -= GameServices::Time()->DeltaTime();
    if (seconds_ <= 0.0f) CompleteAction();
}

void CallbackAction::Update() {
    if (IsCompleted()) return;
    if (!updateAction_ || updateAction_()) CompleteAction();
}
