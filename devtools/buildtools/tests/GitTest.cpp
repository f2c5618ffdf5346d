// git through argv: a recording stand-in on PATH shows each argument as one argv entry, input from
// /dev/null and large output drained; a real repository shows paths and messages as git takes them.
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "devtools/buildtools/BuildToolsErrors.h"
#include "devtools/buildtools/Git.h"
#include "platform/engine/testing/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Sets environment variables for one test and puts the old values back.
class Environment {
public:
    void Set(const char* name, const std::string& value) {
        // The old value is copied before setenv runs, because setenv may invalidate the pointer
        // from getenv; nullopt marks a variable that was unset, as distinct from empty.
        const char* old = ::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        ::setenv(name, value.c_str(), 1);
    }
    ~Environment() {
        // Undone newest first, so a name set twice ends at its oldest value: FAKE_GIT_STATUS, set
        // to 0 in SetUp and to 3 in a test, goes back to 0 and then to its state before the test.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A "git" that records how many bytes its input held and each argument (NUL-ended, one call per
// line), writes 300 KB to each output stream (more than a pipe holds) after a first line naming a
// branch, and exits with $FAKE_GIT_STATUS.
const char* const FAKE_GIT = R"(#!/bin/sh
input=$(wc -c)
printf '<stdin %s>\0' "$input" >> "$FAKE_GIT_LOG"
for argument in "$@"; do printf '%s\0' "$argument" >> "$FAKE_GIT_LOG"; done
printf '\n' >> "$FAKE_GIT_LOG"
printf 'feature/console\n'
head -c 300000 /dev/zero | tr '\0' o
head -c 300000 /dev/zero | tr '\0' e >&2
if [ "$FAKE_GIT_STATUS" != 0 ]; then echo "fatal: not a git repository" >&2; fi
exit "$FAKE_GIT_STATUS"
)";

// Puts the recording script first on PATH and points the shared description at its folder; tests
// can then compare Calls() with what they asked for.
class FakeGitTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path script = bin.path() / "git";
        // The temporary stream closes at the end of the statement, so the script is complete and
        // no longer open for writing when it is first run.
        std::ofstream(script) << FAKE_GIT;
        fs::permissions(script, fs::perms::owner_all);
        // The old PATH stays behind the script's folder because the script itself needs wc, head
        // and tr.
        env.Set("PATH", bin.path().string() + ":" + (::getenv("PATH") ? ::getenv("PATH") : "/usr/bin:/bin"));
        env.Set("FAKE_GIT_LOG", log());
        env.Set("FAKE_GIT_STATUS", "0");
        Git::DefaultProcessStartInfo().workingDirectory = bin.path().string();
    }
    std::string log() const { return (bin.path() / "calls").string(); }
    // The argv of every call so far, after the input's size.
    std::vector<std::vector<std::string>> Calls() const {
        std::vector<std::vector<std::string>> calls;
        std::istringstream lines(ReadFile(log()));
        // Every entry ends in NUL, so a push, logged as input size, NUL, push, NUL, splits into
        // two entries with no empty one at the end. A line break inside an argument would split
        // its call in two.
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> call;
            std::istringstream entries(line);
            for (std::string entry; std::getline(entries, entry, '\0');) call.push_back(entry);
            calls.push_back(call);
        }
        return calls;
    }

    // Declared before env, so it is destroyed after PATH has been put back.
    engine::testing::TempFolder bin;
    Environment env;
};

TEST_F(FakeGitTest, EachArgumentIsOneArgvEntryWithPathsAfterADoubleDash) {
    EXPECT_EQ(Git::GetBranchName(), "feature/console");
    Git::GitAdd({"a b.txt", "-n"});
    Git::GitCommit("fix the build; rm -rf \"$HOME\"");
    Git::GitPush();
    Git::GitClean({"out dir"});
    Git::GitRestore({"--staged", "x"});
    EXPECT_THROW(Git::GitClean({}), GitException);  // never "clean everything"
    // Six calls and no seventh: the empty clean threw before git was started.
    const std::vector<std::vector<std::string>> expected = {
        {"<stdin 0>", "rev-parse", "--abbrev-ref", "HEAD"},
        {"<stdin 0>", "add", "--", "a b.txt", "-n"},
        {"<stdin 0>", "commit", "-m", "fix the build; rm -rf \"$HOME\""},
        {"<stdin 0>", "push"},
        {"<stdin 0>", "clean", "-f", "--", "out dir"},
        {"<stdin 0>", "restore", "--", "--staged", "x"},
    };
    EXPECT_EQ(Calls(), expected);

    // Runs with whatever arguments the description holds by now, which do not affect the script's
    // output. The 16 bytes are "feature/console" and its line break; with status 0 no fatal line
    // follows the error bytes.
    Git::Process process = Git::StartProcess(Git::DefaultProcessStartInfo());
    EXPECT_EQ(process.standardOutput.size(), 16u + 300000u);
    EXPECT_EQ(process.standardError.size(), 300000u);
}

