#pragma once
// Stand-in for the game-analytics SDK: its settings list platform entries with a build text, and it
// is initialised. Records only.
#include <string>
#include <vector>

namespace sdk {

class GameAnalyticsSdk {
public:
    struct PlatformEntry {
        std::string platform;  // "Android", "iOS"
        std::string build;
    };
    struct Settings {
        std::vector<PlatformEntry> platforms;
    };

    // The SDK's settings; by default they list "Android" and "iOS" with build "0.1".
    static Settings& settings();
    static void Initialize();
    static bool isInitialized();
    static void Reset();
};

}  // namespace sdk
