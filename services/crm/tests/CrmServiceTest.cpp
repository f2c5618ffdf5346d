// The A/B-test client against a loopback server that checks the signed headers as the service
// does, with recording stand-ins for the analytics and user services.
#include <crypt.h>
#include <gtest/gtest.h>
#include "services/analytics/tests/AnalyticsTestDoubles.h"
#include "services/testing/LoopbackServer.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/utils/ConnectivityUtils.h"
#include "platform/engine/Application.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "services/analytics/tests/AnalyticsTestDoubles.h"
#include "services/backend/BackendErrors.h"
#include "services/crm/CrmErrors.h"
#include "services/crm/CrmService.h"

namespace {

// A throwaway key, only ever seen by this test's own server.
const std::string TEST_KEY = "crm-test-key-012345";

// The fixed id and the new-install answer are what the sync test later looks for as "user_id" and
// "is_new_install" in the request body.
class FixedUser : public AbstractService, public IUserService {
public:
    void OnInit() override { Status = ServiceStatus::INITIALIZED; }
    void OnDestroy() override {}
    bool IsNewInstall() override { return true; }
    std::string GetUserId() override { return "user-7"; }
    void SetUserId(std::string) override {}
    engine::DateTime GetInstallTime() override { return {}; }
};

std::string Text(const AnalyticsValue& v) { return AnalyticsValueExtensions::ToText(v); }

// Each test gets its own server, persistence and recorders. The server's handler can run on
// another thread than the test, so what they share is guarded: the hit count is atomic, and the
// answer and the received body are used under mutex_ once requests may be running.
class CrmServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConnectivityUtils::internetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::Application::version("2.3.4");
        server_.Post("/abtests/user", [this](const httplib::Request& req, httplib::Response& res) {
            // Counted before the token check, so a refused call still counts as a request that
            // reached the server.
            ++hits_;
            // The signed text is key, timestamp and nonce joined with underscores, in that order;
            // a client that joins them otherwise gets "denied".
            const std::string hashData =
                TEST_KEY + "_" + req.get_header_value("timestamp") + "_" + req.get_header_value("nonce");
            const std::string token = req.get_header_value("token");
            crypt_data data{};
            // crypt_r reads the method and salt from the token itself, so hashing the same text
            // again gives back the same token only if the client signed with TEST_KEY.
            const char* hash = crypt_r(hashData.c_str(), token.c_str(), &data);
            // A token that is not exactly 60 characters long is refused even if the hash would
            // match.
            if (token.size() != 60 || hash == nullptr || token != hash) {
                res.set_content(R"({"retCode":"13500","msg":"denied"})", "application/json");
                return;
            }
            // Reached only with a valid token, so body_ holds the body of the last accepted call.
            std::lock_guard lock(mutex_);
            body_ = nlohmann::ordered_json::parse(req.body, nullptr, false);
            res.set_content(answer_, "application/json");
        });
        // The port is known only after the start, and Make() needs it for the base URL.
        port_ = loopback_.Start();
        ASSERT_GT(port_, 0);
    }

    // Reachability and version are set through static calls and would outlast the fixture, so they
    // are put back for the tests that follow.
    void TearDown() override {
        loopback_.Stop();
        ConnectivityUtils::internetReachability(NetworkReachability::NotReachable);
        engine::Application::version("1.0.0");
    }

    // Hands the settings over directly, so neither the environment nor a settings file plays a
    // part. Services made in one test share persistence_ and analytics_: a second Make() stands
    // for a restart and sees what the first one stored.
    std::unique_ptr<CrmService> Make(const std::string& key = TEST_KEY) {
        CrmSettings settings;
        settings.baseUrl = "http://127.0.0.1:" + std::to_string(port_);
        settings.signingKey = key;
        auto service = std::make_unique<CrmService>(persistence_, user_, analytics_, settings);
        service->OnInit();
        return service;
    }

    struct Outcome {
        bool succeeded = false;
        std::string failure;
        bool finished = false;
    };

    // Runs one synchronisation to its end and returns what the callbacks recorded. The empty user
    // id makes the client take "user-7" from FixedUser.
    Outcome Sync(CrmService& service, nlohmann::ordered_json userData = nullptr) {
        // Shared with both callbacks, so one that comes after the deadline still writes to a live
        // object and not to a stack frame that is gone.
        auto outcome = std::make_shared<Outcome>();
        service.SyncUsersCrmTests(
            [outcome](const ListUsersCrmTestsRes&) { outcome->succeeded = outcome->finished = true; },
            [outcome](const std::exception& e) {
                outcome->failure = e.what();
                outcome->finished = true;
            },
            std::move(userData), "");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!outcome->finished && std::chrono::steady_clock::now() < deadline) {
            // The callbacks run in a later frame, so waiting without stepping the engine would
            // only run into the ten-second deadline.
            h_.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(outcome->finished) << "the synchronisation never completed";
        return *outcome;
    }

    // Declared first and so destroyed last: the engine outlives the other members of the fixture.
    engine::testing::HeadlessEngine h_;
    MemoryCorePersistence persistence_;
    FixedUser user_;
    RecordingAnalytics analytics_;
    LoopbackServer loopback_;
    // Refers to a member of loopback_, so it must stay declared after it.
    httplib::Server& server_ = loopback_.routes;
    int port_ = 0;
    std::atomic<int> hits_{0};
    std::mutex mutex_;
    nlohmann::ordered_json body_;
    std::string answer_;
};

