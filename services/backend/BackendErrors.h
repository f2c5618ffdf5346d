#pragma once
// The one exception every backend failure surfaces as, with a code of ErrorCodes or the server's.
#include <optional>
#include <stdexcept>
#include <string>

#include "services/backend/ErrorCodes.h"

namespace backend {

class BackendException : public std::runtime_error {
public:
    BackendException(std::optional<std::string> code, std::optional<std::string> msg,
                     std::optional<std::string> detail = std::nullopt);

    std::optional<std::string> Code;
    std::optional<std::string> Msg;
    std::optional<std::string> Detail;

    static BackendException JsonSerializationError(const std::string& detail);
    static BackendException JsonDeSerializationError(const std::string& detail);
    static BackendException RequestConnectionTimeoutError(const std::string& detail);
    static BackendException RequestConnectionError(const std::string& detail);
    static BackendException RequestError(const std::string& detail);
    static BackendException ModuleNotFoundException(const std::string& detail);

private:
    static BackendException FromRow(const ErrorCodes& row, const std::string& detail);
};

// Signing asked for without a key, or with one too long for bcrypt's 72-byte input.
class SigningKeyException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace backend
