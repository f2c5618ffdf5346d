// The built game executable, run as a player runs it: how it ends on signals and without a data folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/testing/TempFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using engine::testing::TempFolder;

// The game running in a child process, its standard output and error read through one pipe.
class GameProcess {
public:
    // `inChild` runs in the new process just before the game starts (limits, another user).
    explicit GameProcess(const std::vector<std::string>& args, const std::string& xdgDataHome = "",
                         const std::function<void()>& inChild = {}) {
        // Headless whatever the display: these runs are the bot's (the window has its own test).
        std::vector<std::string> argText{GAME_EXECUTABLE, "--headless"};
        argText.insert(argText.end(), args.begin(), args.end());
        std::vector<std::string> envText;
        for (char** e = environ; *e != nullptr; ++e)
            if (xdgDataHome.empty() || std::strncmp(*e, "XDG_DATA_HOME=", 14) != 0) envText.emplace_back(*e);
        if (!xdgDataHome.empty()) envText.push_back("XDG_DATA_HOME=" + xdgDataHome);
        std::vector<char*> argv, envp;
        for (auto& a : argText) argv.push_back(a.data());
        for (auto& e : envText) envp.push_back(e.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);

        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        pid_ = ::fork();
        if (pid_ == 0) {
            if (inChild) inChild();
            ::dup2(fds[1], STDOUT_FILENO);
            ::dup2(fds[1], STDERR_FILENO);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        out_ = fds[0];
    }
    ~GameProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(out_);
    }

    // Reads output until it contains `fragment` or the output ends; false when it never came.
    bool WaitForOutput(const std::string& fragment) {
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        while (output_.find(fragment) == std::string::npos) {
            if (Clock::now() > deadline || !ReadSome(deadline)) return false;
        }
        return true;
    }

    void Signal(int signal) { ::kill(pid_, signal); }

    // Waits for the end (killing the game after a minute) and returns its wait status.
    int Finish() {
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        while (ReadSome(deadline)) {}
        int status = 0;
        // The output ends as the process exits; it is waitable a moment later.
        bool ended = false;
        while (!(ended = ::waitpid(pid_, &status, WNOHANG) == pid_) && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (!ended) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            ADD_FAILURE() << "the game did not end";
        }
        pid_ = -1;
        return status;
    }

