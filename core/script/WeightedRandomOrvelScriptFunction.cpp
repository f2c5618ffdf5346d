/*
 * Draws one key from the weighted map, under a temporary seed when the run context has one, and
 * lists the keys for callers that need the outcomes without drawing.
 */
#include "core/script/WeightedRandomOrvelScriptFunction.h"

#include "core/random/RandomUtils.h"
#include "core/script/OrvelScriptProperty.h"

ScriptValue WeightedRandomOrvelScriptFunction::Execute(FunctionData* functionData) {
    std::optional<SeededRandomScope> seeded;
    // The scope has to stay alive until the draw below is done.
    if (functionData != nullptr && functionData->seed) seeded.emplace(*functionData->seed);
    return RandomUtils::GetWeightedRandom(elements);
}

std::optional<std::vector<ScriptValue>> WeightedRandomOrvelScriptFunction::GetAllPossibleResults() const {
    std::vector<ScriptValue> results;
    results.reserve(elements.size());
    // Weights are ignored here, so a key of weight 0 is listed too.
    for (const auto& entry : elements) results.emplace_back(entry.first);
    return results;
}

void WeightedRandomOrvelScriptFunction::DeclareFields(ScriptFields& fields) { fields.Value("elements", elements); }
