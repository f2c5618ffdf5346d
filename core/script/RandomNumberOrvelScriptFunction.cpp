/*
 * Evaluates both bounds and draws between them, inside a temporary seed scope when the run context
 * has a seed.
 */
#include "core/script/RandomNumberOrvelScriptFunction.h"

#include <optional>

#include "core/random/RandomUtils.h"
#include "platform/engine/Random.h"

ScriptValue RandomNumberOrvelScriptFunction::Execute(FunctionData* functionData) {
    // The parameters are evaluated inside the seeded scope, so nested draws are reproducible too.
    std::optional<SeededRandomScope> seeded;
    // Without a seed the optional stays empty and the draws advance the shared generator.
    if (functionData != nullptr && functionData->seed) seeded.emplace(*functionData->seed);
    // Min is evaluated before max, and this order decides which seeded draw each nested call gets.
    const float low = min.GetValue(functionData);
    const float high = max.GetValue(functionData);
    return engine::Random::Range(low, high);
}

// Lists the bounds only, not the values between them: min 1 and max 3 give {1, 3}. Equal bounds
// appear twice.
std::optional<std::vector<ScriptValue>> RandomNumberOrvelScriptFunction::GetAllPossibleResults() const {
    std::vector<ScriptValue> results;
    for (float v : min.GetAllPossibleValues()) results.emplace_back(v);
    for (float v : max.GetAllPossibleValues()) results.emplace_back(v);
    return results;
}
