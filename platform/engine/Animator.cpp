/*
 * Keeps named bool and trigger parameters in one list and searches it linearly. The accessors go
 * through Find, which matches name and type together and logs a warning on a miss, so a wrong name
 * or type ends in a no-op, false or 0. A trigger is a counter that SetTrigger raises,
 * ConsumeTrigger lowers by one and ResetTrigger zeroes.
 */
#include "platform/engine/Animator.h"

#include <fmt/format.h>

#include "platform/engine/Log.h"

namespace engine {

namespace {
const char* TypeName(Animator::ParameterType type) {
    return type == Animator::ParameterType::Bool ? "bool" : "trigger";
}
}  // namespace

void Animator::AddParameter(std::string name, ParameterType type) {
    for (Parameter& p : parameters_)
        if (p.name == name) {
            // Replaces the whole entry, so the old value and pending count are lost and the type
            // may change; names stay unique in the list.
            p = Parameter{std::move(name), type};
            return;
        }
    parameters_.push_back(Parameter{std::move(name), type});
}

bool Animator::HasParameter(std::string_view name, ParameterType type) const {
    for (const Parameter& p : parameters_)
        if (p.name == name && p.type == type) return true;
    return false;
}

const Animator::Parameter* Animator::Find(std::string_view name, ParameterType type, const char* operation) const {
    for (const Parameter& p : parameters_)
        if (p.name == name && p.type == type) return &p;
    Log::Warning(fmt::format("Animator of {}: {} has no {} parameter \"{}\"", sceneObject().name(), operation,
                             TypeName(type), name));
    return nullptr;
}

Animator::Parameter* Animator::Find(std::string_view name, ParameterType type, const char* operation) {
    // The cast is sound because this overload runs on a non-const Animator. Don't keep the pointer
    // across AddParameter, which may reallocate the vector.
    return const_cast<Parameter*>(static_cast<const Animator*>(this)->Find(name, type, operation));
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = Find(name, ParameterType::Bool, "SetBool")) p->value = value;
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Find(name, ParameterType::Bool, "GetBool");
    return p != nullptr && p->value;
}

void Animator::SetTrigger(std::string_view name) {
    if (Parameter* p = Find(name, ParameterType::Trigger, "SetTrigger")) ++p->pending;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = Find(name, ParameterType::Trigger, "ResetTrigger")) p->pending = 0;
}

int Animator::GetTriggerCount(std::string_view name) const {
    const Parameter* p = Find(name, ParameterType::Trigger, "GetTriggerCount");
    return p != nullptr ? p->pending : 0;
}

// After two SetTrigger calls pending is 2: two calls here return true, the third false.
bool Animator::ConsumeTrigger(std::string_view name) {
    Parameter* p = Find(name, ParameterType::Trigger, "ConsumeTrigger");
    if (p == nullptr || p->pending == 0) return false;
    --p->pending;
    return true;
}

}  // namespace engine
