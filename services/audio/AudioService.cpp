/*
 * Plays clips, looked up by key, through audio sources that all sit on one persistent scene
 * object. OnInit has to run first to read the switches and create that object, and RegisterAudios
 * has to supply a clip before it can be played. An effect call checks the effects switch, then the
 * key, and then picks a source; the group calls pick a member and hand it to PlayEffect. Sources
 * are held as engine references and tested before use, so after the object is gone the calls make
 * no sound but still return their usual results.
 */
#include "services/audio/AudioService.h"

#include <fmt/format.h>

#include "core/logging/Dbg.h"
#include "core/logging/LogColors.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "services/audio/AudioErrors.h"

// Keeps only a reference, so the persistence must outlive the service.
AudioService::AudioService(ICorePersistenceService& persistence) : corePersistence(persistence) {}

void AudioService::OnInit() {
    Dbg::Log<AudioService>("Initialization of Audio Service");
    isMusicEnabled = corePersistence.Get<bool>(PERSISTENCY__MUSIC_ENABLED, true);
    isEffectsEnabled = corePersistence.Get<bool>(PERSISTENCY__EFFECTS_ENABLED, true);

    engine::SceneObject* player = engine::SceneObject::Create("Audio Player");
    player->DontDestroyOnLoad();
    // Must be set before AddEffectSource runs, because that method finds the object through this
    // reference and adds nothing when it is empty.
    audioPlayerGO = player;
    musicAudioSource = player->AddBehaviour<engine::AudioSource>();
    AddEffectSource();

    loopableAudioSourceDict.clear();
    Status = ServiceStatus::INITIALIZED;
}

void AudioService::OnDestroy() {
    if (engine::SceneObject* player = audioPlayerGO.get()) engine::Destroy(player);
    Status = ServiceStatus::DESTROYED;
}

void AudioService::RegisterAudios(const std::vector<std::string>& audioList,
                                  const std::map<std::string, std::vector<std::string>>* audioGroupDictionary) {
    for (const std::string& key : audioList) {
        auto clip = engine::AudioClip::Load(key);
        // Comes before the duplicate check, so a key that loads nothing may be listed repeatedly
        // without an exception.
        if (!clip) continue;
        if (!audioClips.emplace(key, std::move(clip)).second)
            throw DuplicateAudioKeyException(fmt::format("The audio key \"{}\" is registered already", key));
    }
    // Reached only when no key was a duplicate, which is why a throw leaves the old groups in
    // place. Groups are replaced by a copy, or emptied for a null pointer, while clips add up over
    // the calls.
    audioGroups = audioGroupDictionary ? *audioGroupDictionary : std::map<std::string, std::vector<std::string>>();
}

// The result points into the map. Map entries do not move when others are added, so it stays valid
// as long as the entry exists.
const std::shared_ptr<const engine::AudioClip>* AudioService::FindClip(const std::string& key) const {
    const auto it = audioClips.find(key);
    if (it != audioClips.end()) return &it->second;
    Dbg::Log<AudioService>("Audio Clips does not contain a clip with the key : " + key, LogColors::AUDIO);
    return nullptr;
}

const std::vector<std::string>* AudioService::FindGroup(const std::string& key) const {
    const auto it = audioGroups.find(key);
    if (it != audioGroups.end()) return &it->second;
    Dbg::Log<AudioService>("Audio Groups does not contain a group with the key : " + key, LogColors::AUDIO);
    return nullptr;
}

// ---- music ---------------------------------------------------------------------------------------

bool AudioService::PlayMusic(const std::string& clipKey, float volume) {
    const auto* clip = FindClip(clipKey);
    if (!clip) return false;
    if (engine::AudioSource* music = musicAudioSource.get()) {
        music->clip(*clip);
        music->volume(volume);
        music->loop(true);
        // Plays muted while music is off, so switching it on is heard at once.
        music->mute(!isMusicEnabled);
        music->Play();
    }
    // True means that the key has a clip, even when the music source no longer exists.
    return true;
}

bool AudioService::StopMusic() {
    if (engine::AudioSource* music = musicAudioSource.get()) music->Stop();
    return true;
}

bool AudioService::PauseMusic() {
    if (engine::AudioSource* music = musicAudioSource.get()) music->Pause();
    return true;
}

bool AudioService::UnPauseMusic() {
    if (engine::AudioSource* music = musicAudioSource.get()) music->UnPause();
    return true;
}

bool AudioService::EnableMusic(bool on) {
    isMusicEnabled = on;
    corePersistence.Set(PERSISTENCY__MUSIC_ENABLED, on);
    // Muting instead of stopping lets the track run on in silence, so switching music back on
    // needs no new PlayMusic call.
    if (engine::AudioSource* music = musicAudioSource.get()) music->mute(!on);
    return true;
}

