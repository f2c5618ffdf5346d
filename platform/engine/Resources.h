#pragma once
// Read-only resources, named by a path without extension under the resources folder
// ("Data/Index", "Prefabs/VFX/SmokePuff", "OrvelCoreSettings"). The file may have any extension;
// ".json" is preferred, then the first other match in name order.
//
// A path that is empty, absolute, or has a ".." component is refused: an error naming the path is
// logged and the result is the same as for a missing resource. A missing resource yields none
// without a message (callers decide whether to log). Main thread only.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// An asynchronous text load: the request is done once its frames have passed (at once by
// default), and its load fraction rises from 0 to 1 meanwhile. The text is there only once done.
class ResourceRequest {
public:
    ResourceRequest(std::optional<std::string> text, int startFrame, int frames)
        : text_(std::move(text)), startFrame_(startFrame), frames_(frames) {}

    bool isDone() const;
    // The load fraction: frames passed over frames needed, 1 once done.
    float progress() const;
    // The loaded text once done; none before that and for a refused, missing or unreadable path.
    const std::optional<std::string>& text() const;

private:
    int FramesPassed() const;

    std::optional<std::string> text_;
    int startFrame_;
    int frames_;
};

class Resources {
public:
    // The resources folder; GAME_RESOURCES_DIR unless set. Empty sets it back to the default.
    static std::filesystem::path root();
    static void root(std::filesystem::path folder);

    // The file a resource path names, or none (refused or missing).
    static std::optional<std::filesystem::path> Resolve(std::string_view path);
    static bool Exists(std::string_view path);
    // The whole file as text, or none (refused, missing or unreadable).
    static std::optional<std::string> LoadText(std::string_view path);

    // Starts an asynchronous load of a text resource (refused paths are logged as for LoadText).
    static std::shared_ptr<const ResourceRequest> LoadTextAsync(std::string_view path);
    // How many frames an asynchronous load takes: 0 (done at once) unless set; negative counts as 0.
    static int asyncLoadFrames();
    static void asyncLoadFrames(int frames);

    // A settings asset: a JSON object in the file named `name`. Missing, unreadable, unparsable or
    // not an object: an error naming the asset is logged and the result is none.
    static std::optional<nlohmann::ordered_json> LoadSettingsJson(std::string_view name);

    // Whether `path` is acceptable as a resource path (not empty, relative, no ".." component).
    static bool IsSafePath(std::string_view path);
};

}  // namespace engine
