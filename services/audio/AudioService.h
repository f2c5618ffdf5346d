#pragma once
// Music and sound effects on the engine's audio sources, all carried by the persistent scene object
// "Audio Player": one looping music source, a pool of one-shot effect sources that grows on demand,
// and one source per looping effect. The music and effects switches live in the core persistence.
// Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/persistence/ICorePersistenceService.h"
#include "core/services/AbstractService.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Object.h"
#include "services/audio/IAudioService.h"

class AudioService : public AbstractService, public IAudioService {
public:
    static constexpr const char* PERSISTENCY__MUSIC_ENABLED = "is_music_enabled";
    static constexpr const char* PERSISTENCY__EFFECTS_ENABLED = "is_effects_enabled";

    explicit AudioService(ICorePersistenceService& corePersistence);

    // Reads both switches (default on) and makes "Audio Player" with the music source and the
    // first effect source.
    void OnInit() override;
    // Destroys "Audio Player" with all its sources when it still exists.
    void OnDestroy() override;

    // Throws DuplicateAudioKeyException when a key that loads is registered already; the keys
    // before it stay registered and the groups are left as they were.
    void RegisterAudios(const std::vector<std::string>& audioList,
                        const std::map<std::string, std::vector<std::string>>* audioGroupDictionary) override;
    bool PlayMusic(const std::string& clipKey, float volume) override;
    bool StopMusic() override;
    bool PauseMusic() override;
    bool UnPauseMusic() override;
    bool EnableMusic(bool isMusicEnabled) override;
    bool IsMusicEnabled() override { return isMusicEnabled; }
    bool PlayEffect(const std::string& clipKey, float volume, float pitch) override;
    // An empty group plays nothing and returns false.
    bool PlayRandomEffectFromGroup(const std::string& groupKey, float volume, float pitch) override;
    // An empty group returns false; an index outside a non-empty group throws AudioClipIndexException.
    bool PlayEffectFromGroup(const std::string& groupKey, int clipIndex, float volume, float pitch) override;
    // The loop plays at `pitch`.
    bool PlayLoopEffect(const std::string& clipKey, float volume, float pitch) override;
    bool StopLoopEffect(const std::string& clipKey, float volume, float pitch) override;
    bool EnableEffects(bool isEffectsEnabled) override;
    bool IsEffectsEnabled() override { return isEffectsEnabled; }

    // The name of the music source's clip, or none.
    std::optional<std::string> GetMusic() const;

private:
    engine::AudioSource* AddEffectSource();
    engine::AudioSource* ChooseEffectSource(float pitch);
    engine::AudioSource* LoopSource(const std::string& clipKey);
    // The registered clip of `key`, or null after logging that there is none.
    const std::shared_ptr<const engine::AudioClip>* FindClip(const std::string& key) const;
    // The registered group of `key`, or null after logging that there is none.
    const std::vector<std::string>* FindGroup(const std::string& key) const;

    std::map<std::string, std::shared_ptr<const engine::AudioClip>> audioClips;
    std::map<std::string, std::vector<std::string>> audioGroups;
    engine::ObjectRef<engine::AudioSource> musicAudioSource;
    std::vector<engine::ObjectRef<engine::AudioSource>> effectAudioSources;
    std::map<std::string, engine::ObjectRef<engine::AudioSource>> loopableAudioSourceDict;
    engine::ObjectRef<engine::SceneObject> audioPlayerGO;
    bool isMusicEnabled = true;
    bool isEffectsEnabled = true;
    ICorePersistenceService& corePersistence;
};
