/*
 * Creates a uniquely named directory on construction and deletes it recursively on destruction,
 * while path() and file() only build on the stored path.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end.
#include <atomic>
#include <filesystem>
#include <random>
#include <string>

#include <unistd.h>

namespace engine::testing {

class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        std::random_device seed;
        // The process id separates test processes running together, the counter separates objects
        // within one process, and the random number covers a process id that is used again.
        path_ = std::filesystem::temp_directory_path() / ("game-test-" + std::to_string(::getpid()) + "-" +
                                                          std::to_string(counter++) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace engine::testing
