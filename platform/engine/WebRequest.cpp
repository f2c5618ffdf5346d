/*
 * Sends web requests through a libcurl that is opened at run time, without blocking the frame.
 * Send checks a request and either hands it to curl's multi handle as a Transfer or puts it in the
 * refused list; OnFrame then runs the refused completions, advances the transfers and turns curl's
 * outcome into the request's result. Every use of the function table depends on OpenCurl having
 * succeeded, and a non-null multi handle is the proof of that for the rest of the module.
 */
#include "platform/engine/WebRequest.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <type_traits>

#include <fmt/format.h>

#include "platform/engine/Log.h"

namespace engine {

namespace {

// The functions of libcurl used here, from the library opened at run time (dlopen) on first use,
// so that a run that sends nothing never loads it nor what it pulls in. It stays loaded.
struct CurlLibrary {
    // Null until OpenCurl binds them. Taking the types from curl's own declarations inside
    // decltype gives exact signatures without a link-time dependency on the library.
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_url) url = nullptr;
    decltype(&::curl_url_set) url_set = nullptr;
    decltype(&::curl_url_get) url_get = nullptr;
    decltype(&::curl_free) free = nullptr;
    decltype(&::curl_url_cleanup) url_cleanup = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
};

CurlLibrary gCurl;

// libcurl, opened and initialised once; false (with the reason logged once) when it cannot be.
bool OpenCurl() {
    // The static initialiser runs once, so a failure is remembered too: later calls return false
    // without trying or logging again.
    static const bool opened = [] {
        void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* why = dlerror();
            Log::Error(fmt::format("Web requests: libcurl cannot be opened: {}", why != nullptr ? why : "unknown"));
            return false;
        }
        bool all = true;
        auto bind = [&](auto& function, const char* name) {
            // dlsym returns void*, which is cast to the exact pointer type of the field being
            // filled.
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
            if (function == nullptr) {
                // Only the first missing name is logged, though binding goes on through the list.
                if (all) Log::Error(fmt::format("Web requests: libcurl has no {}", name));
                all = false;
            }
        };
        bind(gCurl.global_init, "curl_global_init");
        bind(gCurl.url, "curl_url");
        bind(gCurl.url_set, "curl_url_set");
        bind(gCurl.url_get, "curl_url_get");
        bind(gCurl.free, "curl_free");
        bind(gCurl.url_cleanup, "curl_url_cleanup");
        bind(gCurl.easy_cleanup, "curl_easy_cleanup");
        bind(gCurl.slist_free_all, "curl_slist_free_all");
        bind(gCurl.multi_init, "curl_multi_init");
        bind(gCurl.multi_remove_handle, "curl_multi_remove_handle");
        bind(gCurl.multi_cleanup, "curl_multi_cleanup");
        bind(gCurl.easy_init, "curl_easy_init");
        bind(gCurl.easy_setopt, "curl_easy_setopt");
        bind(gCurl.multi_add_handle, "curl_multi_add_handle");
        bind(gCurl.slist_append, "curl_slist_append");
        bind(gCurl.multi_perform, "curl_multi_perform");
        bind(gCurl.multi_info_read, "curl_multi_info_read");
        bind(gCurl.easy_getinfo, "curl_easy_getinfo");
        bind(gCurl.easy_strerror, "curl_easy_strerror");
        // One missing function rules out the whole library, so no caller has to test single
        // pointers.
        if (!all) return false;
        gCurl.global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    return opened;
}

// The scheme and host of `url` in lower case, or empty texts when it cannot be read.
std::pair<std::string, std::string> SchemeAndHost(const std::string& url) {
    std::pair<std::string, std::string> out;
    if (!OpenCurl()) return out;
    CURLU* u = gCurl.url();
    if (u == nullptr) return out;
    // Flags of 0 make curl demand a scheme instead of guessing one, so "localhost/a" fails here
    // and both texts stay empty.
    if (gCurl.url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        if (gCurl.url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK) out.first = scheme;
        if (gCurl.url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) out.second = host;
        // curl allocates these texts, so curl must free them. Both start as null, which curl_free
        // accepts, so a failed read needs no special case.
        gCurl.free(scheme);
        gCurl.free(host);
    }
    gCurl.url_cleanup(u);
    for (auto* s : {&out.first, &out.second})
        std::transform(s->begin(), s->end(), s->begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Runs a completion; one that throws is logged and the others still run.
void Complete(WebRequest& request, const std::function<void(WebRequest&)>& done) {
    if (!done) return;
    try {
        done(request);
    } catch (const std::exception& e) {
        Log::Exception(e.what());
    }
}

}  // namespace

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    for (auto& [n, v] : headers_) {
        if (n == name) {
            v = value;
            return;
        }
    }
    headers_.emplace_back(name, value);
}

bool IsLoopbackUrl(const std::string& url) {
    auto [scheme, host] = SchemeAndHost(url);
    if (scheme != "http" && scheme != "https") return false;
    // curl returns an IPv6 host with its brackets, hence "[::1]". The whole host must match, so
    // "localhost.test" is not loopback.
    return host == "127.0.0.1" || host == "[::1]" || host == "localhost";
}

// One request handed to curl. It is held by unique_ptr because curl keeps raw pointers to the
// object and its error buffer: the address must not change when the owner moves between vectors.
struct WebRequests::Transfer {
    std::shared_ptr<WebRequest> request;
    std::function<void(WebRequest&)> done;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The easy handle goes first, as it still refers to the header list.
        if (easy != nullptr) gCurl.easy_cleanup(easy);
        gCurl.slist_free_all(headers);
    }

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        WebRequest& r = *t->request;
        // The cap is inclusive and a chunk is taken whole or not at all. With a cap of 1000 and
        // 900 bytes held, 100 more are accepted and 101 end the transfer.
        if (r.response_.size() + n > r.maxResponseBytes_) {
            r.tooLarge_ = true;
            return 0;  // ends the transfer with a write error
        }
        r.response_.append(data, n);
        return n;
    }
};

