/*
 * Ties type names used in templates to behaviour classes, each with a function that copies the
 * template's fields into the behaviour.
 */
#include "screens/viewmodels/ViewModelBehaviours.h"

#include "gameui/rewards/RewardViewModel.h"
#include "platform/engine/Template.h"
#include "screens/viewmodels/AnimatedToggle.h"

void RegisterViewModelBehaviours() {
    using engine::BehaviourRegistry;
    using engine::TemplateFields;
    // {"type": "RewardViewModel", "initializationMode": 0, "showRandomBlueprint": false, "animateText": true}
    BehaviourRegistry::Register<RewardViewModel>("RewardViewModel", [](RewardViewModel& m, const TemplateFields& f) {
        // The member's present value serves as the fallback, so a field left out keeps the class's
        // default.
        m.initializationMode = static_cast<ViewModelInitializationMode>(
            f.Int("initializationMode", static_cast<int>(m.initializationMode)));
        m.showRandomBlueprint = f.Bool("showRandomBlueprint", m.showRandomBlueprint);
        m.animateText = f.Bool("animateText", m.animateText);
    });
    BehaviourRegistry::Register<AnimatedToggle>("AnimatedToggle", [](AnimatedToggle& t, const TemplateFields& f) {
        // Only the paths are stored here; the switch looks them up itself in ResolvePaths.
        t.backgroundImagePath = f.String("backgroundImage");
        t.toggleImagePath = f.String("toggleImage");
        t.animationSpeed = f.Float("animationSpeed", t.animationSpeed);
        // Written straight to the field, so loading raises no event and starts no slide.
        t.isOn = f.Bool("isOn", t.isOn);
    });
}
