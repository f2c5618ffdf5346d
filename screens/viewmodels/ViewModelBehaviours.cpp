#include "screens/viewmodels/ViewModelBehaviours.h"

#include "platform/engine/Template.h"
#include "screens/viewmodels/AnimatedToggle.h"

void RegisterViewModelBehaviours() {
    using engine::TemplateFields;
    engine::BehaviourRegistry::Register<AnimatedToggle>(
        "AnimatedToggle", [](AnimatedToggle& t, const TemplateFields& f) {
            t.backgroundImagePath = f.String("backgroundImage");
            t.toggleImagePath = f.String("toggleImage");
            t.animationSpeed = f.Float("animationSpeed", t.animationSpeed);
            t.isOn = f.Bool("isOn", t.isOn);
        });
}
