#pragma once
// Stored preferences: int, float and string values by key, kept in one JSON file
// ("prefs.json" in Application::persistentDataPath()). The file is read on first use; Save()
// writes it atomically (a temporary file, then a rename). The engine saves when it delivers the
// quit. The file is read by the project's JSON rules (JsonLimits.h: the nesting limit, numbers in
// their type's range); a leading UTF-8 byte-order mark is skipped. A file that cannot be read as
// preferences, or holds a value out of its type's range, is logged as an error, moved aside to
// "prefs.json.corrupt-<UTC time>" (kept, never deleted), and the defaults are used.
// A key holds one type at a time: reading it as another type gives the default. Main thread only.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the file when anything changed since the last load or save. Failures are logged.
    static void Save();

    // The file in use: where the values were loaded from, or where they would be now.
    static std::filesystem::path filePath();
    // Forgets the values in memory (unsaved changes too); the next use reads the file again,
    // from the data folder current at that moment.
    static void Reload();
};

}  // namespace engine