// Of the five tests in the answer, "price" and "bare" are stored and reported, "hold" is reported
// but not stored, and "old" and "cond" leave no trace. The second half restarts the client on the
// same persistence.
TEST_F(CrmServiceTest, SuccessfulSyncStoresJoinedTestsAndReportsThem) {
    // Newly joined with a variant; joined earlier (not new); held out; joined without a variant;
    // condition not met.
    answer_ = R"({"retCode":"0","msg":"ok","cursor":"","crmTestList":[
        {"key":"price","isRegisteredNow":true,"memberStatus":2,"variant":{"key":"cheap","percentage":50}},
        {"key":"old","isRegisteredNow":false,"memberStatus":2,"variant":{"key":"a"}},
        {"key":"hold","isRegisteredNow":true,"memberStatus":1},
        {"key":"bare","isRegisteredNow":true,"memberStatus":2,"variant":null},
        {"key":"cond","isRegisteredNow":true,"memberStatus":0}]})";
    auto service = Make();
    Outcome o = Sync(*service, nlohmann::ordered_json{{"app_version", "9.9"}, {"level", 4}});
    ASSERT_TRUE(o.succeeded) << o.failure;

    {
        std::lock_guard lock(mutex_);
        EXPECT_EQ(body_["app_id"], engine::Application::identifier());
        EXPECT_EQ(body_["user_id"], "user-7");
        // An ordered_json object compares its members in order, so this also pins "is_new_install"
        // to the place after the caller's own data.
        EXPECT_EQ(body_["user_data"],
                  (nlohmann::ordered_json{{"app_version", "9.9"}, {"level", 4}, {"is_new_install", true}}));
    }
    EXPECT_TRUE(h_.log().Contains(engine::LogLevel::Info, "Success: ok"));

    ASSERT_EQ(service->GetTests().size(), 2u);
    EXPECT_TRUE(service->IsInThisVariant("price", "cheap"));
    // Joining without a variant stores the test with an empty variant key, so asking for ""
    // matches.
    EXPECT_TRUE(service->IsInThisVariant("bare", ""));
    EXPECT_FALSE(service->HasCrmTest("old"));
    EXPECT_FALSE(service->HasCrmTest("hold"));

    // One event each for "price", "hold" and "bare", in the order of the answer.
    ASSERT_EQ(analytics_.events.size(), 3u);
    const auto& price = analytics_.events[0].data;
    EXPECT_EQ(analytics_.events[0].name, "crm_test_enter");
    EXPECT_EQ(Text(price.at("status")), "in_test");
    EXPECT_EQ(Text(price.at("variant_key")), "cheap");
    // The provider is registered after the first join's own event.
    EXPECT_EQ(price.count("crm_payload"), 0u);
    EXPECT_EQ(Text(analytics_.events[1].data.at("status")), "hold_out");
    EXPECT_EQ(Text(analytics_.events[1].data.at("test_key")), "hold");
    const auto& bare = analytics_.events[2].data;
    // Without a variant the event leaves "variant_key" out, while the payload still carries
    // "variant_2" as an empty string to keep the numbered pairs complete.
    EXPECT_EQ(bare.count("variant_key"), 0u);
    // The event for "bare" already lists "bare" itself, so the test must be in the map before its
    // event goes out.
    EXPECT_EQ(Text(bare.at("crm_payload")), R"({"test_1":"price","variant_1":"cheap","test_2":"bare","variant_2":""})");

    // The map survives a restart, in order, and registers the payload again.
    RecordingAnalytics fresh;
    // No synchronisation runs on this instance, so its tests can only come from persistence. The
    // separate recorder shows that the payload was registered by this start and not left over from
    // the first service.
    CrmService restarted(persistence_, user_, fresh, CrmSettings{});
    restarted.OnInit();
    ASSERT_EQ(restarted.GetTests().size(), 2u);
    EXPECT_EQ(restarted.GetTests().begin()->first, "price");
    EXPECT_EQ(restarted.GetTests().at("price").variant.percentage, 50);
    ASSERT_EQ(fresh.payload.count("crm_payload"), 1u);
}

