#pragma once
// A small client of the note-database service: reads a database's schema, queries its pages and
// lists the workspace's users. Each call is a routine the caller starts on the host; it ends by
// calling the caller's callback once. The client must outlive the routines it made. Main thread.
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WebRequest.h"
#include "services/notion/NotionRecords.h"

class Notion {
public:
    enum class RequestType {
        GET = 0,
        POST = 1
    };

    static constexpr const char* version = "v1";
    // The service's public origin; a setting so that a deployment or a test can point elsewhere.
    static constexpr const char* DEFAULT_ORIGIN = "https://api.notion.com";
    static constexpr const char* API_VERSION = "2021-05-13";
    static void SetOrigin(std::string origin);
    static std::string rootUrl();
    static std::string urlDB() { return rootUrl() + "/databases"; }
    static std::string urlUsers() { return rootUrl() + "/users"; }

    using TextCallback = std::function<void(const std::string&)>;

    // The integration key is kept for the headers only and never logged.
    explicit Notion(std::string key) : apiKey(std::move(key)) {}

    bool debug = true;
    // Seconds a call may take from its start to its last byte, as for the backend and A/B-test
    // clients; a server that hangs, stops after its headers or drips its answer ends there.
    static constexpr int DEFAULT_TIMEOUT_SECONDS = 20;
    int timeoutSeconds = DEFAULT_TIMEOUT_SECONDS;

    // A GET, or a POST with `form` as its body (empty when absent); none for any other type.
    std::shared_ptr<engine::WebRequest> WebRequestWithAuth(const std::string& url, RequestType type,
                                                           const std::optional<std::string>& form) const;

    // The raw routines: the callback receives the answer's text whatever its status.
    engine::Routine GetJSON(std::string url, TextCallback callback);
    engine::Routine PostJSON(std::string url, TextCallback callback, std::optional<std::string> form = std::nullopt);
    engine::Routine GetDatabaseJSON(std::string database_id, TextCallback callback);
    engine::Routine QueryDatabaseJSON(std::string database_id, TextCallback callback);

    // The parsed reads: an error status, a failed transfer or text that does not parse is logged
    // and delivers no result.
    template <class T>
    engine::Routine GetDatabase(std::string database_id, std::function<void(std::optional<Database<T>>)> callback) {
        return Fetch(
            urlDB() + "/" + database_id, RequestType::GET, std::nullopt,
            [this, callback = std::move(callback)](const engine::WebRequest& r) { callback(Parse<Database<T>>(r)); });
    }
    template <class T>
    engine::Routine QueryDatabase(std::string database_id,
                                  std::function<void(std::optional<DatabaseQueryResponse<T>>)> callback) {
        return Fetch(urlDB() + "/" + database_id + "/query", RequestType::POST, std::nullopt,
                     [this, callback = std::move(callback)](const engine::WebRequest& r) {
                         callback(Parse<DatabaseQueryResponse<T>>(r));
                     });
    }
    engine::Routine GetUsers(std::function<void(std::optional<DatabaseUsers>)> callback);

private:
    using Done = std::function<void(const engine::WebRequest&)>;
    engine::Routine Fetch(std::string url, RequestType type, std::optional<std::string> form, Done done);

    // Logs and returns false for an answer that carries no usable result.
    bool Usable(const engine::WebRequest& request) const;

    template <class R>
    std::optional<R> Parse(const engine::WebRequest& request) const {
        if (!Usable(request)) return std::nullopt;
        const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(request.downloadText(), nullptr, false);
        if (!parsed.is_object()) {
            engine::Log::Error("Notion: the answer of " + request.url() + " is not a JSON object");
            return std::nullopt;
        }
        try {
            return parsed.get<R>();
        } catch (const nlohmann::ordered_json::exception& e) {
            engine::Log::Error("Notion: the answer of " + request.url() + " does not read: " + e.what());
            return std::nullopt;
        }
    }

    std::string apiKey;
};
