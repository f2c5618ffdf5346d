/*
 * Binds template type names to behaviour classes; VFXView is the one that also reads a field.
 */
#include "core/gameservices/GameServiceBehaviours.h"

#include "core/gameservices/PlayVFX.h"
#include "core/gameservices/VFXView.h"
#include "core/gameservices/ViewController.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/engine/Template.h"

void RegisterGameServiceBehaviours() {
    using engine::BehaviourRegistry;
    using engine::TemplateFields;
    BehaviourRegistry::Register<ViewController>("ViewController");
    // A template without "delay" gets 0, which makes VFXView::Show begin at once instead of going
    // through DelayedCall.
    BehaviourRegistry::Register<VFXView>("VFXView",
                                         [](VFXView& v, const TemplateFields& f) { v.delay = f.Float("delay", 0.0f); });
    BehaviourRegistry::Register<PlayVFX>("PlayVFX");
}
