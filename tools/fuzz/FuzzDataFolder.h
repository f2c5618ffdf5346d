#pragma once
// What a fuzz run stores (preferences, the console's history) goes to a temporary folder of its
// own, removed when the run ends, never to the user's data folder.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/engine/Application.h"

namespace fuzz {

inline void UseTemporaryDataFolder() {
    static std::string dataFolder = "/tmp/orvel-fuzz-XXXXXX";
    if (::mkdtemp(dataFolder.data()) == nullptr) std::abort();
    engine::Application::persistentDataPath(dataFolder);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(dataFolder, ec);
    });
}

}  // namespace fuzz
