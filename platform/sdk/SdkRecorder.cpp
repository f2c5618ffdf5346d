/*
 * Keeps a bounded record of SDK calls in one process-wide state behind one mutex. Record builds
 * the JSON text first, then under the lock adds the call to the queue and writes the line to the
 * file, so both hold the calls in the same order. The open stream is reused until the data folder
 * changes, a write fails or Clear drops it. Readers get copies of the queue, and the reset hook
 * registered on first use empties it and restores the limits.
 */
#include "platform/sdk/SdkRecorder.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>

#include <fmt/format.h>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/ResetRegistry.h"

namespace sdk {
namespace {

struct RecorderState {
    std::mutex mutex;
    // The newest calls, oldest first.
    std::deque<SdkCall> calls;
    // The record file stays open while the data folder stays the same; `fileBytes` is its size.
    std::filesystem::path openPath;
    std::ofstream file;
    std::uintmax_t fileBytes = 0;
    std::size_t maxFileBytes = SdkRecorder::MAX_FILE_BYTES;
    std::size_t maxCallsKept = SdkRecorder::MAX_CALLS_KEPT;
};

RecorderState& State() {
    static RecorderState state;
    static const bool registered = [] {
        engine::ResetRegistry::Register("sdk.recorder", [] {
            SdkRecorder::Clear();
            SdkRecorder::Limits(SdkRecorder::MAX_FILE_BYTES, SdkRecorder::MAX_CALLS_KEPT);
        });
        return true;
    }();
    (void)registered;
    return state;
}

}  // namespace

void SdkRecorder::Record(std::string_view sdkName, std::string_view method, nlohmann::ordered_json args) {
    nlohmann::ordered_json line = {{"sdk", sdkName}, {"method", method}, {"args", args}};
    // Text that is not valid UTF-8 gets replacement characters here; the default handler would
    // throw out of Record.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const std::filesystem::path path = std::filesystem::path(engine::Application::persistentDataPath()) / FILE_NAME;
    RecorderState& state = State();
    std::lock_guard lock(state.mutex);
    // `args` may be moved only now, because `line` above needed its own copy.
    state.calls.push_back({std::string(sdkName), std::string(method), std::move(args)});
    while (state.calls.size() > state.maxCallsKept) state.calls.pop_front();
    // The first call gets here through the empty `openPath`. A failed stream also gets here, so
    // each later call tries to open the file again.
    if (path != state.openPath || !state.file) {
        state.file.close();
        state.file.clear();
        state.file.open(path, std::ios::app);
        state.openPath = path;
        std::error_code ec;
        state.fileBytes = std::filesystem::file_size(path, ec);
        if (ec) state.fileBytes = 0;
    }
    // A line that would take the file past its size starts a new one; the full one is kept as ".1".
    if (state.file && state.fileBytes > 0 && state.fileBytes + text.size() + 1 > state.maxFileBytes) {
        state.file.close();
        std::error_code ec;
        std::filesystem::rename(path, path.string() + ".1", ec);
        if (ec)
            engine::Log::Warning(
                fmt::format("Could not rotate the SDK call record \"{}\": {}", path.string(), ec.message()));
        state.file.clear();
        // If the rename failed, the old lines are still under this name, so appending keeps them
        // where truncating would lose them.
        state.file.open(path, ec ? std::ios::app : std::ios::trunc);
        state.fileBytes = ec ? std::filesystem::file_size(path, ec) : 0;
    }
    if (state.file) {
        state.file << text << '\n' << std::flush;
        state.fileBytes += text.size() + 1;
    }
    // The lock is still held, so nothing reached from Warning may call back into the recorder.
    if (!state.file) engine::Log::Warning(fmt::format("Could not append the SDK call record to \"{}\"", path.string()));
}

std::vector<SdkCall> SdkRecorder::Calls() {
    RecorderState& state = State();
    std::lock_guard lock(state.mutex);
    return std::vector<SdkCall>(state.calls.begin(), state.calls.end());
}

std::vector<SdkCall> SdkRecorder::Calls(std::string_view sdkName) {
    std::vector<SdkCall> result;
    // Calls() returns a copy, so moving entries out of it leaves the record intact.
    for (SdkCall& call : Calls())
        if (call.sdk == sdkName) result.push_back(std::move(call));
    return result;
}

void SdkRecorder::Limits(std::size_t maxFileBytes, std::size_t maxCallsKept) {
    RecorderState& state = State();
    std::lock_guard lock(state.mutex);
    state.maxFileBytes = maxFileBytes;
    state.maxCallsKept = maxCallsKept;
    while (state.calls.size() > state.maxCallsKept) state.calls.pop_front();
}

void SdkRecorder::Clear() {
    RecorderState& state = State();
    std::lock_guard lock(state.mutex);
    state.calls.clear();
    state.file.close();
    state.file.clear();
    // With the path empty, the next Record opens the file again in append mode and measures its
    // size afresh.
    state.openPath.clear();
}

}  // namespace sdk
