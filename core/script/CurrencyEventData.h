#pragma once
// Where a currency addition comes from; it travels with the addition to the wallet, which reports
// it to analytics.
#include <string>
#include <utility>

class CurrencyEventData {
public:
    std::string type;
    std::string itemId;

    CurrencyEventData(std::string type_, std::string itemId_) : type(std::move(type_)), itemId(std::move(itemId_)) {}
};
