#pragma once
// The parameters of a character's animation state machine: bools and triggers by name. The
// stand-in runs no states; it holds the values a state machine would read. A trigger that is set
// stays pending, counted, until something consumes or resets it, so tests can see how often it
// fired. Setting or reading a parameter the animator does not declare logs a warning and does
// nothing (reads give false / 0).
// Templates give it as "Animator" with "parameters": [{"name": "moving", "type": "Bool"},
// {"name": "attack", "type": "Trigger"}, ...].
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/SceneObject.h"

namespace engine {

class Animator : public Behaviour {
public:
    enum class ParameterType {
        Bool,
        Trigger
    };

    // Declares a parameter (false / not pending); declaring a name again replaces it.
    void AddParameter(std::string name, ParameterType type);
    bool HasParameter(std::string_view name, ParameterType type) const;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // How often the trigger was set since it was last consumed or reset.
    int GetTriggerCount(std::string_view name) const;
    // Takes one pending firing of the trigger; false when none is pending.
    bool ConsumeTrigger(std::string_view name);

private:
    struct Parameter {
        std::string name;
        ParameterType type;
        bool value = false;
        int pending = 0;
    };
    Parameter* Find(std::string_view name, ParameterType type, const char* operation);
    const Parameter* Find(std::string_view name, ParameterType type, const char* operation) const;

    std::vector<Parameter> parameters_;
};

}  // namespace engine
