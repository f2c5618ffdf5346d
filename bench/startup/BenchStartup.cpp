// Start-up as a player meets it: the whole game process, from its start through start-up with the
// shipped data and the first frame of the main loop to its exit after the quit save, for a first
// start (a fresh data folder each run) and for a resume (a data folder that a first run filled),
// against an empty process that loads the same shared libraries as the game and against a process
// that only reads and parses the same data files with nlohmann. Wall time per process, several
// repetitions; compare the medians. The data folders are on a memory file system where there is
// one (/dev/shm), so that the disk's flush times on a shared machine do not swamp the process's
// own; the game still writes and syncs its records the same way.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the program to its end with its output thrown away; the wall time in seconds.
double RunProcess(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " + args.front());
    int status = 0;
    waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(args.front() + " failed");
    return std::chrono::duration<double>(end - start).count();
}

// Where the runs' data folders go.
fs::path DataRoot() {
    std::error_code ec;
    return fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
}

// The game's command line for a run of one frame on `data`.
std::vector<std::string> GameArguments(const fs::path& data) {
    return {GAME_EXECUTABLE, "--headless", "--accept-consent", "--frames", "1", "--data-dir", data.string()};
}

void BM_GameProcessThroughFirstFrame(benchmark::State& state) {
    const fs::path root = DataRoot() / ("bench-startup-" + std::to_string(::getpid()));
    int run = 0;
    for (auto _ : state) {
        const fs::path data = root / std::to_string(run++);
        fs::create_directories(data);
        state.SetIterationTime(RunProcess(GameArguments(data)));
    }
    fs::remove_all(root);
}
BENCHMARK(BM_GameProcessThroughFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_GameProcessResume(benchmark::State& state) {
    const fs::path data = DataRoot() / ("bench-resume-" + std::to_string(::getpid()));
    fs::create_directories(data);
    RunProcess(GameArguments(data));  // the first start, which saves what the others resume
    for (auto _ : state) state.SetIterationTime(RunProcess(GameArguments(data)));
    fs::remove_all(data);
}
BENCHMARK(BM_GameProcessResume)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_EmptyProcessWithTheGamesLibraries(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(RunProcess({EMPTY_EXECUTABLE}));
}
BENCHMARK(BM_EmptyProcessWithTheGamesLibraries)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ParseDataFilesProcess(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(RunProcess({PARSE_EXECUTABLE, GAME_RESOURCES_DIR}));
}
BENCHMARK(BM_ParseDataFilesProcess)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
