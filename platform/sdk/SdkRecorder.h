#pragma once
// The record of what the game handed to the phone SDK stand-ins: the newest calls are kept in
// memory for tests and every call is appended as one JSON line to "sdk_calls.jsonl" in the
// persistent data folder (rotated at a size, one previous file kept), so a developer can read what
// the game sent. Nothing leaves the machine. Safe from any thread.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace sdk {

struct SdkCall {
    std::string sdk;
    std::string method;
    nlohmann::ordered_json args;
};

class SdkRecorder {
public:
    static constexpr const char* FILE_NAME = "sdk_calls.jsonl";
    // The file is moved to "sdk_calls.jsonl.1" (replacing the one before) when the next line would
    // take it past this size; memory keeps this many of the newest calls.
    static constexpr std::size_t MAX_FILE_BYTES = 1024u * 1024u;
    static constexpr std::size_t MAX_CALLS_KEPT = 10000u;

    static void Record(std::string_view sdkName, std::string_view method, nlohmann::ordered_json args = {});
    // The calls recorded since the last reset, in order, up to the newest MAX_CALLS_KEPT; or those
    // of one SDK.
    static std::vector<SdkCall> Calls();
    static std::vector<SdkCall> Calls(std::string_view sdkName);
    // Forgets the in-memory record (the file is kept).
    static void Clear();
    // Other bounds than the defaults above (tests); a reset restores the defaults.
    static void Limits(std::size_t maxFileBytes, std::size_t maxCallsKept);
};

}  // namespace sdk
