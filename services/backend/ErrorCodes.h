#pragma once
// The fixed table of backend error codes and their messages.
#include <optional>
#include <string>

namespace backend {

struct ErrorCodes {
    std::string Code;
    std::optional<std::string> Msg;

    static const ErrorCodes& InternalServer();
    static const ErrorCodes& NakamaServer();
    static const ErrorCodes& CursorEncode();
    static const ErrorCodes& JsonSerialization();
    static const ErrorCodes& JsonDeserialization();
    static const ErrorCodes& Validation();
    static const ErrorCodes& CursorDecode();
    static const ErrorCodes& AlreadyExists();
    static const ErrorCodes& Permission();
    static const ErrorCodes& NotFound();
    static const ErrorCodes& ClanNotFound();
    static const ErrorCodes& Database();
    static const ErrorCodes& ModuleNotFound();
    static const ErrorCodes& RequestConnection();
    static const ErrorCodes& Request();
    static const ErrorCodes& RequestConnectionTimeout();
};

}  // namespace backend
