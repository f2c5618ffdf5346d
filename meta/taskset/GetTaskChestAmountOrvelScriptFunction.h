#pragma once
// A chest amount that grows with the player's level past the set's unlock level: baseValue ×
// modifier ^ (level − unlockLevel), for the task set named by the run's source. Start-up gives it
// no script name; a caller registers it where it wants it.
#include "core/script/AbstractOrvelScriptFunction.h"
#include "core/script/OrvelScriptProperty.h"

class GetTaskChestAmountOrvelScriptFunction : public AbstractOrvelScriptFunction {
public:
    OrvelScriptProperty<double> modifier;
    OrvelScriptProperty<double> baseValue;

    // The amount as a double; nothing without a context or a task set of that source (logged).
    ScriptValue Execute(FunctionData* functionData) override;
    std::string_view ClassName() const override { return "GetTaskChestAmountOrvelScriptFunction"; }
    void DeclareFields(ScriptFields& fields) override {
        fields.Property("modifier", modifier).Property("baseValue", baseValue);
    }
};
