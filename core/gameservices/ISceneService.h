#pragma once
// Additive, asynchronous scene loading for the game logic; progress is reported once per frame.
#include <functional>
#include <string>

#include "core/services/IService.h"

class ISceneService : public virtual IService {
public:
    using Callback = std::function<void()>;
    using Progression = std::function<void(float)>;

    // Either callback may be empty.
    virtual void LoadScene(const std::string& sceneName, Callback onLoaded, Progression progression) = 0;
    virtual void UnloadScene(const std::string& sceneName, Callback onUnloaded, Progression progression) = 0;
};