    const std::string& output() const { return output_; }

private:
    bool ReadSome(Clock::time_point deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{out_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) return false;
        char buffer[4096];
        const ssize_t n = ::read(out_, buffer, sizeof buffer);
        if (n <= 0) return false;
        output_.append(buffer, static_cast<size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_;
};

const std::vector<std::string> LONG_RUN = {"--frames", "100000000"};

TEST(GameExecutableTest, AnInterruptOrTerminateSignalRunsTheQuitPath) {
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        TempFolder data;
        std::vector<std::string> args = LONG_RUN;
        args.insert(args.end(), {"--data-dir", data.path().string()});
        GameProcess game(args);
        ASSERT_TRUE(game.WaitForOutput("headless run")) << game.output();
        game.Signal(signal);
        const int status = game.Finish();
        ASSERT_TRUE(WIFEXITED(status)) << game.output();
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_NE(
            game.output().find(signal == SIGINT ? "interrupt received, quitting" : "terminate received, quitting"),
            std::string::npos)
            << game.output();
        // The engine delivered the quit (the run stopped early), then the summary after the quit came.
        const auto ran = game.output().find("game: ran ");
        ASSERT_NE(ran, std::string::npos) << game.output();
        EXPECT_LT(std::stol(game.output().substr(ran + 10)), 100000000L);
        EXPECT_NE(game.output().find("; done", ran), std::string::npos) << game.output();
    }
}

TEST(GameExecutableTest, ASecondSignalEndsTheGameAtOnce) {
    TempFolder data;
    std::vector<std::string> args = LONG_RUN;
    args.insert(args.end(), {"--data-dir", data.path().string()});
    GameProcess game(args);
    ASSERT_TRUE(game.WaitForOutput("headless run")) << game.output();
    // Both arrive together: stopped, the game holds them pending until it continues.
    game.Signal(SIGSTOP);
    game.Signal(SIGINT);
    game.Signal(SIGTERM);
    game.Signal(SIGCONT);
    const int status = game.Finish();
    ASSERT_TRUE(WIFSIGNALED(status)) << game.output();
    EXPECT_TRUE(WTERMSIG(status) == SIGINT || WTERMSIG(status) == SIGTERM) << WTERMSIG(status);
    EXPECT_EQ(game.output().find("; done"), std::string::npos) << game.output();
}

TEST(GameExecutableTest, WithoutADataFolderTheGameStopsWithAnError) {
    TempFolder temp;
    const fs::path file = temp.path() / "a file";
    std::ofstream(file) << "not a folder";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string xdgDataHome;
    };
    const Case cases[] = {
        {"--data-dir names a file", {"--frames", "1", "--data-dir", file.string()}, ""},
        {"the data home cannot be created", {"--frames", "1"}, (file / "home").string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameProcess game(c.args, c.xdgDataHome);
        const int status = game.Finish();
        ASSERT_TRUE(WIFEXITED(status)) << game.output();
        EXPECT_EQ(WEXITSTATUS(status), 1) << game.output();
        EXPECT_NE(game.output().find("could not be created"), std::string::npos) << game.output();
        EXPECT_EQ(game.output().find("headless run"), std::string::npos) << game.output();
    }
}

TEST(GameExecutableTest, CommandLineIsCheckedAndTheConsentSwitchIsOffByDefault) {
    TempFolder temp;
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* expected;  // a fragment of the output
        const char* unexpected;  // a fragment that must not appear
    };
    const std::string dir = temp.path().string();
    const Case cases[] = {
        {{"--frames", "2", "--data-dir", dir, "--accept-consent"}, 0, "consent answered on the first frame", "usage"},
        {{"--frames", "2", "--data-dir", dir}, 0, "; done", "consent answered"},
        {{"--frames", "2", "--data-dir", dir}, 0, "; done", "developer console"},
        {{"--frames", "2", "--data-dir", dir, "--console"}, 0, "developer console initialised: ", "usage"},
        {{"--accept-consent=yes"}, 2, "usage: game", "headless run"},
        {{"--frames", "-3"}, 2, "usage: game", "headless run"},
        // The services started are in the log file; --verbose prints them too.
        {{"--frames", "2", "--data-dir", dir, "--verbose"}, 0, "service initialised: CrmService", "usage"},
        {{"--window-size", "12x9"}, 2, "usage: game", "headless run"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        GameProcess game(c.args);
        const int status = game.Finish();
        ASSERT_TRUE(WIFEXITED(status)) << game.output();
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << game.output();
        EXPECT_NE(game.output().find(c.expected), std::string::npos) << game.output();
        EXPECT_EQ(game.output().find(c.unexpected), std::string::npos) << game.output();
    }
}

TEST(GameExecutableTest, ARunStartsUpRunsTheMainLoopSavesAndASecondLaunchResumes) {
    TempFolder data;
    const std::vector<std::string> args = {"--headless", "--accept-consent", "--frames",
                                           "5",          "--data-dir",       data.path().string()};
    struct Launch {
        const char* records;  // what start-up found
    };
    for (const Launch& launch :
         {Launch{"records loaded: none (a new game)"}, Launch{"records loaded: meta_data hero_data"}}) {
        SCOPED_TRACE(launch.records);
        GameProcess game(args);
        const int status = game.Finish();
        ASSERT_TRUE(WIFEXITED(status)) << game.output();
        EXPECT_EQ(WEXITSTATUS(status), 0) << game.output();
        const std::string& out = game.output();
        // The steps in order, each with its time since launch, then the completion and the save.
        size_t at = 0;
        for (const char* step :
             {"InitializeAppStartupState at", "InitializeAppServicesStartupState at", "LoadPlayerDataStartupState at",
              "StartGameStartupState at",
              launch.records, "player: level 1, wave 1, stage 1",
              "records saved: core_persistence, meta_data, hero_data", "; done"}) {
            at = out.find(step, at);
            ASSERT_NE(at, std::string::npos) << step << " missing or out of order in\n" << out;
        }
        // A person reads the steps; the whole log, the services started included, is in "game.log".
        EXPECT_EQ(out.find("[ServiceLocator]"), std::string::npos) << out;
        std::ifstream logFile(data.path() / "game.log");
        const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
        EXPECT_NE(log.find("info: [ServiceLocator] Initialized => [CrmService]"), std::string::npos) << log;
    }
}

// A full disk: no file grows past a few kilobytes.
void LimitFileSizes() {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{2048, 2048};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// A data folder the game may read but not write: the game runs as a user that does not own it
// (root writes everywhere).
void RunAsAnotherUser() {
    if (::geteuid() != 0) return;
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(126);
}

// Start-up that cannot complete ends the game at once with the cause and status 1, not a run of
// frames and 0: a database that cannot be opened (a folder in its way), a full disk, a read-only
// data folder.
TEST(GameExecutableTest, AStartUpThatCannotCompleteEndsWithItsCauseAndStatus1) {
    struct Case {
        const char* name;
        const char* inTheWay;  // a folder made in the data folder
        void (*inChild)();
        const char* cause;  // a fragment of the printed cause
    };
    const Case cases[] = {
        {"a folder in the way", "gameDB-shm", nullptr, "gameDB-shm\" is not a file"},
        {"a full disk", nullptr, &LimitFileSizes, "cannot be created"},
        {"a read-only data folder", nullptr, &RunAsAnotherUser, "cannot be created"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        const fs::path data = temp.path() / "data";
        fs::create_directories(data);
        if (c.inChild == &RunAsAnotherUser && ::geteuid() != 0)
            fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
        if (c.inTheWay) fs::create_directories(data / c.inTheWay);
        GameProcess game({"--accept-consent", "--frames", "100000", "--data-dir", data.string()}, "",
                         c.inChild ? std::function<void()>(c.inChild) : std::function<void()>());
        const int status = game.Finish();
        fs::permissions(data, fs::perms::owner_all, fs::perm_options::add);
        ASSERT_TRUE(WIFEXITED(status)) << game.output();
        EXPECT_EQ(WEXITSTATUS(status), 1) << game.output();
        EXPECT_NE(game.output().find("game: start-up cannot complete: "), std::string::npos) << game.output();
        EXPECT_NE(game.output().find(c.cause), std::string::npos) << game.output();
        EXPECT_EQ(game.output().find("records saved"), std::string::npos) << game.output();
        const auto ran = game.output().find("game: ran ");
        ASSERT_NE(ran, std::string::npos) << game.output();
        EXPECT_LT(std::stol(game.output().substr(ran + 10)), 600L);  // not the ten seconds of frames
    }
}

// A quit save that fails is reported as failed, with status 3, not as records saved.
TEST(GameExecutableTest, AFailedQuitSaveIsReportedWithStatus3) {
    TempFolder data;
    GameProcess game({"--accept-consent", "--frames", "100000000", "--data-dir", data.path().string()});
    ASSERT_TRUE(game.WaitForOutput("start-up completed")) << game.output();
    // From here every write of a record fails.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data.path() / "gameDB").c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 10000);  // the game may be in the middle of a save
    EXPECT_EQ(sqlite3_exec(db,
                           R"(CREATE TRIGGER refuse BEFORE INSERT ON "DatabaseItem"
                              BEGIN SELECT RAISE(ABORT, 'the disk refuses'); END)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    game.Signal(SIGTERM);
    const int status = game.Finish();
    ASSERT_TRUE(WIFEXITED(status)) << game.output();
    EXPECT_EQ(WEXITSTATUS(status), 3) << game.output();
    EXPECT_NE(game.output().find("game: the save at quit failed: "), std::string::npos) << game.output();
    EXPECT_NE(game.output().find("the disk refuses"), std::string::npos) << game.output();
    EXPECT_EQ(game.output().find("records saved"), std::string::npos) << game.output();
}

}  // namespace
