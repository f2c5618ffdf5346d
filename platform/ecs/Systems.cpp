/*
 * Casts each added system once to the pass interfaces and stores the results as raw pointers, so a
 * pass is a plain walk of virtual calls. The reactive walks cast at each call instead and recurse
 * into nested lists, which they find in the execute list because Systems is itself an execute
 * system.
 */
#include "platform/ecs/Systems.h"

namespace ecs {

Systems& Systems::Add(std::unique_ptr<ISystem> system) {
    if (!system) throw ContextInfoException("Systems", "a null system was added");
    ISystem* s = system.get();
    if (auto* i = dynamic_cast<IInitializeSystem*>(s)) initialize_.push_back(i);
    if (auto* e = dynamic_cast<IExecuteSystem*>(s)) execute_.push_back(e);
    if (auto* c = dynamic_cast<ICleanupSystem*>(s)) cleanup_.push_back(c);
    if (auto* t = dynamic_cast<ITearDownSystem*>(s)) tearDown_.push_back(t);
    // Moving the unique_ptr leaves the object where it is, so the raw pointers stored above stay
    // valid while the list owns it.
    owned_.push_back(std::move(system));
    return *this;
}

void Systems::Initialize() {
    for (auto* s : initialize_) s->Initialize();
}
void Systems::Execute() {
    for (auto* s : execute_) s->Execute();
}
void Systems::Cleanup() {
    for (auto* s : cleanup_) s->Cleanup();
}
void Systems::TearDown() {
    for (auto* s : tearDown_) s->TearDown();
}

void Systems::ActivateReactiveSystems() {
    for (auto* s : execute_) {
        if (auto* r = dynamic_cast<IReactiveSystem*>(s)) r->Activate();
        if (auto* nested = dynamic_cast<Systems*>(s)) nested->ActivateReactiveSystems();
    }
}
void Systems::DeactivateReactiveSystems() {
    for (auto* s : execute_) {
        if (auto* r = dynamic_cast<IReactiveSystem*>(s)) r->Deactivate();
        if (auto* nested = dynamic_cast<Systems*>(s)) nested->DeactivateReactiveSystems();
    }
}
void Systems::ClearReactiveSystems() {
    for (auto* s : execute_) {
        if (auto* r = dynamic_cast<IReactiveSystem*>(s)) r->Clear();
        if (auto* nested = dynamic_cast<Systems*>(s)) nested->ClearReactiveSystems();
    }
}

}  // namespace ecs