WebRequests::WebRequests() = default;

WebRequests::~WebRequests() {
    // Each easy handle has to leave the multi handle before its Transfer cleans it up, and the
    // multi handle goes last. If curl was never opened the list is empty, so no null function is
    // called.
    for (auto& t : transfers_) gCurl.multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    transfers_.clear();
    if (multi_ != nullptr) gCurl.multi_cleanup(static_cast<CURLM*>(multi_));
}

void WebRequests::Send(std::shared_ptr<WebRequest> request, std::function<void(WebRequest&)> done) {
    if (!request) return;
    // Moves both parameters away, so every use must be followed by a return. The completion waits
    // for OnFrame and never runs inside Send.
    auto refuse = [&](std::string why) {
        request->result_ = WebRequestResult::ConnectionError;
        request->error_ = std::move(why);
        refused_.emplace_back(std::move(request), std::move(done));
    };
    // The transfers' handle is made with the first request.
    if (multi_ == nullptr && OpenCurl()) {
        multi_ = gCurl.multi_init();
        if (multi_ == nullptr) Log::Error("Web requests: curl_multi_init failed");
    }
    // A failed curl_multi_init is tried again by the next Send, while a failure to open the
    // library is final.
    if (multi_ == nullptr) {
        refuse("Cannot create request");
        return;
    }
    auto [scheme, host] = SchemeAndHost(request->url());
    // https passes with any host, http only with a loopback one. An unreadable address gives an
    // empty scheme and is refused here as well.
    if (scheme != "https" && !(scheme == "http" && IsLoopbackUrl(request->url()))) {
        refuse("Insecure connection not allowed");
        return;
    }
    for (const auto& [name, value] : request->requestHeaders()) {
        // A line break would let one header start another, and a colon in the name would move the
        // point where name and value split.
        if (name.empty() || name.find_first_of(":\r\n") != std::string::npos ||
            value.find_first_of("\r\n") != std::string::npos) {
            refuse("Invalid header: " + name);
            return;
        }
    }
    auto t = std::make_unique<Transfer>();
    // Copied, not moved: the code below still reads the request, and refuse may yet need it.
    t->request = request;
    t->easy = gCurl.easy_init();
    if (multi_ == nullptr || t->easy == nullptr) {
        refuse("Cannot create request");
        return;
    }
    CURL* e = t->easy;
    gCurl.easy_setopt(e, CURLOPT_URL, request->url().c_str());
    gCurl.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // easy_setopt is variadic and converts nothing, so numbers must have the type curl reads: long
    // here, hence the L, and curl_off_t for the _LARGE options.
    gCurl.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    gCurl.easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    gCurl.easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    gCurl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    gCurl.easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    gCurl.easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    gCurl.easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    // Stops an answer whose announced length is over the cap; Write counts the bytes that really
    // arrive, which also covers answers that announce none.
    gCurl.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request->maxResponseBytes()));
    if (request->timeout() > 0) gCurl.easy_setopt(e, CURLOPT_TIMEOUT, static_cast<long>(request->timeout()));
    if (request->method() != "GET" && request->method() != "POST")
        gCurl.easy_setopt(e, CURLOPT_CUSTOMREQUEST, request->method().c_str());
    if (request->method() == "POST") {
        gCurl.easy_setopt(e, CURLOPT_POST, 1L);
        // The size must be set before COPYPOSTFIELDS, which otherwise measures the body as C text
        // and would cut it at the first zero byte.
        gCurl.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->uploadBody().size()));
        gCurl.easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request->uploadBody().data());
    }
    // No "Expect: 100-continue" pause before the body.
    t->headers = gCurl.slist_append(t->headers, "Expect:");
    for (const auto& [name, value] : request->requestHeaders())
        t->headers = gCurl.slist_append(t->headers, (name + ": " + value).c_str());
    // curl stores the pointer without copying the list, so the Transfer keeps it until the easy
    // handle is gone.
    gCurl.easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    if (gCurl.multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        refuse("Cannot start request");
        return;
    }
    // Moved only now, since each refusal above still needs the completion.
    t->done = std::move(done);
    transfers_.push_back(std::move(t));
}

