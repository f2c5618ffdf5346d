// The backend client against a real loopback server that checks the signed headers as the
// receiving backend does: bcrypt verification of key + "_" + timestamp + "_" + nonce.
#include <arpa/inet.h>
#include <crypt.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include "services/testing/LoopbackServer.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/engine/WebRequest.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "services/backend/AuthHeaders.h"
#include "services/backend/BackendErrors.h"
#include "services/backend/HttpClient.h"

namespace backend {
namespace {

// A throwaway key, only ever seen by this test's own server.
const std::string TEST_KEY = "test-key-0123456789";

struct EchoResponse : BaseResponse {
    std::string echo;
};
void from_json(const nlohmann::ordered_json& j, EchoResponse& r) {
    from_json(j, static_cast<BaseResponse&>(r));
    r.echo = j.value("echo", "");
}

bool PeerAccepts(const httplib::Request& req) {
    const std::string token = req.get_header_value("token");
    const std::string hashData =
        TEST_KEY + "_" + req.get_header_value("timestamp") + "_" + req.get_header_value("nonce");
    crypt_data data{};
    const char* hash = crypt_r(hashData.c_str(), token.c_str(), &data);
    return token.size() == 60 && hash != nullptr && token == hash;
}

class BackendClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_.Post("/ok", [this](const httplib::Request& req, httplib::Response& res) {
            ++okHits_;
            if (!PeerAccepts(req) || req.get_header_value("Content-Type") != "application/json") {
                res.set_content(R"({"retCode":"13500","msg":"bad token"})", "application/json");
                return;
            }
            const auto body = nlohmann::ordered_json::parse(req.body, nullptr, false);
            res.set_content(
                nlohmann::ordered_json{{"retCode", "0"}, {"msg", "ok"}, {"echo", body.value("name", "")}}.dump(),
                "application/json");
        });
        server_.Post("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"retCode":"14000","msg":"x"})", "application/json");
        });
        server_.Post("/nocode", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"msg":"y"})", "application/json");
        });
        server_.Post("/500", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content(R"({"retCode":"0","msg":"lost"})", "application/json");
        });
        server_.Post("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content(R"({"retCode":"0","msg":"late"})", "application/json");
        });
        server_.Post("/notjson", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("retCode=0", "text/plain");
        });
        server_.Post("/null", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("null", "application/json");
        });
        server_.Post("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"retCode":"0","msg":")" + std::string(8192, 'a') + R"("})", "application/json");
        });
        server_.Post("/redirect",
                     [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok", 307); });
        port_ = loopback_.Start();
        ASSERT_GT(port_, 0);
    }

    void TearDown() override { loopback_.Stop(); }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    struct Outcome {
        std::optional<EchoResponse> response;
        std::optional<BackendException> error;
    };

    // Steps frames until the call completes, for at most ten seconds of real time.
    Outcome Await(const std::function<void(HttpClient::Success<EchoResponse>, HttpClient::Failure)>& start) {
        auto outcome = std::make_shared<Outcome>();
        auto finished = std::make_shared<bool>(false);
        start([=](const EchoResponse& r) { outcome->response = r, *finished = true; },
              [=](const BackendException& e) { outcome->error = e, *finished = true; });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!*finished && std::chrono::steady_clock::now() < deadline) {
            h_.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(*finished) << "the call never completed";
        return *outcome;
    }

    Outcome Signed(const std::string& path, int timeout = Defaults::DefaultTimeoutInSec) {
        return Await([&](auto ok, auto fail) {
            client_.Post<EchoResponse>(Url(path), nlohmann::ordered_json{{"name", "hero"}},
                                       std::optional<AuthHeaders>(OrvelBackendAuthService::GetAuthHeaders(TEST_KEY)),
                                       timeout, ok, fail);
        });
    }

    engine::testing::HeadlessEngine h_;
    HttpClient client_{std::make_shared<JsonSerializationOption>()};
    LoopbackServer loopback_;
    httplib::Server& server_ = loopback_.routes;
    int port_ = 0;
    std::atomic<int> okHits_{0};
};

