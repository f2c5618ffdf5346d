#pragma once
// Music and sound effects by clip key (the clip's resource path, such as "Sounds/UI/UI-Tap"), with
// the two persisted switches for music and effects.
#include <map>
#include <string>
#include <vector>

#include "core/services/IService.h"

class IAudioService : public virtual IService {
public:
    // Loads each key of the list as a sound resource (keys that load nothing are skipped) and
    // replaces the group map.
    virtual void RegisterAudios(const std::vector<std::string>& audioList,
                                const std::map<std::string, std::vector<std::string>>* audioGroupDictionary) = 0;
    virtual bool PlayMusic(const std::string& clipKey, float volume) = 0;
    virtual bool StopMusic() = 0;
    virtual bool PauseMusic() = 0;
    virtual bool UnPauseMusic() = 0;
    virtual bool EnableMusic(bool isMusicEnabled) = 0;
    virtual bool IsMusicEnabled() = 0;
    virtual bool PlayEffect(const std::string& clipKey, float volume, float pitch) = 0;
    virtual bool PlayRandomEffectFromGroup(const std::string& groupKey, float volume, float pitch) = 0;
    virtual bool PlayEffectFromGroup(const std::string& groupKey, int clipIndex, float volume, float pitch) = 0;
    virtual bool PlayLoopEffect(const std::string& clipKey, float volume, float pitch) = 0;
    virtual bool StopLoopEffect(const std::string& clipKey, float volume, float pitch) = 0;
    virtual bool EnableEffects(bool isEffectsEnabled) = 0;
    virtual bool IsEffectsEnabled() = 0;
};
