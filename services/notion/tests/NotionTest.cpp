// The note-database client against a loopback server standing in for the service.
#include <gtest/gtest.h>
#include "services/testing/LoopbackServer.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/engine/Behaviour.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "services/notion/Notion.h"

namespace {

class RoutineHost : public engine::Behaviour {};

struct Row {
    TitleProperty Name;
    NumberProperty Score;
    CheckboxProperty Done;
    SelectProperty Kind;
};
void from_json(const nlohmann::ordered_json& j, Row& r) {
    notion::Read(j, "Name", r.Name);
    notion::Read(j, "Score", r.Score);
    notion::Read(j, "Done", r.Done);
    notion::Read(j, "Kind", r.Kind);
}

const char* DATABASE = R"({"id":"db1","created_time":"2021-01-01","title":[{"plain_text":"Levels"}],
    "properties":{"Name":{"id":"t","type":"title","title":[{"text":{"content":"","link":"https://x.test"}}]},
                  "Kind":{"id":"k","type":"select","select":{"id":"o1","name":"boss","color":"red"}}}})";
const char* QUERY = R"({"results":[
    {"id":"p1","properties":{"Name":{"title":[{"text":{"content":"Cave"}}]},"Score":{"number":2.5},"Done":{"checkbox":true}}},
    {"id":"p2","properties":{"Name":{"title":[]}}}]})";
const char* ERROR_ANSWER = R"({"object":"error","status":404,"message":"Could not find database"})";

class NotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_.Get("/v1/databases/db1", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.set_content(DATABASE, "application/json");
        });
        server_.Get("/v1/databases/missing", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.status = 404;
            res.set_content(ERROR_ANSWER, "application/json");
        });
        server_.Post("/v1/databases/db1/query", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.set_content(QUERY, "application/json");
        });
        server_.Get("/v1/users/", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.set_content(R"({"results":[{"name":"Ada","person":{"email":"ada@x.test"}}]})", "application/json");
        });
        const int port = loopback_.Start();
        ASSERT_GT(port, 0);
        Notion::SetOrigin("http://127.0.0.1:" + std::to_string(port));
        host_ = h_.CreateObject("notion host")->AddBehaviour<RoutineHost>();
    }

    void TearDown() override {
        release_ = true;  // the stalling routes end their answers
        Notion::SetOrigin("");
        loopback_.Stop();
    }

    void Record(const httplib::Request& req) {
        std::lock_guard lock(mutex_);
        method_ = req.method;
        body_ = req.body;
        auth_ = req.get_header_value("Authorization");
        version_ = req.get_header_value("Notion-Version");
    }

    // Starts the routine on the host and steps frames until `done` holds (ten seconds at most).
    void Run(engine::Routine routine, const bool& done) {
        host_->StartRoutine(std::move(routine));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done && std::chrono::steady_clock::now() < deadline) {
            h_.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done) << "the routine never called back";
    }

    engine::testing::HeadlessEngine h_;
    LoopbackServer loopback_;
    httplib::Server& server_ = loopback_.routes;
    RoutineHost* host_ = nullptr;
    Notion notion_{"secret_abc"};
    std::mutex mutex_;
    std::string method_, body_, auth_, version_;
    std::atomic<bool> release_{false};
};

TEST_F(NotionTest, ParsedReadsFollowTheFieldNames) {
    bool done = false;
    std::optional<Database<Row>> db;
    Run(notion_.GetDatabase<Row>("db1", [&](std::optional<Database<Row>> r) { db = std::move(r), done = true; }), done);
    ASSERT_TRUE(db.has_value());
    EXPECT_EQ(db->id, "db1");
    ASSERT_EQ(db->title.size(), 1u);
    EXPECT_EQ(db->title[0].plain_text, "Levels");
    // An empty content gives the link.
    EXPECT_EQ(db->properties.Name.Value(), "https://x.test");
    EXPECT_EQ(db->properties.Kind.Value().name, "boss");
    EXPECT_TRUE(h_.log().Contains(engine::LogLevel::Info, "GET Requesting: " + Notion::urlDB() + "/db1"));

    done = false;
    std::optional<DatabaseQueryResponse<Row>> query;
    Run(notion_.QueryDatabase<Row>("db1", [&](auto r) { query = std::move(r), done = true; }), done);
    ASSERT_TRUE(query.has_value());
    ASSERT_EQ(query->results.size(), 2u);
    EXPECT_EQ(query->results[0].properties.Name.Value(), "Cave");
    EXPECT_EQ(query->results[0].properties.Score.ToString(), "2.5");
    EXPECT_EQ(query->results[0].properties.Done.ToString(), "True");
    EXPECT_EQ(query->results[1].properties.Name.Value(), std::nullopt);
    {
        std::lock_guard lock(mutex_);
        EXPECT_EQ(method_, "POST");
        EXPECT_EQ(body_, "");
        EXPECT_EQ(auth_, "Bearer secret_abc");
        EXPECT_EQ(version_, "2021-05-13");
    }

    done = false;
    std::optional<DatabaseUsers> users;
    Run(notion_.GetUsers([&](auto r) { users = std::move(r), done = true; }), done);
    ASSERT_TRUE(users.has_value());
    ASSERT_EQ(users->results.size(), 1u);
    EXPECT_EQ(users->results[0].person.email, "ada@x.test");
    EXPECT_FALSE(h_.log().Contains(engine::LogLevel::Info, "secret_abc"));
}

