/*
 * Gathers the registration of behaviour types into one function that calls each library's own
 * registrar in turn.
 */
#include "startup/BehaviourTypes.h"

#include "battle/views/ViewBehaviours.h"
#include "battle/world/WorldBehaviours.h"
#include "core/gameservices/GameServiceBehaviours.h"
#include "devtools/console/OrvelConsoleView.h"
#include "devtools/snapshot/OrvelSnapshot.h"
#include "screens/gameviewmodels/GameViewModelBehaviours.h"
#include "screens/popups/PopupBehaviours.h"
#include "tutorial/TutorialSteps.h"

void RegisterBehaviourTypes() {
    RegisterGameServiceBehaviours();
    RegisterWorldBehaviours();
    RegisterViewBehaviours();
    RegisterUISceneBehaviours();
    RegisterGameViewModelBehaviours();
    RegisterTutorialStepBehaviours();
    // The two developer tools, console view and snapshot, register their behaviours last, after
    // the tutorial's.
    RegisterOrvelConsoleViewBehaviours();
    RegisterOrvelSnapshotBehaviours();
}
