/*
 * Runs one load as a coroutine: it reads the folder's index, then takes the listed files strictly
 * one after another, passing each text to ConfigManager and the resulting entities to the method
 * registered for that file. LoadCustom resets the shared state and attaches the routine to the
 * host; from then on the routine reports back through that state and the callbacks. The errors it
 * detects go through Fail and end the routine, so such a load never reaches onComplete.
 */
#include "core/config/ConfigDataLoader.h"

#include <optional>
#include <utility>

#include <fmt/format.h>

#include "core/config/ConfigManager.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/json/Json.h"

namespace {

using State = ConfigDataLoader::State;

// Sets the state before calling back, so onFailed already finds failed() true. The text is passed
// by reference to state.failure, which the next load clears. This only records the error; the
// routine must still co_return after it.
void Fail(State& state, const ConfigDataLoader::Failure& onFailed, std::string message) {
    engine::Log::Error(message);
    state.failed = true;
    state.failure = std::move(message);
    if (onFailed) onFailed(state.failure);
}

// The file names of an index text: a JSON array of texts.
std::optional<std::vector<std::string>> ReadIndex(const std::string& text, std::string& error) {
    auto parsed = json::Parse(text);
    if (!parsed) {
        error = parsed.error();
        return std::nullopt;
    }
    if (!parsed->is_array()) {
        error = std::string("expected a JSON array of file names, found ") + parsed->type_name();
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const json::Value& name : *parsed) {
        // One wrong entry rejects the whole index: ["A", 5] fails before A is read.
        if (!name.is_string()) {
            error = std::string("expected a file name, found ") + name.type_name();
            return std::nullopt;
        }
        names.push_back(name.get<std::string>());
    }
    return names;
}

// The routine of one load; it keeps what it needs by value, so it outlives its caller safely.
engine::Routine LoadRoutine(std::shared_ptr<State> state, std::string folder, ConfigDataLoader::Progression progression,
                            ConfigDataLoader::Completion onComplete, ConfigDataLoader::Failure onFailed) {
    // Joined without a separator: "Data/" gives "Data/Index", but "Data" would give "DataIndex".
    const std::string indexPath = folder + "Index";
    std::optional<std::string> indexText = engine::Resources::LoadText(indexPath);
    if (!indexText) {
        Fail(*state, onFailed, fmt::format("Config index {} was not found", indexPath));
        co_return;
    }
    std::string error;
    std::optional<std::vector<std::string>> names = ReadIndex(*indexText, error);
    if (!names) {
        Fail(*state, onFailed, fmt::format("Config index {} could not be read: {}", indexPath, error));
        co_return;
    }

    const int count = static_cast<int>(names->size());
    for (int i = 0; i < count; ++i) {
        const std::string& name = (*names)[static_cast<std::size_t>(i)];
        const std::string path = folder + name;
        std::shared_ptr<const engine::ResourceRequest> request = engine::Resources::LoadTextAsync(path);
        while (!request->isDone()) {
            if (progression) progression(i, count, request->progress());
            co_await engine::WaitNextFrame();
        }
        // Refers into the request, which therefore has to stay alive until the merge below is
        // done.
        const std::optional<std::string>& text = request->text();
        if (!text) {
            Fail(*state, onFailed, fmt::format("Config data file {} was not found", path));
            co_return;
        }
        std::vector<ConfigEntity*> entities;
        try {
            // An empty file gives no value here. The list then stays empty and the load goes on,
            // so the file's post-load method still runs.
            if (auto merged = ConfigManager::LoadJsonData(*text)) entities = std::move(*merged);
        } catch (const std::exception& failure) {
            Fail(*state, onFailed, fmt::format("Config data file {} could not be loaded: {}", path, failure.what()));
            co_return;
        }
        request.reset();
        // Looked up by the name in the index, without the folder, and only once the file is
        // merged. A method registered during a load therefore still applies to files that are not
        // merged yet.
        auto method = state->postLoadMethods.find(name);
        if (method != state->postLoadMethods.end() && method->second) method->second(entities);
    }
    if (onComplete) onComplete();
}

}  // namespace

ConfigDataLoader::ConfigDataLoader(IHostService& host) : host_(host) {}

void ConfigDataLoader::Load(Progression progression, Completion onComplete, Failure onFailed) {
    LoadCustom(DATA_FOLDER, std::move(progression), std::move(onComplete), std::move(onFailed));
}

void ConfigDataLoader::LoadCustom(const std::string& path, Progression progression, Completion onComplete,
                                  Failure onFailed) {
    // Reset before attaching, because the routine's first step runs inside AttachRoutine and may
    // already fail; resetting afterwards would wipe that error.
    state_->failed = false;
    state_->failure.clear();
    host_.AttachRoutine(LoadRoutine(state_, path, std::move(progression), std::move(onComplete), std::move(onFailed)));
}

void ConfigDataLoader::RegisterPostLoadMethod(const std::string& file, PostLoadMethod method) {
    state_->postLoadMethods.try_emplace(file, std::move(method));
}
