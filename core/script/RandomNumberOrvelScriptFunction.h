#pragma once
// "RandomNumber": a uniform float between `min` and `max`, both inclusive, from the engine's shared
// random generator. With a seed in the run context the draw is reproducible and leaves the
// generator's sequence as it was.
#include "core/script/AbstractOrvelScriptFunction.h"
#include "core/script/OrvelScriptProperty.h"

class RandomNumberOrvelScriptFunction : public AbstractOrvelScriptFunction {
public:
    OrvelScriptProperty<float> min;
    OrvelScriptProperty<float> max;

    ScriptValue Execute(FunctionData* functionData) override;
    // Every possible value of `min`, then every one of `max`.
    std::optional<std::vector<ScriptValue>> GetAllPossibleResults() const override;
    std::string_view ClassName() const override { return "RandomNumberOrvelScriptFunction"; }
    void DeclareFields(ScriptFields& fields) override { fields.Property("min", min).Property("max", max); }
};