void WebRequests::OnFrame() {
    // Taken out first, because a completion may call Send and add to refused_; such an entry waits
    // for the next frame.
    auto refused = std::move(refused_);
    refused_.clear();
    for (auto& [request, done] : refused) Complete(*request, done);
    if (multi_ == nullptr || transfers_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    // Does the work that is possible now and returns without waiting. Finished transfers are found
    // through the messages below, not through the running count.
    gCurl.multi_perform(multi, &running);
    std::vector<std::unique_ptr<Transfer>> finished;
    int left = 0;
    while (CURLMsg* msg = gCurl.multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(transfers_.begin(), transfers_.end(),
                               [&](const auto& t) { return t->easy == msg->easy_handle; });
        if (it == transfers_.end()) continue;
        Transfer& t = **it;
        WebRequest& r = *t.request;
        // Read before the handle is removed, as removal invalidates the message.
        const CURLcode code = msg->data.result;
        gCurl.easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.responseCode_);
        if (code == CURLE_OK) {
            // CURLE_OK means only that an answer arrived in full. A 204 is a success, while 302
            // and 404 become protocol errors that keep their response text.
            if (r.responseCode_ >= 300) {
                r.result_ = WebRequestResult::ProtocolError;
                r.error_ = "HTTP/1.1 " + std::to_string(r.responseCode_);
            } else {
                r.result_ = WebRequestResult::Success;
            }
        } else if (r.tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
            // Reached in two ways: Write refused a chunk, or curl saw too large an announced
            // length. The partial text is dropped.
            r.result_ = WebRequestResult::DataProcessingError;
            r.error_ = "Response too large";
            r.response_.clear();
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            r.result_ = WebRequestResult::ConnectionError;
            r.error_ = "Request timeout";
        } else {
            r.result_ = WebRequestResult::ConnectionError;
            // The buffer stays empty when curl has no detail to give, so the code's general text
            // stands in.
            r.error_ = t.errorBuffer[0] != '\0' ? std::string(t.errorBuffer) : std::string(gCurl.easy_strerror(code));
        }
        gCurl.multi_remove_handle(multi, t.easy);
        // Moving the pointer keeps the Transfer alive, so only an empty slot is erased.
        finished.push_back(std::move(*it));
        transfers_.erase(it);
    }
    // Completions run after the loop because one may call Send, and growing transfers_ during the
    // loop would invalidate its iterator.
    for (auto& t : finished) Complete(*t->request, t->done);
}

}  // namespace engine
