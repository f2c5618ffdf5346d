#include "platform/sdk/SdkRecorder.h"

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
    std::vector<SdkCall> calls;
    // The record file stays open while the data folder stays the same.
    std::filesystem::path openPath;
    std::ofstream file;
};

RecorderState& State() {
    static RecorderState state;
    static const bool registered = [] {
        engine::ResetRegistry::Register("sdk.recorder", &SdkRecorder::Clear);
        return true;
    }();
    (void)registered;
    return state;
}

}  // namespace

void SdkRecorder::Record(std::string_view sdkName, std::string_view method, nlohmann::ordered_json args) {
    nlohmann::ordered_json line = {{"sdk", sdkName}, {"method", method}, {"args", args}};
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const std::filesystem::path path = std::filesystem::path(engine::Application::persistentDataPath()) / FILE_NAME;
    RecorderState& state = State();
    std::lock_guard lock(state.mutex);
    state.calls.push_back({std::string(sdkName), std::string(method), std::move(args)});
    if (path != state.openPath || !state.file) {
        state.file.close();
        state.file.clear();
        state.file.open(path, std::ios::app);
        state.openPath = path;
    }
    if (state.file) state.file << text << '\n' << std::flush;
    if (!state.file) engine::Log::Warning(fmt::format("Could not append the SDK call record to \"{}\"", path.string()));
}

std::vector<SdkCall> SdkRecorder::Calls() {
    RecorderState& state = State();
    std::lock_guard lock(state.mutex);
    return state.calls;
}

std::vector<SdkCall> SdkRecorder::Calls(std::string_view sdkName) {
    std::vector<SdkCall> result;
    for (SdkCall& call : Calls())
        if (call.sdk == sdkName) result.push_back(std::move(call));
    return result;
}

void SdkRecorder::Limits(std::size_t, std::size_t) {}

void SdkRecorder::Clear() {
    RecorderState& state = State();
    std::lock_guard lock(state.mutex);
    state.calls.clear();
    state.file.close();
    state.file.clear();
    state.openPath.clear();
}

}  // namespace sdk