TEST_F(BackendClientTest, SignedCallTheServerVerifiesSucceeds) {
    Outcome o = Signed("/ok");
    ASSERT_TRUE(o.response.has_value()) << (o.error ? o.error->what() : "");
    EXPECT_EQ(o.response->retCode, "0");
    EXPECT_EQ(o.response->msg, "ok");
    EXPECT_EQ(o.response->echo, "hero");
    EXPECT_FALSE(h_.log().Contains(engine::LogLevel::Error, "Post failed"));
}

TEST_F(BackendClientTest, FailuresSurfaceWithTheirCodes) {
    struct Case {
        std::string path;
        std::optional<std::string> code;
        std::optional<std::string> msg;
        std::optional<std::string> detail;  // nullopt: no detail; "*": any detail
        const char* specificLine;  // the error line before "Post failed: ", if any
    };
    const Case cases[] = {
        {"/fail", "14000", "x", std::nullopt, nullptr},
        {"/nocode", std::nullopt, "y", std::nullopt, nullptr},
        {"/500", "50002", "Couldn't send request.", "HTTP/1.1 500", "Error While Sending Post: HTTP/1.1 500"},
        {"/notjson", "11500", std::nullopt, "*", "DeSerialization Failure: retCode=0. Error: "},
        {"/null", "11500", std::nullopt, "*", "DeSerialization Failure: null. Error: "},
        {"/redirect", "50002", "Couldn't send request.", "HTTP/1.1 307", "Error While Sending Post: HTTP/1.1 307"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        h_.log().Clear();
        Outcome o = Signed(c.path);
        ASSERT_TRUE(o.error.has_value());
        EXPECT_EQ(o.error->Code, c.code);
        EXPECT_EQ(o.error->Msg, c.msg);
        if (c.detail == std::optional<std::string>("*")) {
            EXPECT_TRUE(o.error->Detail.has_value());
        } else {
            EXPECT_EQ(o.error->Detail, c.detail);
        }
        if (c.specificLine != nullptr) {
            EXPECT_TRUE(h_.log().Contains(engine::LogLevel::Error, c.specificLine));
        }
        EXPECT_TRUE(h_.log().Contains(engine::LogLevel::Error, std::string("Post failed: ") + o.error->what()));
    }
    // The redirect's target was never asked: the signed headers went nowhere else.
    EXPECT_EQ(okHits_.load(), 0);
}

TEST_F(BackendClientTest, TimeoutRaises50003) {
    Outcome o = Signed("/slow", 1);
    ASSERT_TRUE(o.error.has_value());
    EXPECT_STREQ(o.error->what(), "Code: 50003, Msg: Couldn't send request. Timeout., Detail: Request timeout");
    EXPECT_TRUE(h_.log().Contains(engine::LogLevel::Error, "Error While Sending Post: Request timeout"));
}

TEST_F(BackendClientTest, RefusedConnectionRaises50001) {
    // A port that was just free: bound, then closed without listening.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    ::close(fd);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/ok";
    Outcome o = Await([&](auto ok, auto fail) {
        client_.Post<EchoResponse>(url, nlohmann::ordered_json::object(), std::optional<HeaderList>(), 5, ok, fail);
    });
    ASSERT_TRUE(o.error.has_value());
    EXPECT_EQ(o.error->Code, "50001");
    EXPECT_TRUE(o.error->Detail.has_value());
}

TEST_F(BackendClientTest, OversizedBodyIsCutAndRaises50002) {
    Outcome o = Await([&](auto ok, auto fail) {
        auto request = std::make_shared<engine::WebRequest>(Url("/big"), "POST");
        request->SetMaxResponseBytes(4096);
        request->SetTimeout(5);
        client_.Post<EchoResponse>(request, nlohmann::ordered_json::object(), ok, fail);
    });
    ASSERT_TRUE(o.error.has_value());
    EXPECT_EQ(o.error->Code, "50002");
    EXPECT_EQ(o.error->Detail, "Response too large");
}

TEST_F(BackendClientTest, PlainHttpIsRefusedBeyondLoopback) {
    Outcome o = Await([&](auto ok, auto fail) {
        client_.Post<EchoResponse>("http://192.0.2.1/ok", nlohmann::ordered_json::object(), std::optional<HeaderList>(),
                                   5, ok, fail);
    });
    ASSERT_TRUE(o.error.has_value());
    EXPECT_EQ(o.error->Code, "50001");
    EXPECT_EQ(o.error->Detail, "Insecure connection not allowed");
    // A header that would smuggle another line is refused before anything is sent.
    o = Await([&](auto ok, auto fail) {
        client_.Post<EchoResponse>(Url("/ok"), nlohmann::ordered_json::object(),
                                   std::optional<HeaderList>(HeaderList{{"X-Id", "a\r\nInjected: 1"}}), 5, ok, fail);
    });
    ASSERT_TRUE(o.error.has_value());
    EXPECT_EQ(o.error->Detail, "Invalid header: X-Id");
    EXPECT_EQ(okHits_.load(), 0);
    EXPECT_TRUE(engine::IsLoopbackUrl("http://localhost:8080/x"));
    EXPECT_FALSE(engine::IsLoopbackUrl("http://127.0.0.1.example.com/x"));
}

TEST_F(BackendClientTest, BodyThatCannotBeWrittenRaises11000WithoutSending) {
    // Not UTF-8: the JSON writer refuses it.
    Outcome o = Await([&](auto ok, auto fail) {
        client_.Post<EchoResponse>(Url("/ok"), nlohmann::ordered_json{{"name", std::string("\xff\xfe")}},
                                   std::optional<HeaderList>(), 5, ok, fail);
    });
    ASSERT_TRUE(o.error.has_value());
    EXPECT_EQ(o.error->Code, "11000");
    EXPECT_TRUE(h_.log().Contains(engine::LogLevel::Error, "Serialization Failure: "));
    EXPECT_EQ(okHits_.load(), 0);
}

TEST(OrvelBackendAuthServiceTest, HeadersAreFreshLettersAndVerifiableTokens) {
    engine::testing::HeadlessEngine h;
    const AuthHeaders a = OrvelBackendAuthService::GetAuthHeaders(TEST_KEY);
    const AuthHeaders b = OrvelBackendAuthService::GetAuthHeaders(TEST_KEY);
    for (const AuthHeaders& x : {a, b}) {
        ASSERT_EQ(x.nonce.size(), 32u);
        EXPECT_EQ(x.nonce.find_first_not_of(StringUtils::LETTERS), std::string::npos);
        EXPECT_EQ(x.token.size(), 60u);
        EXPECT_EQ(x.token.rfind("$2a$10$", 0), 0u);
        EXPECT_EQ(x.timestamp.size(), 13u);
        EXPECT_TRUE(OrvelBackendAuthService::VerifyToken(
            OrvelBackendAuthService::CreateHashData(x.timestamp, x.nonce, TEST_KEY), x.token));
    }
    EXPECT_NE(a.nonce, b.nonce);
    // The same hash data twice still gives two tokens: a fresh salt each time.
    const std::string data = OrvelBackendAuthService::CreateHashData(a.timestamp, a.nonce, TEST_KEY);
    EXPECT_NE(OrvelBackendAuthService::CreateToken(data), OrvelBackendAuthService::CreateToken(data));
    EXPECT_FALSE(OrvelBackendAuthService::VerifyToken(data + "x", a.token));
}

TEST(OrvelBackendAuthServiceTest, SigningWithoutAUsableKeyIsRefused) {
    engine::testing::HeadlessEngine h;
    EXPECT_THROW(OrvelBackendAuthService::GetAuthHeaders(""), SigningKeyException);
    EXPECT_THROW(OrvelBackendAuthService::GetAuthHeaders(std::string(40, 'k')), SigningKeyException);
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "Signing refused"));
}

TEST(BackendExceptionTest, MessageShowsDetailOnlyWhenPresent) {
    EXPECT_STREQ(BackendException("14000", "x").what(), "Code: 14000, Msg: x");
    EXPECT_STREQ(BackendException(std::nullopt, std::nullopt).what(), "Code: , Msg: ");
    EXPECT_STREQ(BackendException::JsonSerializationError("bad").what(), "Code: 11000, Msg: , Detail: bad");
    EXPECT_EQ(ErrorCodes::ModuleNotFound().Msg, "Module Not Found!");
}

}  // namespace
}  // namespace backend
