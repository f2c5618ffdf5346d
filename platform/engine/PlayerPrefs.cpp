/*
 * Keeps typed values in a process-wide map that mirrors a JSON document on disk. Getters, setters,
 * deletes and key checks go through Loaded(), which reads the file once and fixes its path;
 * changes stay in memory behind a dirty flag until Save() replaces the file. Save(), filePath()
 * and Reload() use State() directly, so they trigger no read. A document that fails to parse
 * leaves the map empty, and if it cannot be renamed away, saving stays blocked until Reload().
 */
#include "platform/engine/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>
#include <variant>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/JsonLimits.h"
#include "platform/engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
using Value = std::variant<int, float, std::string>;

struct PrefsState {
    bool loaded = false;
    // Cleared by a load or a completed save; a failed save leaves it set, so the next Save() tries
    // again.
    bool dirty = false;
    // When the unreadable file could not be moved aside, saving would overwrite it: refuse.
    bool saveBlocked = false;
    fs::path file;
    std::map<std::string, Value, std::less<>> values;
};

PrefsState& State() {
    static PrefsState s;
    return s;
}

fs::path CurrentFile() { return fs::path(Application::persistentDataPath()) / "prefs.json"; }

// Reads the file's entries by the project's JSON rules (nesting limit, number ranges); none when the
// text is not a preferences document or a value does not fit its type.
std::optional<std::map<std::string, Value, std::less<>>> ParseDocument(std::string_view text, std::string& why) {
    // A byte-order mark that other editors write: not part of the document.
    constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";
    if (text.substr(0, UTF8_BOM.size()) == UTF8_BOM) text.remove_prefix(UTF8_BOM.size());
    if (!JsonNestingWithin(text)) {
        why = fmt::format("JSON nesting is deeper than {} levels", JSON_MAX_DEPTH);
        return std::nullopt;
    }
    // Exceptions are off and comments are refused, so bad text comes back as a discarded value.
    const auto doc = nlohmann::json::parse(text, nullptr, false, false);
    if (doc.is_discarded()) {
        why = "not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    // Entries gather in a local map, so one bad entry rejects the whole document and no partial
    // set gets out.
    std::map<std::string, Value, std::less<>> out;
    for (const auto& [key, entry] : doc.items()) {
        auto fail = [&, &key = key](const char* what) {
            why = fmt::format("the entry \"{}\" {}", key, what);
            return std::nullopt;
        };
        // An entry is an object whose one member names the type: {"score": {"int": 5}} gives the
        // key score the int 5.
        if (!entry.is_object() || entry.size() != 1) return fail("is not a typed value");
        const auto member = entry.begin();
        const std::string& type = member.key();
        const nlohmann::json& v = member.value();
        // The parser holds non-negative integers as unsigned, so 2147483648 is refused here, while
        // -5 goes to the signed branch. A number written 3.0 is a float to the parser and does not
        // pass as an int.
        if (type == "int" && v.is_number_unsigned()) {
            if (v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max()))
                return fail("is out of range for an int");
            out[key] = static_cast<int>(v.get<uint64_t>());
        } else if (type == "int" && v.is_number_integer()) {
            const int64_t i = v.get<int64_t>();
            if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
                return fail("is out of range for an int");
            out[key] = static_cast<int>(i);
        } else if (type == "float" && v.is_number()) {
            // Whole numbers are accepted too: {"float": 2} reads as 2.0.
            const std::optional<float> f = JsonNumberAsFloat(v.get<double>());
            if (!f) return fail("is out of range for a float");
            out[key] = *f;
        } else if (type == "string" && v.is_string()) {
            out[key] = v.get<std::string>();
        } else {
            return fail("is not a typed value");
        }
    }
    return out;
}

void MoveAside(PrefsState& s, const std::string& why) {
    const DateTime now = Clock::UtcNow();
    const std::string stamp = fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}Z", now.Year(), now.Month(), now.Day(),
                                          now.Hour(), now.Minute(), now.Second());
    fs::path target = s.file;
    target += ".corrupt-" + stamp;
    std::error_code ec;
    // A rename would replace an existing target, so numbered names are tried: a second bad file
    // within the same second gets the suffix -1.
    for (int n = 1; fs::exists(target, ec) && n < 1000; ++n) {
        target = s.file;
        target += fmt::format(".corrupt-{}-{}", stamp, n);
    }
    fs::rename(s.file, target, ec);
    if (ec) {
        s.saveBlocked = true;
        Log::Error(
            fmt::format("Stored preferences \"{}\" could not be read ({}) nor moved aside ({}); using "
                        "defaults and leaving the file as it is",
                        s.file.string(), why, ec.message()));
        return;
    }
    Log::Error(fmt::format("Stored preferences \"{}\" could not be read ({}); moved to \"{}\", using defaults",
                           s.file.string(), why, target.string()));
}