// The forced entry "k" lives in memory only. Through the cases below it must stay there, and a
// failed synchronisation must not write it out.
TEST_F(CrmServiceTest, FailuresEndInOneFailEventAndKeepTheStoredMap) {
    auto service = Make();
    service->ForceCrmTest("k", "v");
    // `status` is the expected text of the fail event: "*" alone means the same text as the
    // failure callback got, a trailing "*" means that only the part before it must match, anything
    // else must be equal. `requests` is how many calls may reach the server.
    struct Case {
        const char* name;
        std::string answer;
        NetworkReachability reach;
        std::string key;
        std::string status;
        int requests;
    };
    // The last two cases expect 0 requests, as they fail before anything is sent. With no key, the
    // SigningKeyException must arrive through the failure callback and not escape from the sync
    // call.
    const Case cases[] = {
        {"server refuses", R"({"retCode":"13500","msg":"denied"})", NetworkReachability::ReachableViaLocalAreaNetwork,
         TEST_KEY, "Msg: denied, Detail: ", 1},
        {"not JSON", "oops", NetworkReachability::ReachableViaLocalAreaNetwork, TEST_KEY, "Msg: , Detail: *", 1},
        {"offline", "", NetworkReachability::NotReachable, TEST_KEY, "network_is_not_reachable", 0},
        {"no key", "", NetworkReachability::ReachableViaLocalAreaNetwork, "", "*", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::lock_guard lock(mutex_);
            answer_ = c.answer;
        }
        ConnectivityUtils::internetReachability(c.reach);
        // The key is fixed when a service is built, so the "no key" case needs an instance of its
        // own. The other cases borrow the one that holds the forced entry.
        auto target = c.key == TEST_KEY ? std::move(service) : Make(c.key);
        // The recorder and the counter are shared by all cases; without clearing them the checks
        // for one event and for the request count would add up.
        analytics_.events.clear();
        hits_ = 0;
        Outcome o = Sync(*target);
        EXPECT_FALSE(o.succeeded);
        EXPECT_FALSE(o.failure.empty());
        ASSERT_EQ(analytics_.events.size(), 1u);
        EXPECT_EQ(analytics_.events[0].name, "crm_test_fail");
        const std::string status = Text(analytics_.events[0].data.at("status"));
        if (c.status == "*") {
            EXPECT_EQ(status, o.failure);
        } else if (c.status.back() == '*') {
            // Tests for a prefix: "Msg: , Detail: *" loses its star, and the status must then
            // begin with "Msg: , Detail: ".
            EXPECT_EQ(status.rfind(c.status.substr(0, c.status.size() - 1), 0), 0u) << status;
        } else {
            EXPECT_EQ(status, c.status);
        }
        EXPECT_EQ(hits_, c.requests);
        EXPECT_FALSE(persistence_.Has(CrmService::CRM_PERSISTENCY));
        if (c.key == TEST_KEY) {
            // Handed back for the next case, which would otherwise start from a null pointer.
            service = std::move(target);
            EXPECT_TRUE(service->IsInThisVariant("k", "v"));
        }
    }
    EXPECT_TRUE(h_.log().Contains(engine::LogLevel::Error, "Network is not reachable"));
    // The forced entry was never written, so a restart forgets it.
    EXPECT_FALSE(Make()->HasCrmTest("k"));
}

