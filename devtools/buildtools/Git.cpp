/*
 * Runs git as a child process and collects what it prints. Run puts the arguments into one shared
 * description, StartProcess spawns the program with its output and error streams on pipes, and
 * Drain reads both to their end before the child is waited for. A non-zero exit code becomes a
 * GitException in Run, and the public commands mainly build argument lists for it. Because each
 * Run changes the shared description, runs must not overlap.
 */
#include "devtools/buildtools/Git.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "devtools/buildtools/BuildToolsErrors.h"

extern char** environ;

namespace {

// Closes a descriptor when it goes.
struct Fd {
    int fd = -1;
    Fd() = default;
    explicit Fd(int f) : fd(f) {}
    // A copy would close the same descriptor a second time, by when the number may belong to
    // something else.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { Close(); }
    void Close() {
        if (fd >= 0) ::close(fd);
        // -1 marks an empty holder, so closing early and then again in the destructor does no
        // harm.
        fd = -1;
    }
};

struct Pipe {
    Fd read;
    Fd write;
};

void OpenPipe(Pipe& pipe) {
    int fds[2];
    // Close-on-exec keeps these descriptors out of started programs. A stray copy of a write end
    // in another child would keep the reader from ever seeing the end of the stream.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw GitException(fmt::format("a pipe could not be made: {}", std::strerror(errno)));
    pipe.read.fd = fds[0];
    pipe.write.fd = fds[1];
}

// File actions and attributes that free themselves.
struct SpawnActions {
    posix_spawn_file_actions_t actions;
    SpawnActions() { posix_spawn_file_actions_init(&actions); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
};

void Check(int result, const char* what) {
    // The posix_spawn calls return their error number instead of setting errno, so the text comes
    // from `result`.
    if (result != 0) throw GitException(fmt::format("{} failed: {}", what, std::strerror(result)));
}

// Reads both streams until the child closes them. A stream that fails to read is closed, so that
// the child is not left blocked on it.
void Drain(Fd& out, Fd& err, std::string& output, std::string& errors) {
    // Both pipes are watched together. Reading one to its end first could hang: the child blocks
    // once the other pipe is full and then never closes the first.
    Fd* owners[2] = {&out, &err};
    pollfd fds[2] = {{out.fd, POLLIN, 0}, {err.fd, POLLIN, 0}};
    std::string* sinks[2] = {&output, &errors};
    int open = 2;
    char buffer[4096];
    while (open > 0) {
        const int ready = ::poll(fds, 2, -1);
        if (ready < 0) {
            if (errno == EINTR) continue;
            throw GitException(fmt::format("reading git's output failed: {}", std::strerror(errno)));
        }
        for (int i = 0; i < 2; ++i) {
            // poll skips entries with a negative descriptor, which is how a finished stream drops
            // out. Any event leads to a read, since a hang-up may arrive without POLLIN and read
            // then returns 0.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                owners[i]->Close();  // ended (or failed)
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

// For error messages only; arguments are joined without quoting.
std::string Describe(const std::vector<std::string>& arguments) {
    std::string text = "git";
    for (const std::string& argument : arguments) text += " " + argument;
    return text;
}

}  // namespace

Git::ProcessStartInfo& Git::DefaultProcessStartInfo() {
    static ProcessStartInfo description = [] {
        ProcessStartInfo d;
        d.fileName = GitCommand;
        std::error_code ec;
        // The folder is taken once, on the first call, and later changes of the current folder are
        // not followed. If it cannot be read the text is empty, and StartProcess then leaves the
        // child in the parent's folder.
        d.workingDirectory = std::filesystem::current_path(ec).string();
        return d;
    }();
    return description;
}

Git::Process Git::StartProcess(const ProcessStartInfo& description) {
    if (description.useShellExecute) throw GitException("git is run without a shell");
    Pipe out;
    Pipe err;
    OpenPipe(out);
    OpenPipe(err);

    SpawnActions spawn;
    // Reading from standard input gives an immediate end of file, so git cannot wait there for an
    // answer.
    Check(posix_spawn_file_actions_addopen(&spawn.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0),
          "redirecting standard input");
    // The copies made on the standard descriptors do not carry close-on-exec, so they are what the
    // child keeps.
    Check(posix_spawn_file_actions_adddup2(&spawn.actions, out.write.fd, STDOUT_FILENO), "redirecting standard output");
    Check(posix_spawn_file_actions_adddup2(&spawn.actions, err.write.fd, STDERR_FILENO), "redirecting standard error");
    if (!description.workingDirectory.empty())
        Check(posix_spawn_file_actions_addchdir_np(&spawn.actions, description.workingDirectory.c_str()),
              "setting the working folder");

    // The pointers borrow the description's strings, which must not change until the spawn
    // returns. The list starts with the program name and needs the closing null.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(description.fileName.c_str()));
    for (const std::string& argument : description.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    // The program is looked up in PATH, and each argument arrives as one piece, spaces and quotes
    // included.
    const int spawned = posix_spawnp(&pid, description.fileName.c_str(), &spawn.actions, nullptr, argv.data(), environ);
    // The parent must give up its write ends before Drain, or the pipes would never report their
    // end.
    out.write.Close();
    err.write.Close();
    if (spawned != 0)
        throw GitException(fmt::format("{} could not be started: {}", description.fileName, std::strerror(spawned)));

    Process process;
    try {
        Drain(out.read, err.read, process.standardOutput, process.standardError);
    } catch (...) {
        // Collects the child's status so that no zombie process remains.
        int ignored = 0;
        ::waitpid(pid, &ignored, 0);
        throw;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) throw GitException(fmt::format("waiting for git failed: {}", std::strerror(errno)));
    }
    if (WIFEXITED(status))
        process.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        process.exitCode = 128 + WTERMSIG(status);
    else
        process.exitCode = -1;
    return process;
}

Git::Process Git::Run(std::vector<std::string> arguments) {
    ProcessStartInfo& description = DefaultProcessStartInfo();
    description.arguments = std::move(arguments);
    Process process = StartProcess(description);
    if (process.exitCode != 0) {
        // Trailing line breaks are cut so the message ends with git's last words, as in "git
        // rev-parse --abbrev-ref HEAD ended with status 128: ...".
        std::string errors = process.standardError;
        while (!errors.empty() && (errors.back() == '\n' || errors.back() == '\r')) errors.pop_back();
        throw GitException(fmt::format("{} ended with status {}{}{}", Describe(description.arguments), process.exitCode,
                                       errors.empty() ? "" : ": ", errors));
    }
    return process;
}

std::string Git::GetBranchName() {
    // On a detached head git prints "HEAD" here instead of a branch name.
    const Process process = Run({"rev-parse", "--abbrev-ref", "HEAD"});
    const std::string& output = process.standardOutput;
    std::string line = output.substr(0, output.find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

namespace {
std::vector<std::string> WithPaths(std::vector<std::string> arguments, const std::vector<std::string>& paths) {
    // Everything after "--" is read as a path, so a file name that begins with a dash is not taken
    // for an option.
    arguments.push_back("--");
    arguments.insert(arguments.end(), paths.begin(), paths.end());
    return arguments;
}
}  // namespace

void Git::GitAdd(const std::vector<std::string>& paths) { Run(WithPaths({GitAddArgument}, paths)); }

void Git::GitCommit(const std::string& commitMessage) { Run({GitCommitArgument, "-m", commitMessage}); }

void Git::GitPush() { Run({GitPushArgument}); }

void Git::GitClean(const std::vector<std::string>& paths) {
    if (paths.empty()) throw GitException("git clean needs at least one path (none would clean the whole folder)");
    // By default git clean refuses to delete anything without -f.
    Run(WithPaths({GitCleanArgument, "-f"}, paths));
}

void Git::GitRestore(const std::vector<std::string>& paths) { Run(WithPaths({GitRestoreArgument}, paths)); }
