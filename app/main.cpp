// The game executable and composition root: it creates the engine, the first scene (the splash
// screen and the entry behaviour Init, whose waking starts start-up), steps frames at a fixed
// rate and, after the session of the main loop that was asked for, quits through the engine's
// quit path, so that the quit save runs. Where a display is present the game opens its window and
// a person plays (the bot only when asked); headless, or without a display, a seeded bot plays the
// session (devtools/bot) once start-up has completed. Start-up's steps, warnings and errors, the
// records loaded, the session's progress and summary and the records saved are printed on standard
// output; the whole log goes to "game.log" in the data folder.
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "battle/game/Game.h"
#include "core/persistence/DatabaseService.h"
#include "saving/SaveService.h"
#include "core/services/AppServices.h"
#include "core/startupstates/StartupState.h"
#include "devtools/bot/SessionBot.h"
#include "devtools/console/OrvelConsole.h"
#include "devtools/snapshot/OrvelSnapshot.h"
#include "devtools/snapshot/SnapshotParts.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/MetaApi.gen.h"
#include "platform/engine/Application.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/sdk/PlatformSdk.h"
#include "services/identity/GdprMenu.h"
#include "startup/BehaviourTypes.h"
#include "startup/ConsoleDeclarations.h"
#include "startup/FirstScene.h"
#include "startup/Init.h"
#include "ui/layers/UILayerBehaviours.h"
#include "app/Frontend.h"

