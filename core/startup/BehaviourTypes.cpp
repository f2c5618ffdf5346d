#include "core/startup/BehaviourTypes.h"

#include "core/gameservices/GameServiceBehaviours.h"

void RegisterBehaviourTypes() { RegisterGameServiceBehaviours(); }
