/*
 * Requests a new run by flag, set before the popup closes.
 */
#include "screens/popups/RestartPopup.h"

#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"

void RestartPopup::Restart() {
    Contexts::sharedInstance().game().isRestart(true);
    Close();
}
