#pragma once
// Where a currency addition comes from; it travels with the addition to the wallet, which reports
// it to analytics.
#include <string>
#include <utility>

class CurrencyEventData {
public:
    std::string type;
    std::string itemId;

    CurrencyEventData(std::string eventType, std::string item) : type(std::move(eventType)), itemId(std::move(item)) {}
};
