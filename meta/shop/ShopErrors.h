#pragma once
// Exceptions of the shop.
#include <stdexcept>

// A product's trigger function gave something other than a meta entity: a configuration error
// that stops the shop's start.
class ShopTriggerException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