std::optional<std::string> AudioService::GetMusic() const {
    const engine::AudioSource* music = musicAudioSource.get();
    if (!music || !music->clip()) return std::nullopt;
    // This is the clip's own name, not its key: "Sounds/Music/Gameplay" gives "Gameplay".
    return music->clip()->name();
}

// ---- effects -------------------------------------------------------------------------------------

engine::AudioSource* AudioService::AddEffectSource() {
    engine::SceneObject* player = audioPlayerGO.get();
    if (!player) return nullptr;
    engine::AudioSource* source = player->AddBehaviour<engine::AudioSource>();
    // Loop sources are made here as well, so the list holds every effect source and EnableEffects
    // can mute them all.
    effectAudioSources.emplace_back(source);
    return source;
}

engine::AudioSource* AudioService::ChooseEffectSource(float pitch) {
    // An idle source, or one already playing at this pitch (the new sound stacks on it).
    for (const auto& ref : effectAudioSources) {
        engine::AudioSource* source = ref.get();
        // Pitch belongs to the whole source, so changing it would bend a sound still playing
        // there. With one source busy at 1.0, a request for 1.0 joins it and a request for 1.125
        // moves on to the next source or a new one.
        if (source && (!source->isPlaying() || source->pitch() == pitch)) return source;
    }
    return AddEffectSource();
}

bool AudioService::PlayEffect(const std::string& clipKey, float volume, float pitch) {
    if (!isEffectsEnabled) return false;
    const auto* clip = FindClip(clipKey);
    if (!clip) return false;
    if (engine::AudioSource* source = ChooseEffectSource(pitch)) {
        source->pitch(pitch);
        source->PlayOneShot(*clip, volume);
    }
    return true;
}

bool AudioService::PlayRandomEffectFromGroup(const std::string& groupKey, float volume, float pitch) {
    if (!isEffectsEnabled) return false;
    const auto* group = FindGroup(groupKey);
    if (!group) return false;
    if (group->empty()) return false;
    // The result is used directly as an index, so it has to lie between 0 and size - 1. An empty
    // group has no such index and is turned away above.
    const auto index = engine::Random::Range(0, static_cast<int32_t>(group->size()));
    // The result is dropped on purpose of the return below: a member without a clip is logged by
    // FindClip, yet the group call returns true.
    PlayEffect((*group)[static_cast<size_t>(index)], volume, pitch);
    return true;
}

bool AudioService::PlayEffectFromGroup(const std::string& groupKey, int clipIndex, float volume, float pitch) {
    if (!isEffectsEnabled) return false;
    const auto* group = FindGroup(groupKey);
    if (!group) return false;
    if (group->empty()) return false;
    // The negative test comes first because -1 cast to size_t would be a huge number. In a group
    // of two clips, 0 and 1 pass while -1 and 2 throw.
    if (clipIndex < 0 || static_cast<size_t>(clipIndex) >= group->size())
        throw AudioClipIndexException(fmt::format("The clip index {} is outside the audio group \"{}\" of {} clips",
                                                  clipIndex, groupKey, group->size()));
    PlayEffect((*group)[static_cast<size_t>(clipIndex)], volume, pitch);
    return true;
}

// Gives each clip key one source for its loop, so playing the same key again restarts that source
// instead of layering a second loop. When no source can be made, nothing is stored and null is
// returned.
engine::AudioSource* AudioService::LoopSource(const std::string& clipKey) {
    const auto it = loopableAudioSourceDict.find(clipKey);
    if (it != loopableAudioSourceDict.end()) return it->second.get();
    engine::AudioSource* source = AddEffectSource();
    if (source) loopableAudioSourceDict.emplace(clipKey, source);
    return source;
}

bool AudioService::PlayLoopEffect(const std::string& clipKey, float volume, float pitch) {
    if (!isEffectsEnabled) return false;
    const auto* clip = FindClip(clipKey);
    if (!clip) return false;
    if (engine::AudioSource* source = LoopSource(clipKey)) {
        source->clip(*clip);
        source->volume(volume);
        source->pitch(pitch);
        source->loop(true);
        source->mute(!isEffectsEnabled);
        source->Play();
    }
    return true;
}

bool AudioService::StopLoopEffect(const std::string& clipKey, float /*volume*/, float /*pitch*/) {
    // The key is not checked against the registered clips, so an unknown key also returns true.
    if (engine::AudioSource* source = LoopSource(clipKey)) source->Stop();
    return true;
}

bool AudioService::EnableEffects(bool on) {
    isEffectsEnabled = on;
    corePersistence.Set(PERSISTENCY__EFFECTS_ENABLED, on);
    // Loops are in this list and keep running muted. The music source is not in it, so the two
    // switches stay independent.
    for (const auto& ref : effectAudioSources)
        if (engine::AudioSource* source = ref.get()) source->mute(!on);
    return true;
}
