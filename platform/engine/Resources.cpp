/*
 * Turns an extensionless resource path into a file under the root folder and reads it. The loaders
 * all go through Resolve, which checks the path's text first and then, for a file it found, that
 * its real location is still under the root. Asynchronous loads read the file at once and only
 * hold back the result for a number of frames. The root override and that frame count are
 * process-wide and take effect on later calls.
 */
#include "platform/engine/Resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
fs::path& RootOverride() {
    static fs::path p;
    return p;
}

int& AsyncLoadFrames() {
    static int frames = 0;
    return frames;
}

// Splits on both separators so that "a\..\b" is caught as well.
std::vector<std::string_view> Components(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Runs one step past the end so that the last component is stored too: "a/b" gives "a" and
    // "b", and "a//b" has an empty part between them.
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/' || path[i] == '\\') {
            parts.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// Compares whole components, so "/res2/x" is not inside "/res" as a plain prefix test would say.
// Symbolic links are resolved first, so a link that leads out of the folder does not pass, and an
// error counts as outside.
bool IsInside(const fs::path& file, const fs::path& folder) {
    std::error_code ec;
    const fs::path f = fs::weakly_canonical(file, ec);
    if (ec) return false;
    const fs::path r = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    auto fi = f.begin();
    for (auto ri = r.begin(); ri != r.end(); ++ri, ++fi) {
        if (ri->empty()) continue;  // trailing separator
        if (fi == f.end() || *fi != *ri) return false;
    }
    return true;
}
}  // namespace

fs::path Resources::root() { return RootOverride().empty() ? fs::path(GAME_RESOURCES_DIR) : RootOverride(); }
void Resources::root(fs::path folder) { RootOverride() = std::move(folder); }

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    if (path.size() >= 2 && path[1] == ':') return false;  // a drive letter
    for (auto part : Components(path))
        if (part == "..") return false;
    return true;
}

std::optional<fs::path> Resources::Resolve(std::string_view path) {
    if (!IsSafePath(path)) {
        Log::Error(fmt::format("Resources: refused the path \"{}\"", path));
        return std::nullopt;
    }
    const fs::path base = root();
    const fs::path relative(std::string{path});
    const fs::path folder = (base / relative).parent_path();
    const std::string stem = relative.filename().string();
    // "Data/Index" gives the stem "Index", while "Data/" has no file name and ends here.
    if (stem.empty()) return std::nullopt;

    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return std::nullopt;
    // Appends the extension instead of replacing one, so "v1.2" looks for "v1.2.json".
    const fs::path preferred = folder / (stem + ".json");
    if (fs::is_regular_file(preferred, ec) && IsInside(preferred, base)) return preferred;

    std::vector<fs::path> matches;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        if (it->path().stem().string() == stem) matches.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes the choice repeatable, so "Index.bytes" wins
    // over "Index.txt".
    std::sort(matches.begin(), matches.end());
    for (const auto& m : matches)
        if (IsInside(m, base)) return m;
    return std::nullopt;
}

bool Resources::Exists(std::string_view path) { return Resolve(path).has_value(); }

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const auto file = Resolve(path);
    if (!file) return std::nullopt;
    // Binary mode keeps the line ends as stored.
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // Tests the input stream, not `text`: an empty file sets the fail bit on `text`, yet must give
    // an empty string, not none.
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

int ResourceRequest::FramesPassed() const {
    // Never negative, though the frame counter restarts with a new engine.
    return std::max(0, Time::frameCount() - startFrame_);
}

bool ResourceRequest::isDone() const { return FramesPassed() >= frames_; }

// Started at frame 10 with 4 frames to wait, it is 2 / 4 = 0.5 at frame 12 and 1 from frame 14.
// The division is reached only while frames_ is above 0, as otherwise the request is done.
float ResourceRequest::progress() const {
    if (isDone()) return 1.0f;
    return static_cast<float>(FramesPassed()) / static_cast<float>(frames_);
}

const std::optional<std::string>& ResourceRequest::text() const {
    // Static, so the returned reference stays valid.
    static const std::optional<std::string> none;
    return isDone() ? text_ : none;
}

std::shared_ptr<const ResourceRequest> Resources::LoadTextAsync(std::string_view path) {
    return std::make_shared<const ResourceRequest>(LoadText(path), Time::frameCount(), AsyncLoadFrames());
}

int Resources::asyncLoadFrames() { return AsyncLoadFrames(); }
void Resources::asyncLoadFrames(int frames) { AsyncLoadFrames() = std::max(0, frames); }

std::optional<nlohmann::ordered_json> Resources::LoadSettingsJson(std::string_view name) {
    const auto text = LoadText(name);
    if (!text) {
        Log::Error(fmt::format("Settings asset \"{}\" was not found", name));
        return std::nullopt;
    }
    // With exceptions off, bad input comes back as a discarded value, which the next check
    // catches.
    auto json = nlohmann::ordered_json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        Log::Error(fmt::format("Settings asset \"{}\" is not valid JSON", name));
        return std::nullopt;
    }
    if (!json.is_object()) {
        Log::Error(fmt::format("Settings asset \"{}\" is not a JSON object", name));
        return std::nullopt;
    }
    return json;
}

}  // namespace engine
