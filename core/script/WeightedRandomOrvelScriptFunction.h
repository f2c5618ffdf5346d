#pragma once
// "WeightedRandom": one key of `elements`, chosen with probability proportional to its weight by
// the random utilities. With a seed in the run context the choice is reproducible and leaves their
// generator's sequence as it was. An empty map gives the empty key.
#include <string>

#include "core/script/AbstractOrvelScriptFunction.h"
#include "core/utils/OrderedMap.h"

class WeightedRandomOrvelScriptFunction : public AbstractOrvelScriptFunction {
public:
    // Key to weight, in the order the call body lists them.
    OrderedMap<std::string, float> elements;

    ScriptValue Execute(FunctionData* functionData) override;
    // Every key, in map order.
    std::optional<std::vector<ScriptValue>> GetAllPossibleResults() const override;
    std::string_view ClassName() const override { return "WeightedRandomOrvelScriptFunction"; }
    void DeclareFields(ScriptFields& fields) override;
};
