/*
 * Declares three wallet commands on functions of CurrencyExtensions, then attaches one shared id
 * completion to the currencyId parameter of each. The parameter names given here are the ones the
 * console prints in a command's usage line.
 */
#include "devtools/commands/CurrencyConsoleCommands.h"

#include <string>

#include "devtools/console/OrvelConsoleCommandAttribute.h"
#include "meta/currency/CurrencyExtensions.h"

void RegisterCurrencyConsoleCommands() {
    using Change = void (*)(const std::string&, double);
    // The cast names the exact AddCurrency signature, id and double, because a template cannot
    // deduce its type from an overloaded name.
    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("add_currency"),
                                             static_cast<Change>(&CurrencyExtensions::AddCurrency),
                                             {"currencyId", "amount"});
    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("remove_currency"),
                                             &CurrencyExtensions::RemoveCurrency, {"currencyId", "amount"});
    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("infinite_currency"),
                                             &CurrencyExtensions::AddInfiniteTimer, {"currencyId", "time"});
    OrvelConsoleDeclarations::DeclareAutoComplete(
        {{"add_currency", "currencyId"}, {"remove_currency", "currencyId"}, {"infinite_currency", "currencyId"}},
        &CurrencyExtensions::CurrencyIdAutoComplete);
}
