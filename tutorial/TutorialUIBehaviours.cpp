#include "tutorial/TutorialUIBehaviours.h"

#include "platform/engine/Template.h"
#include "tutorial/InputBlockerUIModule.h"

void RegisterTutorialUIBehaviours() {
    engine::BehaviourRegistry::Register<InputBlockerUIModule>(
        "InputBlockerUIModule", [](InputBlockerUIModule& m, const engine::TemplateFields& f) {
            m.SetInputBlockerPath(f.String("inputBlocker"));
        });
}