PrefsState& Loaded() {
    auto& s = State();
    if (s.loaded) return s;
    // Set before reading, so a missing or bad file is not tried again on the next access.
    s.loaded = true;
    s.dirty = false;
    s.saveBlocked = false;
    s.values.clear();
    s.file = CurrentFile();
    std::error_code ec;
    if (!fs::exists(s.file, ec)) return s;
    std::ifstream in(s.file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        MoveAside(s, "unreadable");
        return s;
    }
    std::string why;
    if (auto values = ParseDocument(std::move(text).str(), why)) {
        s.values = std::move(*values);
    } else {
        MoveAside(s, why);
    }
    return s;
}

// Null both for an absent key and for a value of another type. The pointer leads into the map, so
// callers copy the value before anything changes it.
template <class T>
const T* Find(std::string_view key) {
    auto& s = Loaded();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

// Replaces value and type together, so an int can take the place of a float. The store turns dirty
// even when the value is the same.
void Put(std::string_view key, Value v) {
    auto& s = Loaded();
    s.values.insert_or_assign(std::string(key), std::move(v));
    s.dirty = true;
}

// Loops because write() may take fewer bytes than asked, and retries after a signal. On false,
// errno still holds the cause for Save() to report.
bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}
void PlayerPrefs::SetInt(std::string_view key, int value) { Put(key, value); }

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}
void PlayerPrefs::SetFloat(std::string_view key, float value) { Put(key, value); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

// True whatever the stored type, so a getter for another type can still return its default.
bool PlayerPrefs::HasKey(std::string_view key) { return Loaded().values.count(key) > 0; }

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto& s = Loaded();
    if (auto it = s.values.find(key); it != s.values.end()) {
        s.values.erase(it);
        s.dirty = true;
    }
}

void PlayerPrefs::DeleteAll() {
    auto& s = Loaded();
    // Emptying a store that is already empty causes no write.
    if (!s.values.empty()) s.dirty = true;
    s.values.clear();
}

void PlayerPrefs::Save() {
    auto& s = State();
    if (!s.loaded || !s.dirty) return;
    if (s.saveBlocked) {
        Log::Error(fmt::format("Stored preferences were not saved: \"{}\" could not be moved aside", s.file.string()));
        return;
    }
    // Builds the shape ParseDocument() reads. A NaN or infinite float goes out as 0: JSON has no
    // such number, dump() would write null, and that one entry would make the next load reject the
    // whole file. The value in memory is unchanged.
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, v] : s.values) {
        if (const int* i = std::get_if<int>(&v))
            doc[key] = {{"int", *i}};
        else if (const float* f = std::get_if<float>(&v))
            doc[key] = {{"float", std::isfinite(*f) ? *f : 0.0f}};
        else
            doc[key] = {{"string", std::get<std::string>(v)}};
    }
    const std::string text = doc.dump();

    std::error_code ec;
    fs::create_directories(s.file.parent_path(), ec);
    // The temporary file sits in the same folder, so the rename stays within one file system and
    // swaps old content for new in one step.
    fs::path tmp = s.file;
    tmp += ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error(
            fmt::format("Stored preferences could not be written to \"{}\": {}", tmp.string(), std::strerror(errno)));
        return;
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on
    // incomplete content.
    const bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    // Kept now because close() and remove() may change errno.
    const int err = errno;
    ::close(fd);
    if (!ok) {
        fs::remove(tmp, ec);
        Log::Error(
            fmt::format("Stored preferences could not be written to \"{}\": {}", tmp.string(), std::strerror(err)));
        return;
    }
    fs::rename(tmp, s.file, ec);
    if (ec) {
        // Read before remove() reuses ec.
        const std::string message = ec.message();
        fs::remove(tmp, ec);
        Log::Error(fmt::format("Stored preferences could not replace \"{}\": {}", s.file.string(), message));
        return;
    }
    s.dirty = false;
}

fs::path PlayerPrefs::filePath() { return State().loaded ? State().file : CurrentFile(); }

// Until the next access loads again, Save() does nothing.
void PlayerPrefs::Reload() {
    auto& s = State();
    s.loaded = false;
    s.dirty = false;
    s.saveBlocked = false;
    s.values.clear();
}

}  // namespace engine
