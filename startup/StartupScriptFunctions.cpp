/*
 * Fills the static script registry, one call per function, tying a class fixed at compile time to
 * the text name that finds it at run time.
 */
#include "startup/StartupScriptFunctions.h"

#include "core/script/OrvelScript.h"
#include "core/script/PrintOrvelScriptFunction.h"
#include "core/script/RandomNumberOrvelScriptFunction.h"
#include "core/script/WeightedRandomOrvelScriptFunction.h"
#include "meta/currency/AddCurrencyOrvelScriptFunction.h"
#include "meta/currency/AddInfiniteCurrencyInfiniteOrvelScriptFunction.h"

void RegisterStartupScriptFunctions() {
    OrvelScript::AddFunction<PrintOrvelScriptFunction>("Print");
    OrvelScript::AddFunction<RandomNumberOrvelScriptFunction>("RandomNumber");
    OrvelScript::AddFunction<WeightedRandomOrvelScriptFunction>("WeightedRandom");
    OrvelScript::AddFunction<AddCurrencyOrvelScriptFunction>("AddCurrency");
    // The name is shorter than the class's: text says "AddInfiniteCurrency", without the second
    // "Infinite".
    OrvelScript::AddFunction<AddInfiniteCurrencyInfiniteOrvelScriptFunction>("AddInfiniteCurrency");
}
