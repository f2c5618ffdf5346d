#pragma once
// The game's sound effects: registers the game's sounds with the audio service and plays effects
// by resource path, at most once in any six consecutive frames per registered sound, so that many
// hits in one frame make one sound.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/services/AbstractService.h"
#include "core/services/IHostService.h"
#include "services/audio/IAudioService.h"

class EffectHandlerService : public AbstractService {
public:
    EffectHandlerService(std::shared_ptr<IAudioService> audioService, std::shared_ptr<IHostService> hostService);
    ~EffectHandlerService() override;
    EffectHandlerService(const EffectHandlerService&) = delete;
    EffectHandlerService& operator=(const EffectHandlerService&) = delete;

    // The sound paths registered at start, in order.
    static const std::vector<std::string>& AudioList();

    // Registers the sounds and adds the frame listener to the host.
    void OnInit() override;
    // The frame listener stays with the host.
    void OnDestroy() override { Status = ServiceStatus::DESTROYED; }
    void OnUpdate() {}

    void InitializeAudioEffects();
    void InitializeHapticEffects() {}

    void PlayAudio(const std::string& val, float volume, float pitch);
    // The buttons' click sound.
    void PlayStandartEffect(const std::string& val, float volume, float pitch) { PlayAudio(val, volume, pitch); }
    // A random member of the group `val` when `index` is -1, else the member at `index`.
    void PlayAudioFromGroup(const std::string& val, int index, float volume, float pitch);
    void PlayEffectFromGroup(const std::string& effect, int index, float volume, float pitch) {
        PlayAudioFromGroup(effect, index, volume, pitch);
    }
    // After `delay` seconds of scaled time.
    void PlayAudioWithDelay(const std::string& type, float delay, float volume, float pitch);
    // After `frameCount` frames.
    void PlayAudioWithFrameDelay(const std::string& type, int frameCount, float volume, float pitch);
    void PlayAudioFromGroupWithDelay(const std::string& type, float delay, int index, float volume, float pitch);

    // Haptics are not played on this platform; the delayed forms schedule a call that does nothing.
    void PlayHaptic(const std::string& val) { (void)val; }
    void PlayHapticWithDelay(const std::string& type, float delay);
    void PlayHapticWithFrameDelay(const std::string& type, int frameCount);

private:
    // True when `frame` is more than minAudioFrameDiff frames after `last`.
    bool FramePasses(std::int64_t last, std::int64_t frame) const;

    std::shared_ptr<IAudioService> audioService;
    std::shared_ptr<IHostService> hostService;
    // Sound path to the frame it last played in; 0 until it plays.
    std::unordered_map<std::string, std::int64_t> audioFrameDict;
    float minAudioFrameDiff = 5;
    // Cleared when the service goes, so that host callbacks that outlive it do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
