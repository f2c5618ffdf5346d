/*
 * Runs the two wallet grants that scripts can call. Each evaluates its properties against the
 * run's data, changes the shared wallet unless sandboxed, then adds the value to the run's report;
 * without run data it grants and reports nothing.
 */
#include "ecs/events/Contexts.h"
#include "ecs/gen/MetaApi.gen.h"
#include "meta/currency/AddCurrencyOrvelScriptFunction.h"
#include "meta/currency/AddInfiniteCurrencyInfiniteOrvelScriptFunction.h"
#include "meta/currency/CurrencyExtensions.h"

ScriptValue AddCurrencyOrvelScriptFunction::Execute(FunctionData* functionData) {
    const bool sandboxed = functionData != nullptr && functionData->isSandbox;
    const std::string currencyId = currency.GetValue(functionData);
    // Evaluated once and used for both grant and report, so the two agree even when the property
    // is itself a function call.
    const double value = amount.GetValue(functionData);
    if (!sandboxed) {
        // The run's source becomes the analytics event type.
        const std::string type =
            functionData != nullptr && !functionData->source.empty() ? functionData->source : "unknown";
        // Throws for an unknown currency, so a failed grant never reaches the report below.
        CurrencyExtensions::AddCurrency(Contexts::sharedInstance().meta(), currencyId, value,
                                        CurrencyEventData(type, currencyId));
    }
    if (functionData != nullptr) functionData->GetReturnData<ScriptCurrencyReport>("currencies")[currencyId] += value;
    // The pair carries a copy of the property, not the number evaluated above.
    return std::make_pair(currencyId, amount);
}

ScriptValue AddInfiniteCurrencyInfiniteOrvelScriptFunction::Execute(FunctionData* functionData) {
    const bool sandboxed = functionData != nullptr && functionData->isSandbox;
    const std::string currencyId = currency.GetValue(functionData);
    const float seconds = time.GetValue(functionData);
    // No event data is involved, so unlimited time sends no economy event.
    if (!sandboxed) CurrencyExtensions::AddInfiniteCurrency(Contexts::sharedInstance().meta(), currencyId, seconds);
    if (functionData != nullptr) {
        functionData->GetReturnData<ScriptInfiniteCurrencyReport>("infinite_currencies")[currencyId] += seconds;
    }
    return std::make_pair(currencyId, time);
}
