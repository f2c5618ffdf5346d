/*
 * Runs the two calls that grant currency and registers the start-up script calls by name. Both
 * grants evaluate their parameters, change the shared meta context unless the run is sandboxed,
 * and then add to a report in the run context. The report is written in a sandbox too, so a dry
 * run shows what would be granted.
 */
#include "core/script/currency/AddCurrencyOrvelScriptFunction.h"
#include "core/script/currency/AddInfiniteCurrencyInfiniteOrvelScriptFunction.h"
#include "core/script/currency/StartupScriptFunctions.h"
#include "core/script/OrvelScript.h"
#include "core/script/PrintOrvelScriptFunction.h"
#include "core/script/RandomNumberOrvelScriptFunction.h"
#include "core/script/WeightedRandomOrvelScriptFunction.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/MetaApi.gen.h"
#include "meta/currency/CurrencyExtensions.h"

ScriptValue AddCurrencyOrvelScriptFunction::Execute(FunctionData* functionData) {
    // A null context counts as a real run: the currency is granted, but there is no report to
    // write to.
    const bool sandboxed = functionData != nullptr && functionData->isSandbox;
    // Each parameter is evaluated once and kept, because a nested call can give a different result
    // the next time, and the grant and the report must agree.
    const std::string currencyId = currency.GetValue(functionData);
    const double value = amount.GetValue(functionData);
    if (!sandboxed) {
        const std::string type = functionData != nullptr && !functionData->source.empty() ? functionData->source : "unknown";
        CurrencyExtensions::AddCurrency(Contexts::sharedInstance().meta(), currencyId, value, CurrencyEventData(type, currencyId));
    }
    // Amounts add up per currency: two grants of 5 gold in one run report 10.
    if (functionData != nullptr) functionData->GetReturnData<ScriptCurrencyReport>("currencies")[currencyId] += value;
    // The pair carries the property, not the evaluated amount, so a nested call is returned as a
    // call.
    return std::make_pair(currencyId, amount);
}

ScriptValue AddInfiniteCurrencyInfiniteOrvelScriptFunction::Execute(FunctionData* functionData) {
    const bool sandboxed = functionData != nullptr && functionData->isSandbox;
    const std::string currencyId = currency.GetValue(functionData);
    const float seconds = time.GetValue(functionData);
    if (!sandboxed) CurrencyExtensions::AddInfiniteCurrency(Contexts::sharedInstance().meta(), currencyId, seconds);
    if (functionData != nullptr) {
        functionData->GetReturnData<ScriptInfiniteCurrencyReport>("infinite_currencies")[currencyId] += seconds;
    }
    return std::make_pair(currencyId, time);
}

// Has to run before any text using these names is parsed, since an unregistered name yields no
// function.
void RegisterStartupScriptFunctions() {
    OrvelScript::AddFunction<PrintOrvelScriptFunction>("Print");
    OrvelScript::AddFunction<RandomNumberOrvelScriptFunction>("RandomNumber");
    OrvelScript::AddFunction<WeightedRandomOrvelScriptFunction>("WeightedRandom");
    OrvelScript::AddFunction<AddCurrencyOrvelScriptFunction>("AddCurrency");
    OrvelScript::AddFunction<AddInfiniteCurrencyInfiniteOrvelScriptFunction>("AddInfiniteCurrency");
}
