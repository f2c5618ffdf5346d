#pragma once
// The script functions that configuration text can name: "Print", "RandomNumber",
// "WeightedRandom", "AddCurrency" and "AddInfiniteCurrency", registered in that order. The other
// function classes stay unregistered, so text naming them yields no function.
void RegisterStartupScriptFunctions();
