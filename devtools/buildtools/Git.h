#pragma once
// Runs the git program for build and editor scripts (nothing in the game calls it). Every call
// hands git one argument per argv entry, with no shell between, "--" before a list of paths (so a
// path that begins with "-" stays a path), standard input from /dev/null, and both output streams
// read while git runs (so a chatty git never blocks on a full pipe). A git that cannot be started
// or ends with a non-zero status throws GitException.
#include <string>
#include <vector>

class Git {
public:
    static constexpr const char* GitCommand = "git";
    static constexpr const char* GitAddArgument = "add";
    static constexpr const char* GitCommitArgument = "commit";
    static constexpr const char* GitPushArgument = "push";
    static constexpr const char* GitRestoreArgument = "restore";
    static constexpr const char* GitCleanArgument = "clean";

    // What to start: the program (looked up on PATH), its arguments, the folder it runs in (empty:
    // the current one) and whether its streams are redirected (always, here: input from /dev/null,
    // output and errors collected).
    struct ProcessStartInfo {
        std::string fileName;
        std::vector<std::string> arguments;
        std::string workingDirectory;
        bool useShellExecute = false;
        bool redirectStandardInput = true;
        bool redirectStandardOutput = true;
        bool redirectStandardError = true;
    };

    // A process that has ended.
    struct Process {
        int exitCode = 0;  // the exit status, or 128 + the signal that ended it
        std::string standardOutput;
        std::string standardError;
    };

    // The one description every call shares: "git", no shell, the current folder when it is first
    // used, streams redirected. Each call replaces its arguments.
    static ProcessStartInfo& DefaultProcessStartInfo();

    // The current branch: the first line of "git rev-parse --abbrev-ref HEAD".
    static std::string GetBranchName();
    // git add -- paths...
    static void GitAdd(const std::vector<std::string>& paths);
    // git commit -m message (the message is one argument, blanks and all).
    static void GitCommit(const std::string& commitMessage);
    // git push
    static void GitPush();
    // git clean -f -- paths...; an empty list throws GitException instead of cleaning every
    // untracked file of the folder.
    static void GitClean(const std::vector<std::string>& paths);
    // git restore -- paths...
    static void GitRestore(const std::vector<std::string>& paths);

    // Starts the program with its arguments and waits until it exits, collecting its output;
    // throws GitException when it cannot be started. The exit status is the caller's to judge.
    static Process StartProcess(const ProcessStartInfo& description);

private:
    // Runs git with `arguments` through the shared description; a non-zero status throws.
    static Process Run(std::vector<std::string> arguments);
};
