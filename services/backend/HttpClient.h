#pragma once
// The backend's HTTPS client: every call POSTs a JSON body and takes a JSON answer whose "retCode"
// says whether it succeeded. Completions run on the main thread, from the engine's frame; every
// failure reaches the caller as a BackendException.
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/WebRequest.h"
#include "services/backend/AuthHeaders.h"
#include "services/backend/BackendErrors.h"

namespace backend {

struct Defaults {
    static constexpr int DefaultTimeoutInSec = 20;
};

// The part every response shares. An absent "retCode" stays absent.
struct BaseResponse {
    std::optional<std::string> retCode;
    std::string msg;
};
void from_json(const nlohmann::ordered_json& j, BaseResponse& r);

class ISerializationOption {
public:
    virtual ~ISerializationOption() = default;
    virtual std::string ContentType() const = 0;
    virtual std::string SerializeObject(const nlohmann::ordered_json& obj) const = 0;
    // The parsed JSON object of `json`; throws BackendException (11500) for anything else.
    virtual nlohmann::ordered_json ParseObject(const std::string& json) const = 0;

    template <class T>
    T DeserializeObject(const std::string& json) const {
        nlohmann::ordered_json parsed = ParseObject(json);
        try {
            return parsed.get<T>();
        } catch (const nlohmann::ordered_json::exception& e) {
            throw DeserializationFailure(json, e.what());
        }
    }

protected:
    // Logs the failure and returns the exception to raise.
    static BackendException DeserializationFailure(const std::string& json, const std::string& failure);
};

class JsonSerializationOption : public ISerializationOption {
public:
    std::string ContentType() const override { return "application/json"; }
    std::string SerializeObject(const nlohmann::ordered_json& obj) const override;
    nlohmann::ordered_json ParseObject(const std::string& json) const override;
};

using HeaderList = std::vector<std::pair<std::string, std::string>>;

class HttpClient {
public:
    template <class T>
    using Success = std::function<void(const T&)>;
    using Failure = std::function<void(const BackendException&)>;

    explicit HttpClient(std::shared_ptr<ISerializationOption> serializationOption)
        : serializationOption_(std::move(serializationOption)) {}

    // A POST with free headers, set in the list's order.
    template <class T>
    void Post(const std::string& url, const nlohmann::ordered_json& data, const std::optional<HeaderList>& headers,
              int timeout, Success<T> onSuccess, Failure onFailure) {
        auto request = std::make_shared<engine::WebRequest>(url, "POST");
        AddHeaders(*request, headers);
        request->SetTimeout(timeout);
        Post<T>(std::move(request), data, std::move(onSuccess), std::move(onFailure));
    }

    // A POST with the three signed headers.
    template <class T>
    void Post(const std::string& url, const nlohmann::ordered_json& data, const std::optional<AuthHeaders>& headers,
              int timeout, Success<T> onSuccess, Failure onFailure) {
        auto request = std::make_shared<engine::WebRequest>(url, "POST");
        AddHeaders(*request, headers);
        request->SetTimeout(timeout);
        Post<T>(std::move(request), data, std::move(onSuccess), std::move(onFailure));
    }

    // Sends a prepared request. Exactly one of the two callbacks runs, on the main thread in a
    // later frame (or at once when the body cannot be written).
    template <class T>
    void Post(std::shared_ptr<engine::WebRequest> request, const nlohmann::ordered_json& data, Success<T> onSuccess,
              Failure onFailure) {
        std::string body;
        try {
            body = WriteBody(data);
        } catch (const BackendException& e) {
            Fail(e, onFailure);
            return;
        }
        request->SetUploadBody(std::move(body));
        request->SetRequestHeader("Content-Type", serializationOption_->ContentType());
        auto option = serializationOption_;
        engine::Engine::Current().module<engine::WebRequests>().Send(
            std::move(request),
            [option, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](engine::WebRequest& done) {
                T response;
                try {
                    CheckOutcome(done);
                    response = option->DeserializeObject<T>(done.downloadText());
                    const BaseResponse& base = response;
                    if (base.retCode != std::optional<std::string>("0")) throw BackendException(base.retCode, base.msg);
                } catch (const BackendException& e) {
                    Fail(e, onFailure);
                    return;
                }
                if (onSuccess) onSuccess(response);
            });
    }

    static engine::WebRequest& AddHeaders(engine::WebRequest& request, const std::optional<HeaderList>& headers);
    static engine::WebRequest& AddHeaders(engine::WebRequest& request, const std::optional<AuthHeaders>& headers);

private:
    static std::string WriteBody(const nlohmann::ordered_json& data);
    // Throws the BackendException for a request that did not succeed.
    static void CheckOutcome(const engine::WebRequest& request);
    static void Fail(const BackendException& e, const Failure& onFailure);

    std::shared_ptr<ISerializationOption> serializationOption_;
};

}  // namespace backend
