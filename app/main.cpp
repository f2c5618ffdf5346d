// The game executable. For now it starts the engine headless, steps a number of frames at a fixed
// rate and prints what it did; later the composition root of the services and the window front
// end grow here.
#include <signal.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/engine/Application.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "services/identity/GdprMenu.h"

namespace {

struct Options {
    int frames = 120;
    float fps = 60.0f;
    std::string dataDir;
    bool acceptConsent = false;
};

void PrintUsage() {
    std::printf(
        "usage: game [--frames N] [--fps F] [--data-dir DIR] [--accept-consent]\n"
        "  --frames N     number of frames to run headless (default 120)\n"
        "  --fps F        frames per second of the fixed frame step (default 60)\n"
        "  --data-dir DIR the persistent data folder (default under the user's data home)\n"
        "  --accept-consent answer the consent window with Accept on the first frame (for runs\n"
        "                 without a person; default off)\n");
}

// Returns false (after printing why) when the command line is not understood.
bool ParseOptions(int argc, char** argv, Options& out, bool& help) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "game: %s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--frames") {
            const char* v = value("--frames");
            if (!v) return false;
            char* end = nullptr;
            long n = std::strtol(v, &end, 10);
            if (*v == '\0' || *end != '\0' || n < 0 || n > 100000000) {
                std::fprintf(stderr, "game: --frames takes a whole number from 0 to 100000000\n");
                return false;
            }
            out.frames = static_cast<int>(n);
        } else if (arg == "--fps") {
            const char* v = value("--fps");
            if (!v) return false;
            char* end = nullptr;
            float f = std::strtof(v, &end);
            if (*v == '\0' || *end != '\0' || !(f >= 1.0f && f <= 1000.0f)) {
                std::fprintf(stderr, "game: --fps takes a number from 1 to 1000\n");
                return false;
            }
            out.fps = f;
        } else if (arg == "--accept-consent") {
            out.acceptConsent = true;
        } else if (arg == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v) return false;
            out.dataDir = v;
        } else {
            std::fprintf(stderr, "game: unknown argument '%s'\n", argv[i]);
            return false;
        }
    }
    return true;
}

// The interrupt or terminate signal received, 0 while none: set by the handler, polled by the run
// loop, which then queues the application's quit so that the quit path (and its save) runs.
volatile std::sig_atomic_t quitSignal = 0;

extern "C" void OnQuitSignal(int signal) {
    if (quitSignal != 0) {
        // A second signal ends the process at once, as if no handler were installed.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    quitSignal = signal;
}

void InstallQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    bool help = false;
    if (!ParseOptions(argc, argv, options, help)) {
        PrintUsage();
        return 2;
    }
    if (help) {
        PrintUsage();
        return 0;
    }
    if (!options.dataDir.empty()) engine::Application::persistentDataPath(options.dataDir);
    // Nothing the player does could be kept without the data folder: stop before starting.
    const std::string dataFolder = engine::Application::persistentDataPath();
    std::error_code ec;
    if (!std::filesystem::is_directory(dataFolder, ec)) {
        std::fprintf(stderr, "game: the data folder \"%s\" does not exist and could not be created\n",
                     dataFolder.c_str());
        return 1;
    }

    InstallQuitSignals();
    // The run is headless: sound keeps time on the silent backend instead of opening a device.
    engine::Audio::useDevice(false);
    engine::Engine eng;
    GdprMenu::AcceptOnFirstFrame(options.acceptConsent);
    std::printf("game: headless run of %d frames at %.0f fps, data folder %s%s\n", options.frames, options.fps,
                dataFolder.c_str(), options.acceptConsent ? ", consent answered on the first frame" : "");
    std::fflush(stdout);
    const float dt = 1.0f / options.fps;
    bool quitQueued = false;
    for (int i = 0; i < options.frames && !eng.isQuit(); ++i) {
        if (quitSignal != 0 && !quitQueued) {
            std::printf("game: %s received, quitting (a second signal ends the game at once)\n",
                        quitSignal == SIGINT ? "interrupt" : "terminate");
            std::fflush(stdout);
            eng.QueueApplicationQuit();
            quitQueued = true;
        }
        eng.Step(dt);
    }
    eng.Quit();  // delivers the quit callbacks and saves the stored preferences
    std::printf("game: ran %d frames, %.2f s of game time; done\n", engine::Time::frameCount(), engine::Time::time());
    return 0;
}
