#pragma once
// The two backends the engine's audio chooses from (Audio.h).
#include <memory>
#include <string>

#include "platform/engine/Audio.h"

namespace engine {

// Plays nothing and keeps time: a voice ends once its clip's length over its rate has passed.
std::unique_ptr<AudioBackend> MakeSilentAudioBackend();
// SDL2_mixer on the default output device; none, with `error` set, when no device opens.
std::unique_ptr<AudioBackend> OpenMixerAudioBackend(std::string& error);

}  // namespace engine
