#pragma once
// Exceptions of the wallet.
#include <stdexcept>

// A wallet operation on a currency id that has no entity, or on a context without player metrics
// where gold needs them.
class CurrencyMisuseException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
