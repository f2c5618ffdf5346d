#pragma once
// Web requests over libcurl's multi interface. The `WebRequests` module steps every transfer once
// per frame on the main thread (early frame), and a request's completion runs there too.
// HTTPS checks the peer's certificate and host name; redirects are never followed (a 3xx answer is
// a protocol error), the response body is capped, and plain http is refused except to loopback.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"

namespace engine {

enum class WebRequestResult {
    InProgress,
    Success,
    ConnectionError,  // no answer: refused, unreachable, timed out ("Request timeout"), insecure
    ProtocolError,  // an answer with an HTTP status of 300 or more
    DataProcessingError,  // the answer could not be taken in (too large)
};

class WebRequest {
public:
    static constexpr std::size_t DEFAULT_MAX_RESPONSE_BYTES = 4u * 1024u * 1024u;

    WebRequest(std::string url, std::string method) : url_(std::move(url)), method_(std::move(method)) {}

    const std::string& url() const { return url_; }
    const std::string& method() const { return method_; }

    // Headers are sent in the order set; setting a name again replaces its value in place.
    void SetRequestHeader(const std::string& name, const std::string& value);
    const std::vector<std::pair<std::string, std::string>>& requestHeaders() const { return headers_; }
    void SetUploadBody(std::string body) { body_ = std::move(body); }
    const std::string& uploadBody() const { return body_; }
    // Seconds for the whole transfer; 0 means none.
    void SetTimeout(int seconds) { timeoutSeconds_ = seconds < 0 ? 0 : seconds; }
    int timeout() const { return timeoutSeconds_; }
    void SetMaxResponseBytes(std::size_t bytes) { maxResponseBytes_ = bytes; }
    std::size_t maxResponseBytes() const { return maxResponseBytes_; }

    bool isDone() const { return result_ != WebRequestResult::InProgress; }
    WebRequestResult result() const { return result_; }
    const std::string& error() const { return error_; }
    long responseCode() const { return responseCode_; }
    const std::string& downloadText() const { return response_; }

private:
    friend class WebRequests;

    std::string url_;
    std::string method_;
    std::vector<std::pair<std::string, std::string>> headers_;
    std::string body_;
    int timeoutSeconds_ = 0;
    std::size_t maxResponseBytes_ = DEFAULT_MAX_RESPONSE_BYTES;
    WebRequestResult result_ = WebRequestResult::InProgress;
    std::string error_;
    long responseCode_ = 0;
    std::string response_;
    bool tooLarge_ = false;
};

// True for an http(s) address whose host is 127.0.0.1, ::1 or "localhost".
bool IsLoopbackUrl(const std::string& url);

class WebRequests : public EngineModule {
public:
    static constexpr EnginePhase PHASE = EnginePhase::EarlyFrame;
    static constexpr int RANK = 200;

    WebRequests();
    ~WebRequests() override;
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    // Starts `request`; `done` runs on the main thread in a later frame once it is done (also when
    // it is refused before any transfer). A request still running when the engine ends is dropped
    // without its completion.
    void Send(std::shared_ptr<WebRequest> request, std::function<void(WebRequest&)> done);
    std::size_t pendingCount() const { return transfers_.size() + refused_.size(); }

    void OnFrame() override;

private:
    struct Transfer;
    void* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::vector<std::pair<std::shared_ptr<WebRequest>, std::function<void(WebRequest&)>>> refused_;
};

}  // namespace engine
