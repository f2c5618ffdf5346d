/*
 * Plays sound effects through the audio service and drops repeats of the same sound that come too
 * soon. OnInit registers the sound list and gives each entry a last-played frame, which FrameSlot
 * checks and the play methods update. Delayed variants hand a callback to the host service and end
 * up in the same play methods. Those callbacks may run after this object is gone, so each tests
 * the shared alive flag before using it.
 */
#include "core/handlers/EffectHandlerService.h"

#include <map>
#include <utility>

#include "core/constants/Constants.h"
#include "platform/engine/Time.h"

EffectHandlerService::EffectHandlerService(std::shared_ptr<IAudioService> audio,
                                           std::shared_ptr<IHostService> host)
    : audioService(std::move(audio)), hostService(std::move(host)) {}

// Pending host callbacks hold their own copy of alive_, and clearing the flag turns them into
// no-ops.
EffectHandlerService::~EffectHandlerService() { *alive_ = false; }

// The list is built on the first call and kept, so the returned reference stays valid for later
// callers.
const std::vector<std::string>& EffectHandlerService::AudioList() {
    using M = Constants::Music;
    using E = Constants::Effects;
    static const std::vector<std::string> list{
        M::META_MUSIC,     M::BOARD_MUSIC, M::FUNNY_MUSIC, E::TAP,        E::TAP_BOOSTERS,   E::PACK_PURCHASED,
        E::COIN_PURCHASED, E::CLICK,       E::SLAM_SKILL,  E::LEAP_SKILL, E::FIREBALL_SKILL, E::WHACK,
        E::EXPLOSION1,     E::EXPLOSION2,  E::EXPLOSION3,  E::EXPLOSION4, E::SWOOSH1,        E::SWOOSH2,
        E::SWOOSH3,        E::SWOOSH4,     E::SWOOSH5,     E::SWOOSH6,    E::SWOOSH7,        E::FANFARE1,
        E::FANFARE2,       E::BLOOP,
    };
    return list;
}

void EffectHandlerService::OnInit() {
    InitializeAudioEffects();
    hostService->AddUpdateListener(IHostService::Listener(this, [this, alive = alive_] {
        // The flag must be tested through the captured copy, since reading a member would already
        // touch a destroyed object.
        if (*alive) OnUpdate();
    }));
    Status = ServiceStatus::INITIALIZED;
}

void EffectHandlerService::InitializeAudioEffects() {
    const std::vector<std::string>& audioList = AudioList();
    // The game plays every sound by its own path: no group is registered.
    const std::map<std::string, std::vector<std::string>> audioGroupDictionary;
    audioService->RegisterAudios(audioList, &audioGroupDictionary);
    // Starting at 0 counts as played on frame 0, so a sound asked for within the first
    // minAudioFrameDiff frames is dropped.
    for (const std::string& path : audioList) audioFrameDict[path] = 0;
    for (const auto& group : audioGroupDictionary) audioFrameDict[group.first] = 0;
}

// Returns the sound's last-played entry so the caller can update it without a second lookup, or
// null for a name that was not registered, which is never dropped.
std::int64_t* EffectHandlerService::FrameSlot(const std::string& val, bool& dropped) {
    dropped = false;
    auto it = audioFrameDict.find(val);
    if (it == audioFrameDict.end()) return nullptr;
    // The gap must be exceeded, not just reached: with a minimum of 3 and a last play on frame
    // 100, frame 103 is dropped and 104 plays.
    dropped = !(static_cast<float>(engine::Time::frameCount() - it->second) > minAudioFrameDiff);
    return &it->second;
}

void EffectHandlerService::PlayAudio(const std::string& val, float volume, float pitch) {
    bool dropped = false;
    std::int64_t* lastFrame = FrameSlot(val, dropped);
    if (dropped) return;
    audioService->PlayEffect(val, volume, pitch);
    // Dropped requests return before this, so asking on every frame does not keep pushing the next
    // play back.
    if (lastFrame) *lastFrame = engine::Time::frameCount();
}

void EffectHandlerService::PlayAudioFromGroup(const std::string& val, int index, float volume, float pitch) {
    bool dropped = false;
    std::int64_t* lastFrame = FrameSlot(val, dropped);
    // An unregistered name is played as a single sound, with the index ignored and no repeat
    // limit.
    if (!lastFrame) {
        audioService->PlayEffect(val, volume, pitch);
        return;
    }
    if (dropped) return;
    // An index of -1 asks for a random member of the group.
    if (index == -1)
        audioService->PlayRandomEffectFromGroup(val, volume, pitch);
    else
        audioService->PlayEffectFromGroup(val, index, volume, pitch);
    *lastFrame = engine::Time::frameCount();
}

void EffectHandlerService::PlayAudioWithDelay(const std::string& type, float delay, float volume, float pitch) {
    // The repeat check happens when the delay ends, so two requests timed for the same frame yield
    // one play of a registered sound. The name is captured by value because the caller's string
    // may be gone by then.
    hostService->DelayedCall(delay, [this, alive = alive_, type, volume, pitch] {
        if (*alive) PlayAudio(type, volume, pitch);
    });
}

void EffectHandlerService::PlayAudioWithFrameDelay(const std::string& type, int frameCount, float volume, float pitch) {
    hostService->DelayedCallByFrame(static_cast<float>(frameCount), [this, alive = alive_, type, volume, pitch] {
        if (*alive) PlayAudio(type, volume, pitch);
    });
}

void EffectHandlerService::PlayAudioFromGroupWithDelay(const std::string& type, float delay, int index, float volume,
                                                       float pitch) {
    hostService->DelayedCall(delay, [this, alive = alive_, type, index, volume, pitch] {
        if (*alive) PlayAudioFromGroup(type, index, volume, pitch);
    });
}

void EffectHandlerService::PlayHapticWithDelay(const std::string& type, float delay) {
    (void)type;
    hostService->DelayedCall(delay, [] {});
}

void EffectHandlerService::PlayHapticWithFrameDelay(const std::string& type, int frameCount) {
    (void)type;
    hostService->DelayedCallByFrame(static_cast<float>(frameCount), [] {});
}
