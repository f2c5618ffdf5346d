#include "services/backend/HttpClient.h"

#include <stdexcept>

#include "platform/engine/LogExcerpt.h"

namespace backend {

void from_json(const nlohmann::ordered_json& j, BaseResponse& r) {
    r.retCode.reset();
    r.msg.clear();
    if (auto it = j.find("retCode"); it != j.end() && !it->is_null())
        r.retCode = it->is_string() ? it->get<std::string>() : it->dump();
    if (auto it = j.find("msg"); it != j.end() && !it->is_null())
        r.msg = it->is_string() ? it->get<std::string>() : it->dump();
}

BackendException ISerializationOption::DeserializationFailure(const std::string& json, const std::string& failure) {
    engine::Log::Error("DeSerialization Failure: " + engine::LogExcerpt(json) + ". Error: " + failure);
    return BackendException::JsonDeSerializationError(failure);
}

std::string JsonSerializationOption::SerializeObject(const nlohmann::ordered_json& obj) const {
    try {
        return obj.dump();
    } catch (const nlohmann::ordered_json::exception& e) {
        engine::Log::Error(std::string("Serialization Failure: ") +
                           obj.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
                           ". Error: " + e.what());
        throw BackendException::JsonSerializationError(e.what());
    }
}

nlohmann::ordered_json JsonSerializationOption::ParseObject(const std::string& json) const {
    nlohmann::ordered_json parsed;
    try {
        parsed = nlohmann::ordered_json::parse(json);
    } catch (const nlohmann::ordered_json::exception& e) {
        throw DeserializationFailure(json, e.what());
    }
    if (!parsed.is_object()) throw DeserializationFailure(json, "the response is not a JSON object");
    return parsed;
}

engine::WebRequest& HttpClient::AddHeaders(engine::WebRequest& request, const std::optional<HeaderList>& headers) {
    if (headers)
        for (const auto& [name, value] : *headers) request.SetRequestHeader(name, value);
    return request;
}

engine::WebRequest& HttpClient::AddHeaders(engine::WebRequest& request, const std::optional<AuthHeaders>& headers) {
    if (headers) {
        request.SetRequestHeader("token", headers->token);
        request.SetRequestHeader("timestamp", headers->timestamp);
        request.SetRequestHeader("nonce", headers->nonce);
    }
    return request;
}

std::string HttpClient::WriteBody(const nlohmann::ordered_json& data) {
    try {
        return data.dump();
    } catch (const nlohmann::ordered_json::exception& e) {
        engine::Log::Error(std::string("Serialization Failure: ") +
                           data.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
                           ". Error: " + e.what());
        throw BackendException::JsonSerializationError(e.what());
    }
}

void HttpClient::CheckOutcome(const engine::WebRequest& request) {
    switch (request.result()) {
        case engine::WebRequestResult::Success:
            return;
        case engine::WebRequestResult::ConnectionError:
            engine::Log::Error("Error While Sending Post: " + request.error());
            if (request.error() == "Request timeout")
                throw BackendException::RequestConnectionTimeoutError(request.error());
            throw BackendException::RequestConnectionError(request.error());
        case engine::WebRequestResult::ProtocolError:
        case engine::WebRequestResult::DataProcessingError:
        case engine::WebRequestResult::InProgress:
            engine::Log::Error("Error While Sending Post: " + request.error());
            throw BackendException::RequestError(request.error());
    }
    throw std::out_of_range("Unknown web request result");
}

void HttpClient::Fail(const BackendException& e, const Failure& onFailure) {
    engine::Log::Error(std::string("Post failed: ") + e.what());
    if (onFailure) onFailure(e);
}

}  // namespace backend
