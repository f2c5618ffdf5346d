#include "core/script/currency/AddCurrencyOrvelScriptFunction.h"
#include "core/script/currency/AddInfiniteCurrencyInfiniteOrvelScriptFunction.h"
#include "core/script/currency/CurrencyScriptContext.h"
#include "meta/currency/CurrencyExtensions.h"

namespace {
MetaContext* sharedMetaContext = nullptr;
}

void CurrencyScriptContext::Set(MetaContext* metaContext) { sharedMetaContext = metaContext; }

MetaContext& CurrencyScriptContext::Get() {
    if (sharedMetaContext == nullptr)
        throw CurrencyScriptContextMissingException("The currency script functions have no meta context");
    return *sharedMetaContext;
}

bool CurrencyScriptContext::IsSet() { return sharedMetaContext != nullptr; }

ScriptValue AddCurrencyOrvelScriptFunction::Execute(FunctionData* functionData) {
    const bool sandboxed = functionData != nullptr && functionData->isSandbox;
    const std::string currencyId = currency.GetValue(functionData);
    const double value = amount.GetValue(functionData);
    if (!sandboxed) {
        const std::string type = functionData != nullptr && !functionData->source.empty() ? functionData->source : "unknown";
        CurrencyExtensions::AddCurrency(CurrencyScriptContext::Get(), currencyId, value, CurrencyEventData(type, currencyId));
    }
    if (functionData != nullptr) functionData->GetReturnData<ScriptCurrencyReport>("currencies")[currencyId] += value;
    return std::make_pair(currencyId, amount);
}

ScriptValue AddInfiniteCurrencyInfiniteOrvelScriptFunction::Execute(FunctionData* functionData) {
    const bool sandboxed = functionData != nullptr && functionData->isSandbox;
    const std::string currencyId = currency.GetValue(functionData);
    const float seconds = time.GetValue(functionData);
    if (!sandboxed) CurrencyExtensions::AddInfiniteCurrency(CurrencyScriptContext::Get(), currencyId, seconds);
    if (functionData != nullptr) {
        functionData->GetReturnData<ScriptInfiniteCurrencyReport>("infinite_currencies")[currencyId] += seconds;
    }
    return std::make_pair(currencyId, time);
}
