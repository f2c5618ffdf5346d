#include "services/notion/Notion.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/LogExcerpt.h"

namespace {

std::string& Origin() {
    static std::string origin = Notion::DEFAULT_ORIGIN;
    return origin;
}

}  // namespace

void Notion::SetOrigin(std::string origin) {
    Origin() = origin.empty() ? std::string(DEFAULT_ORIGIN) : std::move(origin);
}

std::string Notion::rootUrl() { return Origin() + "/" + version; }

std::shared_ptr<engine::WebRequest> Notion::WebRequestWithAuth(const std::string& url, RequestType type,
                                                               const std::optional<std::string>& form) const {
    std::shared_ptr<engine::WebRequest> request;
    if (type == RequestType::GET) {
        request = std::make_shared<engine::WebRequest>(url, "GET");
    } else if (type == RequestType::POST) {
        request = std::make_shared<engine::WebRequest>(url, "POST");
        request->SetUploadBody(form.value_or(std::string()));
    } else {
        return nullptr;
    }
    request->SetRequestHeader("Authorization", "Bearer " + apiKey);
    request->SetRequestHeader("Content-Type", "application/json");
    request->SetRequestHeader("Notion-Version", API_VERSION);
    return request;
}

engine::Routine Notion::Fetch(std::string url, RequestType type, std::optional<std::string> form, Done done) {
    if (debug) engine::Log::Info(std::string(type == RequestType::GET ? "GET" : "POST") + " Requesting: " + url);
    std::shared_ptr<engine::WebRequest> request = WebRequestWithAuth(url, type, form);
    if (!request) co_return;
    request->SetTimeout(timeoutSeconds);
    auto finished = std::make_shared<bool>(false);
    engine::Engine::Current().module<engine::WebRequests>().Send(request,
                                                                 [finished](engine::WebRequest&) { *finished = true; });
    auto isFinished = [finished] { return *finished; };
    co_await engine::WaitUntil(isFinished);
    done(*request);
}

engine::Routine Notion::GetJSON(std::string url, TextCallback callback) {
    return Fetch(std::move(url), RequestType::GET, std::nullopt,
                 [callback = std::move(callback)](const engine::WebRequest& r) { callback(r.downloadText()); });
}

engine::Routine Notion::PostJSON(std::string url, TextCallback callback, std::optional<std::string> form) {
    return Fetch(std::move(url), RequestType::POST, std::move(form),
                 [callback = std::move(callback)](const engine::WebRequest& r) { callback(r.downloadText()); });
}

engine::Routine Notion::GetDatabaseJSON(std::string database_id, TextCallback callback) {
    return GetJSON(urlDB() + "/" + database_id, std::move(callback));
}

engine::Routine Notion::QueryDatabaseJSON(std::string database_id, TextCallback callback) {
    return PostJSON(urlDB() + "/" + database_id + "/query", std::move(callback));
}

engine::Routine Notion::GetUsers(std::function<void(std::optional<DatabaseUsers>)> callback) {
    return Fetch(
        urlUsers() + "/", RequestType::GET, std::nullopt,
        [this, callback = std::move(callback)](const engine::WebRequest& r) { callback(Parse<DatabaseUsers>(r)); });
}

bool Notion::Usable(const engine::WebRequest& request) const {
    if (debug) engine::Log::Info("Received: " + engine::LogExcerpt(request.downloadText()));
    if (request.result() == engine::WebRequestResult::Success) return true;
    if (request.result() == engine::WebRequestResult::ProtocolError) {
        engine::Log::Error("Notion: " + request.url() + " answered with status " +
                           std::to_string(request.responseCode()));
    } else {
        engine::Log::Error("Notion: " + request.url() + " failed: " + request.error());
    }
    return false;
}