TEST_F(NotionTest, ErrorStatusReachesRawCallbacksButYieldsNoParsedResult) {
    bool done = false;
    std::string text;
    Run(notion_.GetDatabaseJSON("missing", [&](const std::string& t) { text = t, done = true; }), done);
    EXPECT_EQ(text, ERROR_ANSWER);

    done = false;
    std::optional<Database<Row>> db = Database<Row>{};
    Run(notion_.GetDatabase<Row>("missing", [&](std::optional<Database<Row>> r) { db = std::move(r), done = true; }),
        done);
    EXPECT_FALSE(db.has_value());
    EXPECT_TRUE(h_.log().Contains(engine::LogLevel::Error, "answered with status 404"));

    // No server at all: the transfer fails and the parsed read still calls back once, empty.
    loopback_.Stop();
    done = false;
    std::optional<DatabaseUsers> users = DatabaseUsers{};
    Run(notion_.GetUsers([&](auto r) { users = std::move(r), done = true; }), done);
    EXPECT_FALSE(users.has_value());
}

// A server that stalls: it never answers, sends its headers and then nothing, or drips its body a
// byte at a time. Each read ends at the client's time-out (20 s, one here), logged and with no result.
TEST_F(NotionTest, AStallingServerEndsTheCallAtTheTimeout) {
    EXPECT_EQ(notion_.timeoutSeconds, 20);
    auto stalled = [this](const httplib::DataSink& sink) {
        for (int i = 0; i < 50 && !release_ && sink.is_writable(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    };
    server_.Get("/v1/databases/hangs", [this](const httplib::Request&, httplib::Response& res) {
        for (int i = 0; i < 50 && !release_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        res.set_content(DATABASE, "application/json");
    });
    server_.Get("/v1/databases/headers", [stalled](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(1000, "application/json", [stalled](size_t, size_t, httplib::DataSink& sink) {
            stalled(sink);
            return false;
        });
    });
    server_.Get("/v1/databases/drips", [stalled](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/json", [stalled](size_t offset, httplib::DataSink& sink) {
            if (!sink.write(offset == 0 ? "{" : " ", 1)) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (offset > 100) stalled(sink);
            return true;
        });
    });
    notion_.timeoutSeconds = 1;
    const auto started = std::chrono::steady_clock::now();
    int done = 0;
    bool allDone = false;
    std::vector<std::optional<Database<Row>>> results(3, Database<Row>{});
    const char* ids[] = {"hangs", "headers", "drips"};
    for (int i = 0; i < 3; ++i)
        host_->StartRoutine(notion_.GetDatabase<Row>(ids[i], [&, i](std::optional<Database<Row>> r) {
            results[i] = std::move(r);
            allDone = ++done == 3;
        }));
    const auto deadline = started + std::chrono::seconds(10);
    while (!allDone && std::chrono::steady_clock::now() < deadline) {
        h_.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(allDone) << done << " of 3 reads called back";
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(results[i].has_value()) << ids[i];
        EXPECT_TRUE(h_.log().Contains(engine::LogLevel::Error, Notion::urlDB() + "/" + ids[i] + " failed: Request timeout"))
            << ids[i];
    }
}

// The debug log shows an answer up to a few kilobytes, with its size; the caller gets it whole.
TEST_F(NotionTest, ALargeAnswerIsLoggedInPartWithItsSize) {
    const std::string big = R"({"id":"big","note":")" + std::string(3'000'000, 'x') + R"("})";
    server_.Get("/v1/databases/big", [&big](const httplib::Request&, httplib::Response& res) {
        res.set_content(big, "application/json");
    });
    bool done = false;
    std::optional<Database<Row>> db;
    Run(notion_.GetDatabase<Row>("big", [&](std::optional<Database<Row>> r) { db = std::move(r), done = true; }), done);
    ASSERT_TRUE(db.has_value());
    EXPECT_EQ(db->id, "big");
    std::vector<std::string> received;
    for (const auto& line : h_.log().Texts(engine::LogLevel::Info))
        if (line.find("Received: ") != std::string::npos) received.push_back(line);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_LT(received[0].size(), 8192u);
    EXPECT_NE(received[0].find(R"(Received: {"id":"big","note":"xxxx)"), std::string::npos);
    EXPECT_NE(received[0].find("(" + std::to_string(big.size()) + " bytes)"), std::string::npos);
}

}  // namespace
