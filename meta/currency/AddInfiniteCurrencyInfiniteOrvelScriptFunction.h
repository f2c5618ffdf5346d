#pragma once
// "AddInfiniteCurrency": grants unlimited use of `currency` for `time` seconds unless the run is
// sandboxed, and adds the seconds to the run's report "infinite_currencies". Returns the pair
// (currency id, time property).
#include <string>
#include <utility>

#include "core/script/AbstractOrvelScriptFunction.h"
#include "core/script/OrvelScriptProperty.h"

class AddInfiniteCurrencyInfiniteOrvelScriptFunction : public AbstractOrvelScriptFunction {
public:
    OrvelScriptProperty<std::string> currency;
    OrvelScriptProperty<float> time;

    ScriptValue Execute(FunctionData* functionData) override;
    std::string_view ClassName() const override { return "AddInfiniteCurrencyInfiniteOrvelScriptFunction"; }
    void DeclareFields(ScriptFields& fields) override { fields.Property("currency", currency).Property("time", time); }
};
