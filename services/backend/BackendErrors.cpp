#include "services/backend/BackendErrors.h"

namespace backend {

namespace {

std::string Describe(const std::optional<std::string>& code, const std::optional<std::string>& msg,
                     const std::optional<std::string>& detail) {
    std::string text = "Code: " + code.value_or("") + ", Msg: " + msg.value_or("");
    if (detail) text += ", Detail: " + *detail;
    return text;
}

}  // namespace

BackendException::BackendException(std::optional<std::string> code, std::optional<std::string> msg,
                                   std::optional<std::string> detail)
    : std::runtime_error(Describe(code, msg, detail)),
      Code(std::move(code)),
      Msg(std::move(msg)),
      Detail(std::move(detail)) {}

BackendException BackendException::FromRow(const ErrorCodes& row, const std::string& detail) {
    return BackendException(row.Code, row.Msg, detail);
}

BackendException BackendException::JsonSerializationError(const std::string& detail) {
    return FromRow(ErrorCodes::JsonSerialization(), detail);
}
BackendException BackendException::JsonDeSerializationError(const std::string& detail) {
    return FromRow(ErrorCodes::JsonDeserialization(), detail);
}
BackendException BackendException::RequestConnectionTimeoutError(const std::string& detail) {
    return FromRow(ErrorCodes::RequestConnectionTimeout(), detail);
}
BackendException BackendException::RequestConnectionError(const std::string& detail) {
    return FromRow(ErrorCodes::RequestConnection(), detail);
}
BackendException BackendException::RequestError(const std::string& detail) {
    return FromRow(ErrorCodes::Request(), detail);
}
BackendException BackendException::ModuleNotFoundException(const std::string& detail) {
    return FromRow(ErrorCodes::ModuleNotFound(), detail);
}

}  // namespace backend
