#pragma once
// "Print": writes its text to the engine's log and returns the text property itself.
#include <string>

#include "core/script/AbstractOrvelScriptFunction.h"
#include "core/script/OrvelScriptProperty.h"

class PrintOrvelScriptFunction : public AbstractOrvelScriptFunction {
public:
    OrvelScriptProperty<std::string> text;

    ScriptValue Execute(FunctionData* functionData) override;
    std::string_view ClassName() const override { return "PrintOrvelScriptFunction"; }
    void DeclareFields(ScriptFields& fields) override { fields.Property("text", text); }
};
