/*
 * Calls the registration function of each library in turn, from the game services to the tutorial,
 * and holds no state of its own. A new behaviour library needs both its header and its call here;
 * without the call this function leaves its types unregistered, and templates cannot rely on
 * naming them.
 */
#include "core/startup/BehaviourTypes.h"

#include "battle/views/ViewBehaviours.h"
#include "battle/world/WorldBehaviours.h"
#include "core/gameservices/GameServiceBehaviours.h"
#include "core/list/ListBehaviours.h"
#include "screens/hud/GameStateTransitionUI.h"
#include "screens/popups/PopupBehaviours.h"
#include "screens/popups/RewardPopup.h"
#include "screens/viewmodels/ViewModelBehaviours.h"
#include "tutorial/TutorialUIBehaviours.h"
#include "ui/binding/BindingBehaviours.h"
#include "ui/flying/FlyingBehaviours.h"
#include "ui/framework/UIFrameworkBehaviours.h"
#include "ui/layers/UILayerBehaviours.h"
#include "ui/transitions/TransitionBehaviours.h"

void RegisterBehaviourTypes() {
    RegisterGameServiceBehaviours();
    RegisterWorldBehaviours();
    RegisterViewBehaviours();
    RegisterUIFrameworkBehaviours();
    RegisterUILayerBehaviours();
    RegisterTransitionBehaviours();
    RegisterFlyingBehaviours();
    RegisterListBehaviours();
    RegisterBindingBehaviours();
    RegisterViewModelBehaviours();
    RegisterRewardPopupBehaviours();
    RegisterPopupBehaviours();
    RegisterHudBehaviours();
    RegisterTutorialUIBehaviours();
}