TEST_F(FakeGitTest, ANonZeroStatusOrAMissingProgramIsAnError) {
    env.Set("FAKE_GIT_STATUS", "3");
    try {
        Git::GitAdd({"a"});
        ADD_FAILURE() << "a failing git passed";
    } catch (const GitException& error) {
        // A failure prints only the first 200 characters, since the message can carry a large
        // error stream. The fatal line comes after 300000 other bytes, so finding it shows that
        // the end of that stream is kept.
        const std::string message = error.what();
        EXPECT_NE(message.find("git add -- a ended with status 3"), std::string::npos) << message.substr(0, 200);
        EXPECT_NE(message.find("fatal: not a git repository"), std::string::npos);
    }
    EXPECT_THROW(Git::GetBranchName(), GitException);
    EXPECT_THROW(Git::GitPush(), GitException);

    // A copy, so the changed program name does not reach the shared description.
    Git::ProcessStartInfo missing = Git::DefaultProcessStartInfo();
    missing.fileName = "no-such-program-for-this-test";
    EXPECT_THROW(Git::StartProcess(missing), GitException);
    Git::ProcessStartInfo shell = Git::DefaultProcessStartInfo();
    shell.useShellExecute = true;
    EXPECT_THROW(Git::StartProcess(shell), GitException);
    EXPECT_EQ(Git::StartProcess(Git::DefaultProcessStartInfo()).exitCode, 3);
}

TEST(GitTest, ARealRepositoryTakesPathsAndMessagesAsGiven) {
    Environment env;
    // Shuts out the machine's own git settings, which could change how commits are made; the
    // author and committer therefore come from the environment.
    env.Set("GIT_CONFIG_GLOBAL", "/dev/null");
    env.Set("GIT_CONFIG_NOSYSTEM", "1");
    for (const char* name : {"GIT_AUTHOR_NAME", "GIT_COMMITTER_NAME"}) env.Set(name, "Build Bot");
    for (const char* name : {"GIT_AUTHOR_EMAIL", "GIT_COMMITTER_EMAIL"}) env.Set(name, "bot@example.invalid");
    engine::testing::TempFolder repo;
    // A reference this time: the folder set here applies to every later helper call, while the
    // arguments are set again before each direct StartProcess.
    Git::ProcessStartInfo& git = Git::DefaultProcessStartInfo();
    git.workingDirectory = repo.path().string();
    git.arguments = {"init", "-q", "-b", "trunk"};
    ASSERT_EQ(Git::StartProcess(git).exitCode, 0);
    for (const char* name : {"a b.txt", "-n.txt", "junk.tmp", "keep.tmp"}) std::ofstream(repo.path() / name) << name;

    Git::GitAdd({"a b.txt", "-n.txt"});
    Git::GitCommit("first: a b and -n");
    EXPECT_EQ(Git::GetBranchName(), "trunk");
    git.arguments = {"log", "-1", "--format=%s"};
    EXPECT_EQ(Git::StartProcess(git).standardOutput, "first: a b and -n\n");
    git.arguments = {"ls-files"};
    // The index is sorted by byte, so "-" (0x2D) comes before "a" (0x61); the two .tmp files were
    // never added.
    EXPECT_EQ(Git::StartProcess(git).standardOutput, "-n.txt\na b.txt\n");

    // Each file was created holding its own name, so that name is the content restore must bring
    // back from the index.
    std::ofstream(repo.path() / "a b.txt") << "changed";
    Git::GitRestore({"a b.txt"});
    EXPECT_EQ(ReadFile(repo.path() / "a b.txt"), "a b.txt");
    Git::GitClean({"junk.tmp"});
    EXPECT_FALSE(fs::exists(repo.path() / "junk.tmp"));
    EXPECT_TRUE(fs::exists(repo.path() / "keep.tmp"));
    EXPECT_THROW(Git::GitPush(), GitException);  // no remote
    EXPECT_THROW(Git::GitRestore({"no such file"}), GitException);
}

}  // namespace
