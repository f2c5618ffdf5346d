#pragma once
// Application and device information, as the running engine reports it. Every value is settable so
// that front ends and tests can describe the device; ResetToDefaults() restores the start values.
// Main thread only.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

enum class Platform {
    Linux,
    Windows,
    MacOS,
    Android,
    IOS
};

class Application {
public:
    // "Orvel" by default.
    static const std::string& productName();
    static void productName(std::string name);
    // Reverse-domain application identifier, "com.orvel.game" by default.
    static const std::string& identifier();
    static void identifier(std::string id);
    // Version text, "1.0.0" by default.
    static const std::string& version();
    static void version(std::string v);
    static Platform platform();
    static void platform(Platform p);
    static bool isMobilePlatform() { return platform() == Platform::Android || platform() == Platform::IOS; }

    // The folder for the player's files. Defaults to $XDG_DATA_HOME/<productName> (or
    // ~/.local/share/<productName>); created, with its parents, on every read where it is missing.
    // A folder that cannot be created is logged as an error and the path is still returned.
    static std::string persistentDataPath();
    static void persistentDataPath(std::string path);  // empty: back to the default

    // Frames per second the front end aims for; -1 means the platform default.
    static int targetFrameRate();
    static void targetFrameRate(int fps);
    static bool multiTouchEnabled();
    static void multiTouchEnabled(bool enabled);

    // Asks the engine to quit: the quit is delivered at the start of the next frame, after which
    // isPlaying() is false and the front end stops stepping.
    static void Quit();
    static bool quitRequested();
    // True while an engine exists and has not delivered the quit.
    static bool isPlaying();

    // Opens `url` in the system browser. The desktop stand-in has no browser to hand it to: it
    // logs the address and keeps it in openedURLs().
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& openedURLs();

    static void ResetToDefaults();

    // Engine-side.
    static void SetPlaying(bool playing);
    static void ClearQuitRequest();
};

}  // namespace engine
