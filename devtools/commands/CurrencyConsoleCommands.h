#pragma once
// The wallet's console commands: "add_currency" and "remove_currency" (currencyId, amount) and
// "infinite_currency" (currencyId, time in seconds), whose currency id completes from the
// configured currencies (CurrencyExtensions::CurrencyIdAutoComplete).
void RegisterCurrencyConsoleCommands();
