#include "core/startup/BehaviourTypes.h"

#include "core/gameservices/GameServiceBehaviours.h"
#include "ui/framework/UIFrameworkBehaviours.h"
#include "ui/layers/UILayerBehaviours.h"

void RegisterBehaviourTypes() {
    RegisterGameServiceBehaviours();
    RegisterUIFrameworkBehaviours();
    RegisterUILayerBehaviours();
}
