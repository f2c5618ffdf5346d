#pragma once
// Loads the configuration data into the config context: the folder's "Index" lists the data
// files in loading order, each read asynchronously and merged by ConfigManager::LoadJsonData.
// The load runs as a routine on the host; its first step runs inside Load, and a file that is
// ready at once is merged without a frame passing.
//
// A missing or unreadable index, or a data file that is missing or does not merge, logs an error
// naming the file and ends the load without onComplete: failed() turns true and onFailed, when
// given, is called with the error. What was merged before the failure stays.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/services/IHostService.h"
#include "ecs/gen/ConfigFwd.gen.h"

class ConfigDataLoader {
public:
    // (file index i, file count n, the current file's load fraction p in [0, 1)): called once per
    // frame while a file is still loading, never with a final value.
    using Progression = std::function<void(int, int, float)>;
    using Completion = std::function<void()>;
    using Failure = std::function<void(const std::string&)>;
    // Receives the config entities read from one data file, in document order.
    using PostLoadMethod = std::function<void(const std::vector<ConfigEntity*>&)>;

    static constexpr const char* DATA_FOLDER = "Data/";

    explicit ConfigDataLoader(IHostService& host);

    // Loads the folder "Data/". Any callback may be empty.
    void Load(Progression progression = {}, Completion onComplete = {}, Failure onFailed = {});
    // The same for the folder `path`, a resource path ending with "/".
    void LoadCustom(const std::string& path, Progression progression = {}, Completion onComplete = {},
                    Failure onFailed = {});

    // Stores `method` for the data file named `file` (as the index lists it); the first
    // registration for a name stays, later ones are ignored.
    void RegisterPostLoadMethod(const std::string& file, PostLoadMethod method);

    // Whether the latest load ended with an error, and that error's text.
    bool failed() const { return state_->failed; }
    const std::string& failure() const { return state_->failure; }

    // What a running load shares with its loader, so it stays valid whichever ends first.
    struct State {
        std::map<std::string, PostLoadMethod> postLoadMethods;
        bool failed = false;
        std::string failure;
    };

private:
    IHostService& host_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
