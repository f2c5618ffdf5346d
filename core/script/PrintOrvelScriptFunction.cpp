/*
 * Runs a nested call in the text once, for the log line, and returns the property unevaluated.
 */
#include "core/script/PrintOrvelScriptFunction.h"

#include "platform/engine/Log.h"

ScriptValue PrintOrvelScriptFunction::Execute(FunctionData* functionData) {
    engine::Log::Info(text.GetValue(functionData));
    return text;
}
