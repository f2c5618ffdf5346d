#pragma once
// "AddCurrency": adds `amount` of `currency` to the wallet unless the run is sandboxed, and adds it
// to the run's report "currencies" (sandboxed too). Returns the pair (currency id, amount property).
#include <string>
#include <utility>

#include "core/script/AbstractOrvelScriptFunction.h"
#include "core/script/OrvelScriptProperty.h"

class AddCurrencyOrvelScriptFunction : public AbstractOrvelScriptFunction {
public:
    OrvelScriptProperty<std::string> currency;
    OrvelScriptProperty<int> amount;

    ScriptValue Execute(FunctionData* functionData) override;
    std::string_view ClassName() const override { return "AddCurrencyOrvelScriptFunction"; }
    void DeclareFields(ScriptFields& fields) override {
        fields.Property("currency", currency).Property("amount", amount);
    }
};