namespace {

constexpr double STARTUP_SECONDS = 10.0;

// The exit statuses (README lists them).
constexpr int EXIT_STARTUP_FAILED = 1;  // no data folder, or start-up cannot complete
constexpr int EXIT_USAGE = 2;  // the command line is not understood
constexpr int EXIT_SAVE_FAILED = 3;  // the quit save failed

constexpr double DEFAULT_SESSION_SECONDS = 120.0;
constexpr double PROGRESS_EVERY = 10.0;  // seconds of game time between two progress lines

struct Options {
    int frames = -1;  // when given, the main loop's length in frames
    double seconds = -1.0;  // when given, the main loop's length in seconds of frame time
    std::uint32_t seed = 1;
    float fps = 60.0f;
    std::string dataDir;
    bool acceptConsent = false;
    bool headless = false;
    bool bot = false;
    bool verbose = false;
    std::string screenshot;
    int windowWidth = 540;
    int windowHeight = 960;
    bool console = false;  // a developer's switch: the console is left uninitialised otherwise
};

void PrintUsage() {
    std::printf(
        "usage: game [--headless] [--bot] [--session S | --frames N] [--seed N] [--fps F] [--data-dir DIR]\n"
        "            [--accept-consent] [--window-size WxH] [--screenshot PATH] [--verbose]\n"
        "            [--console]\n"
        "  --headless     run without a window even where a display is present; a seeded bot plays\n"
        "  --bot          in the window, the bot plays instead of a person\n"
        "  --session S    seconds of game time played once start-up has completed (headless default 120,\n"
        "                 at the fixed frame step, as fast as the machine runs it; in the window the\n"
        "                 game runs in real time until it is closed unless a length is given)\n"
        "  --seconds S    the same as --session\n"
        "  --frames N     the session's length in frames instead; a start-up still waiting after N\n"
        "                 frames, and at least 10 s, ends the run too\n"
        "  --seed N       seed of the bot and of the game's random state (default 1)\n"
        "  --fps F        frames per second of the fixed frame step (default 60)\n"
        "  --data-dir DIR the persistent data folder (default under the user's data home)\n"
        "  --accept-consent answer the consent window with Accept on the first frame (for runs\n"
        "                 without a person; default off)\n"
        "  --window-size WxH the window's size in pixels (default 540x960); also the headless\n"
        "                 screenshot's size\n"
        "  --screenshot PATH write the last frame as a PNG file\n"
        "  --verbose      print the whole log (always written to game.log in the data folder)\n"
        "  --console      initialise the developer console (its commands, history, trigger and window) and\n"
        "                 the snapshot tool (default off)\n");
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
        } else if (arg == "--seconds" || arg == "--session") {
            const std::string name(arg);
            const char* v = value(name.c_str());
            if (!v) return false;
            char* end = nullptr;
            double seconds = std::strtod(v, &end);
            if (*v == '\0' || *end != '\0' || !(seconds >= 0.0 && seconds <= 1000000.0)) {
                std::fprintf(stderr, "game: %s takes a number from 0 to 1000000\n", name.c_str());
                return false;
            }
            out.seconds = seconds;
        } else if (arg == "--seed") {
            const char* v = value("--seed");
            if (!v) return false;
            char* end = nullptr;
            const long long n = std::strtoll(v, &end, 10);
            if (*v == '\0' || *end != '\0' || n < 0 || n > 4294967295LL) {
                std::fprintf(stderr, "game: --seed takes a whole number from 0 to 4294967295\n");
                return false;
            }
            out.seed = static_cast<std::uint32_t>(n);
        } else if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--bot") {
            out.bot = true;
        } else if (arg == "--verbose") {
            out.verbose = true;
        } else if (arg == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v) return false;
            if (*v == '\0') {
                std::fprintf(stderr, "game: --screenshot needs a file path\n");
                return false;
            }
            out.screenshot = v;
        } else if (arg == "--window-size") {
            const char* v = value("--window-size");
            if (!v) return false;
            int w = 0, h = 0;
            char tail = 0;
            if (std::sscanf(v, "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192) {
                std::fprintf(stderr, "game: --window-size takes WIDTHxHEIGHT, each from 64 to 8192\n");
                return false;
            }
            out.windowWidth = w;
            out.windowHeight = h;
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
        } else if (arg == "--console") {
            out.console = true;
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

// The developer console collects the declared commands, loads its history and puts its trigger on
// screen (the toggle key opens its window). The shipped game never does this.
void InitializeConsole() {
    try {
        OrvelConsole& console = OrvelConsole::Instance();
        console.Initialize();
        // The snapshot tool comes with the console: its five parts, the share sheet and its windows.
        ScreenshotSnapshot::SetRenderer(&app::RenderCameraPixels);
        OrvelSnapshot& snapshot = OrvelSnapshot::Instance();
        snapshot.AddSnapshot(std::make_shared<AppSnapshot>());
        snapshot.AddSnapshot(std::make_shared<LogSnapshot>());
        snapshot.AddSnapshot(std::make_shared<StoredPreferencesSnapshot>(
            std::vector<std::string>{OrvelConsole::HISTORY_KEY, OrvelSnapshot::LAST_SNAPSHOT_PATH_KEY}));
        snapshot.AddSnapshot(std::make_shared<ScreenshotSnapshot>());
        snapshot.AddSnapshot(std::make_shared<ContextsSnapshot>());
        snapshot.AddWriter(std::make_shared<NativeShareSnapshotWriter>());
        snapshot.Initialize();
        std::printf("game: developer console initialised: %zu commands, %zu variables\n", console.commandMap.size(),
                    console.propertyMap.size());
    } catch (const std::exception& e) {
        std::printf("game: the developer console could not be initialised: %s\n", e.what());
    }
}

// What the run prints: each finished start-up step with its time since launch, the services as
// they are initialised, the records found at start-up, and at the end what the data folder holds.
struct RunReport {
    bool completed = false;
    bool verbose = false;  // the services initialised are printed too
    std::string lastStep = "nothing";
    int logHandle = -1;

    void Listen() {
        StartupSteps::OnStepRecorded().Add(engine::Event<const std::string&>::Listener::Bind<&RunReport::OnStep>(this));
        StartupEvents::InitializationCompleted().Add(
            engine::Event<Init*>::Listener::Bind<&RunReport::OnCompleted>(this));
        if (!verbose) return;
        logHandle = engine::Log::AddListener([](engine::LogLevel /*level*/, std::string_view text) {
            constexpr std::string_view INITIALIZED = "[ServiceLocator] Initialized => [";
            if (text.rfind(INITIALIZED, 0) == 0) {
                std::printf("game: service initialised: %.*s\n", static_cast<int>(text.size() - INITIALIZED.size() - 1),
                            text.data() + INITIALIZED.size());
            }
        });
    }
    void Stop() {
        if (logHandle >= 0) engine::Log::RemoveListener(logHandle);
        logHandle = -1;
    }

    void OnStep(const std::string& step) {
        lastStep = step;
        std::printf("game: start-up step %s at %.3f s\n", step.c_str(), engine::Time::realtimeSinceStartup());
    }

    void OnCompleted(Init* /*sender*/) {
        completed = true;
        auto persistence = AppServices::Persistence();
        const bool meta = persistence->Has("meta_data");
        const bool hero = persistence->Has("hero_data");
        std::printf("game: start-up completed at %.3f s; records loaded: %s\n", engine::Time::realtimeSinceStartup(),
                    meta || hero ? (std::string(meta ? "meta_data " : "") + (hero ? "hero_data" : "")).c_str()
                                 : "none (a new game)");
        PrintState();
    }

    // The wallet, level, wave and stage of the meta context.
    void PrintState() const {
        if (!completed) return;
        MetaContext& meta = Contexts::sharedInstance().meta();
        std::string wallet;
        for (MetaEntity* currency : meta.GetGroup(MetaMatcher::Currency()).GetEntities()) {
            if (!currency->hasUniqueId()) continue;
            if (!wallet.empty()) wallet += ", ";
            char amount[64];
            std::snprintf(amount, sizeof amount, "%g", currency->currency().amount);
            wallet += currency->uniqueId().id + " " + amount;
        }
        std::printf("game: player: level %d, wave %d, stage %d; wallet: %s\n",
                    meta.hasPlayerLevel() ? meta.playerLevel().currentLevel : 0,
                    meta.hasWave() ? meta.wave().waveNumber : 0, meta.hasStage() ? meta.stage().currentStage : 0,
                    wallet.empty() ? "empty" : wallet.c_str());
    }

    // The records the data folder holds after the run, with the time of their last save.
    static void PrintSaved(const std::string& folder) {
        try {
            DatabaseService database(folder);
            std::string saved;
            for (const char* key : {"core_persistence", "meta_data", "hero_data"}) {
                if (!database.Has(key)) continue;
                if (!saved.empty()) saved += ", ";
                saved += key;
            }
            std::printf("game: records saved: %s\n", saved.empty() ? "none" : saved.c_str());
        } catch (const std::exception& e) {
            std::printf("game: the saved records could not be read: %s\n", e.what());
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Progress lines keep their place among the engine's log lines, also through a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Options options;
    bool help = false;
    if (!ParseOptions(argc, argv, options, help)) {
        PrintUsage();
        return EXIT_USAGE;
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
        return EXIT_STARTUP_FAILED;
    }

    // In the window a person plays until closing it, unless a length is given.
    const bool windowed = !options.headless && app::DisplayAvailable();
    const bool endless = windowed && options.frames < 0 && options.seconds < 0.0;
    if (options.frames < 0)
        options.frames = static_cast<int>(
            std::ceil((options.seconds >= 0.0 ? options.seconds : DEFAULT_SESSION_SECONDS) * options.fps));
    const bool botPlays = !windowed || options.bot;

    InstallQuitSignals();
    app::LogRouting logRouting(dataFolder, options.verbose);
    // Headless, sound keeps time on the silent backend; the window plays it on the audio device.
    engine::Audio::useDevice(windowed);
    app::InstallPreviewRenderer();
    RunReport report;
    report.verbose = options.verbose;
    int framesRun = 0;
    float gameTime = 0.0f;
    {
        engine::Engine eng;
        GdprMenu::AcceptOnFirstFrame(options.acceptConsent);
        RegisterBehaviourTypes();
        RegisterConsoleDeclarations();
        RegisterUIScene();
        if (options.console) InitializeConsole();
        std::unique_ptr<app::WindowFrontend> frontend;
        if (windowed) {
            try {
                frontend = std::make_unique<app::WindowFrontend>(options.windowWidth, options.windowHeight, options.fps);
            } catch (const std::exception& e) {
                std::printf("game: no window (%s); running headless\n", e.what());
                engine::Audio::useDevice(false);
            }
        }
        const bool botActs = frontend == nullptr || botPlays;
        const bool untilClosed = frontend != nullptr && endless;
        if (frontend)
            std::printf("game: window of %dx%d at %.0f fps, %s, seed %u, data folder %s%s\n", options.windowWidth,
                        options.windowHeight, options.fps,
                        untilClosed ? "until it is closed" : (std::to_string(options.frames) + " frames").c_str(),
                        options.seed, dataFolder.c_str(), options.acceptConsent ? ", consent answered on the first frame" : "");
        else
            std::printf("game: headless run of %d frames at %.0f fps (a session of %.1f s), seed %u, data folder %s%s\n",
                        options.frames, options.fps, options.frames / options.fps, options.seed, dataFolder.c_str(),
                        options.acceptConsent ? ", consent answered on the first frame" : "");
        std::printf("game: the whole log goes to %s/game.log%s\n", dataFolder.c_str(),
                    botActs && frontend ? "; the bot plays" : "");
        std::fflush(stdout);

        report.Listen();
        CreateFirstScene(eng);

        const float dt = 1.0f / options.fps;
        bool quitQueued = false;
        // Start-up gets the frames asked for, and at least STARTUP_SECONDS of frame time: a start-up
        // still waiting then (for a consent answer nobody gives) ends the run.
        const int startupFrames = std::max(options.frames, static_cast<int>(std::ceil(STARTUP_SECONDS * options.fps)));
        int frames = 0;  // of the main loop once start-up has completed, of start-up until then
        bool counting = false;
        SessionBot bot(options.seed);
        double nextProgress = PROGRESS_EVERY;
        while (!eng.isQuit()) {
            if (report.completed && !counting) {
                counting = true;
                frames = 0;
                engine::Random::InitState(static_cast<std::int32_t>(options.seed));
            }
            if (!untilClosed && frames >= (counting ? options.frames : startupFrames)) break;
            if (!report.completed && StartupFailure::Cause()) break;  // nothing more will happen
            if (quitSignal != 0 && !quitQueued) {
                std::printf("game: %s received, quitting (a second signal ends the game at once)\n",
                            quitSignal == SIGINT ? "interrupt" : "terminate");
                std::fflush(stdout);
                eng.QueueApplicationQuit();
                quitQueued = true;
            }
            if (frontend) frontend->BeforeStep(eng);
            if (counting && botActs) bot.Act(dt);
            eng.Step(dt);
            if (frontend) frontend->AfterStep(eng);
            ++frames;
            if (counting && botActs && bot.stats().seconds + 1e-4 >= nextProgress) {
                std::printf("game: %6.1f s: %s\n", bot.stats().seconds, bot.ProgressText().c_str());
                nextProgress += PROGRESS_EVERY;
            }
        }
        if (!report.completed && StartupFailure::Cause())
            std::fprintf(stderr, "game: start-up cannot complete: %s\n", StartupFailure::Cause()->c_str());
        else if (!report.completed)
            std::printf("game: start-up did not complete; it waits after %s%s\n", report.lastStep.c_str(),
                        options.acceptConsent ? "" : " (the consent window has no answer: see --accept-consent)");
        report.PrintState();
        if (!options.screenshot.empty()) {
            if (!frontend) app::FitCanvasesToScreen(eng);
            const bool saved = frontend ? frontend->SaveScreenshot(options.screenshot)
                                        : app::SaveOffscreenScreenshot(options.screenshot, options.windowWidth,
                                                                       options.windowHeight);
            std::printf(saved ? "game: screenshot of the last frame written to %s\n"
                              : "game: the screenshot could not be written to %s\n",
                        options.screenshot.c_str());
        }
        if (counting && botActs) {
            const SessionBotStats& st = bot.stats();
            engine::SceneObject* loop = eng.Find("_Game");
            Game* game = loop != nullptr ? loop->GetBehaviour<Game>() : nullptr;
            std::printf(
                "game: session of %.1f s: waves reached %d, boss waves won %d, kills %d, level %d, gold %g, "
                "diamonds %g, stage %d, wars entered %d and won %d, upgrades bought %d, skills used %d, dash taps "
                "%d, popups closed %d, restarts %d, exceptions counted %d\n",
                st.seconds, st.wavesReached, st.bossWavesWon, st.kills, st.level, st.gold, st.diamonds, st.stage,
                st.warsEntered, st.warsWon, st.upgradesBought, st.skillsUsed, st.dashTaps, st.popupsClosed, st.restarts,
                game != nullptr ? game->numberOfExceptions() : 0);
        }
        framesRun = engine::Time::frameCount();
        gameTime = engine::Time::time();
        eng.Quit();  // delivers the quit callbacks and saves the stored preferences
        // The platform check's worker ends before the engine it posts to.
        sdk::PlatformSdk::WaitForChecks();
        report.Stop();
    }  // the engine's objects go: "_Game" saves everything and shuts the services down
    int status = 0;
    if (StartupFailure::Cause()) {
        status = EXIT_STARTUP_FAILED;
    } else if (const std::optional<std::string>& failure = SaveService::lastSaveFailure()) {
        std::fprintf(stderr, "game: the save at quit failed: %s; the data folder keeps the last save that succeeded\n",
                     failure->c_str());
        status = EXIT_SAVE_FAILED;
    } else {
        report.PrintSaved(dataFolder);
    }
    std::printf("game: ran %d frames, %.2f s of game time; done\n", framesRun, gameTime);
    return status;
}
