/*
 * Lets a template whose component type reads "GameElementViewController" create an object of that
 * class.
 */
#include "battle/world/WorldBehaviours.h"

#include "battle/world/GameElementViewController.h"
#include "platform/engine/Template.h"

void RegisterWorldBehaviours() {
    engine::BehaviourRegistry::Register<GameElementViewController>("GameElementViewController");
}
