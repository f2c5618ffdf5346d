/*
 * Ties the type names written in templates to the widget behaviours and view models built for
 * them. A type with settings of its own also gets a reader that copies template fields into the
 * new object.
 */
#include "battle/contextui/ContextUIBehaviours.h"

#include "platform/engine/Template.h"
#include "battle/contextui/ContextUIObject.h"
#include "battle/views/HeroViewModel.h"
#include "battle/views/MinionViewModel.h"

void RegisterContextUIBehaviours() {
    using engine::BehaviourRegistry;
    using engine::TemplateFields;
    BehaviourRegistry::Register<HeroContextUIObject>("HeroContextUIObject");
    BehaviourRegistry::Register<EnemyContextUIObject>("EnemyContextUIObject");
    BehaviourRegistry::Register<MinionContextUIObject>("MinionContextUIObject");
    // The current position is passed as the fallback, so a template without a "position" field
    // keeps the zero offset.
    BehaviourRegistry::Register<ContextUIAnchorObject>(
        "ContextUIAnchorObject",
        [](ContextUIAnchorObject& a, const TemplateFields& f) { a.position = f.Vector("position", a.position); });
    BehaviourRegistry::Register<ContextUIModule>("ContextUIModule");
    // One reader for both view models, since the field belongs to their base class. The template
    // gives the mode as a number, which is cast to the enum.
    const auto mode = [](ViewModelBase& m, const TemplateFields& f) {
        m.initializationMode = static_cast<ViewModelInitializationMode>(
            f.Int("initializationMode", static_cast<int>(m.initializationMode)));
    };
    // The reader is captured by value, so the stored callback does not depend on this function's
    // local.
    BehaviourRegistry::Register<HeroViewModel>("HeroViewModel",
                                               [mode](HeroViewModel& m, const TemplateFields& f) { mode(m, f); });
    BehaviourRegistry::Register<MinionViewModel>("MinionViewModel",
                                                 [mode](MinionViewModel& m, const TemplateFields& f) { mode(m, f); });
}
