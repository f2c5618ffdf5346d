#include "services/backend/ErrorCodes.h"

namespace backend {

#define BACKEND_ERROR_ROW(name, code, msg)      \
    const ErrorCodes& ErrorCodes::name() {      \
        static const ErrorCodes row{code, msg}; \
        return row;                             \
    }

BACKEND_ERROR_ROW(InternalServer, "10000", std::nullopt)
BACKEND_ERROR_ROW(NakamaServer, "10001", std::nullopt)
BACKEND_ERROR_ROW(CursorEncode, "10002", std::nullopt)
BACKEND_ERROR_ROW(JsonSerialization, "11000", std::nullopt)
BACKEND_ERROR_ROW(JsonDeserialization, "11500", std::nullopt)
BACKEND_ERROR_ROW(Validation, "12000", std::nullopt)
BACKEND_ERROR_ROW(CursorDecode, "12001", std::nullopt)
BACKEND_ERROR_ROW(AlreadyExists, "13000", std::nullopt)
BACKEND_ERROR_ROW(Permission, "13500", std::nullopt)
BACKEND_ERROR_ROW(NotFound, "14000", std::nullopt)
BACKEND_ERROR_ROW(ClanNotFound, "14001", std::nullopt)
BACKEND_ERROR_ROW(Database, "15000", std::nullopt)
BACKEND_ERROR_ROW(ModuleNotFound, "50000", "Module Not Found!")
BACKEND_ERROR_ROW(RequestConnection, "50001", "Couldn't send request.")
BACKEND_ERROR_ROW(Request, "50002", "Couldn't send request.")
BACKEND_ERROR_ROW(RequestConnectionTimeout, "50003", "Couldn't send request. Timeout.")

#undef BACKEND_ERROR_ROW

}  // namespace backend