// The keys hold a quote and a backslash, which would break the payload if they were pasted into
// the JSON text unescaped.
TEST_F(CrmServiceTest, PayloadEscapesKeysAndForcingChangesTheVariant) {
    auto service = Make();
    // With no tests the payload is still a valid, empty object.
    EXPECT_EQ(service->GetCrmTestPayload(), "{}");
    service->ForceCrmTest("a\"b", "x\\y");
    service->ForceCrmTest("c", "1");
    // Forcing a known key replaces its variant in place: "c" stays the second test with variant
    // "2", and no "test_3" appears.
    service->ForceCrmTest("c", "2");
    EXPECT_TRUE(service->IsInThisVariant("c", "2"));
    EXPECT_FALSE(service->IsInThisVariant("c", "1"));
    // Parsing the text again proves that it is valid JSON and that the escaped keys come back
    // unchanged.
    const auto parsed = nlohmann::ordered_json::parse(service->GetCrmTestPayload());
    EXPECT_EQ(parsed,
              (nlohmann::ordered_json{{"test_1", "a\"b"}, {"variant_1", "x\\y"}, {"test_2", "c"}, {"variant_2", "2"}}));
    // Forcing alone registers no payload provider.
    EXPECT_TRUE(analytics_.payload.empty());
}

}  // namespace

namespace {

// Works on the real process environment, so the key and address variables are cleared first; one
// set on the machine would win over the file.
TEST(CrmSettingsTest, TheEnvironmentOverridesTheSettingsFile) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "crm_settings_test.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // Load() reads it.
    std::ofstream(file) << R"({"base_url":"https://ab.example.test","signing_key":"from-file-012345678"})";
    ::setenv(CrmSettings::FILE_VARIABLE, file.c_str(), 1);
    ::unsetenv(CrmSettings::KEY_VARIABLE);
    ::unsetenv(CrmSettings::URL_VARIABLE);
    CrmSettings fromFile = CrmSettings::Load();
    EXPECT_EQ(fromFile.baseUrl, "https://ab.example.test");
    EXPECT_EQ(fromFile.signingKey, "from-file-012345678");

    ::setenv(CrmSettings::KEY_VARIABLE, "from-env-0123456789", 1);
    // The file still names a key here, so this shows which source wins.
    EXPECT_EQ(CrmSettings::Load().signingKey, "from-env-0123456789");
    ::unsetenv(CrmSettings::KEY_VARIABLE);

    // An unreadable file is reported and leaves no key: signing then refuses.
    std::ofstream(file) << "not json";
    // Must exist before the next Load(), as its log is where the error is looked for.
    engine::testing::HeadlessEngine h;
    CrmSettings broken = CrmSettings::Load();
    EXPECT_TRUE(broken.signingKey.empty());
    EXPECT_EQ(broken.baseUrl, CrmSettings::DEFAULT_BASE_URL);
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "is not a JSON object"));
    ::unsetenv(CrmSettings::FILE_VARIABLE);
    std::filesystem::remove(file);
}

}  // namespace
