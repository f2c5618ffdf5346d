#pragma once
// The meta context that the currency script functions change. The contexts root hands its meta
// context over at start-up; running a granting (not sandboxed) currency function before that is
// misuse and throws.
#include <stdexcept>

class MetaContext;

class CurrencyScriptContextMissingException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class CurrencyScriptContext {
public:
    static void Set(MetaContext* metaContext);
    // The meta context handed over; CurrencyScriptContextMissingException when there is none.
    static MetaContext& Get();
    static bool IsSet();
};
