/*
 * Shows one of two timed banners in the middle of the screen, raised by game events and taken down
 * by Update. The events set a flag and a text and restart the banner's counter; Update advances
 * the counter each frame and clears the flag at the limit. The wave banner has priority: it hides
 * a running combo banner and blocks new ones until it ends. The restart and dash buttons only set
 * flags on the game context.
 */
#include "screens/hud/LevelCentrePanel.h"

#include <algorithm>

#include <fmt/format.h>

#include "battle/camera/CameraExtensions.h"
#include "core/handlers/EffectHandlerService.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "platform/engine/Log.h"

BindingSource LevelCentrePanel::GetBindingMembers() const {
    using P = LevelCentrePanel;
    static const BindingTable<P> table = BindingTable<P>()
                                             .Property("ShowCombo", &P::ShowCombo)
                                             .Property("ShowWaveComplete", &P::ShowWaveComplete)
                                             .Property("ComboTitleText", &P::ComboTitleText)
                                             .Property("ComboCountText", &P::ComboCountText)
                                             .Property("WaveCompleteText", &P::WaveCompleteText);
    return BindingSource::Of(this, table);
}

void LevelCentrePanel::OnBeforeAppear() {
    // A banner still up when the panel was hidden must not come back with the next showing.
    ShowCombo_ = false;
    ShowWaveComplete_ = false;
    comboTextTimer = 0.0f;
    gameContext = &Contexts::sharedInstance().game();
    metaContext = &Contexts::sharedInstance().meta();
    GameEntity* state = gameContext->gameStateEntity();
    gameStateEntity_ = state;
    if (state != nullptr) {
        state->AddGameStateListener(static_cast<IGameStateListener*>(this));
        state->AddAnyComboListener(static_cast<IAnyComboListener*>(this));
        state->AddAnyWaveCompleteListener(static_cast<IAnyWaveCompleteListener*>(this));
    } else {
        engine::Log::Error("LevelCentrePanel: no game state to listen on");
    }
    // The stage lives in the meta context, so its listener needs a separate entity and a separate
    // reference for the removal.
    MetaEntity* stage = metaContext->stageEntity();
    stageEntity_ = stage;
    if (stage != nullptr) stage->AddAnyStageListener(static_cast<IAnyStageListener*>(this));
}

void LevelCentrePanel::OnAfterDisappear() {
    // Uses the remembered entities, not a fresh lookup, so listeners leave the entities they were
    // added to. Empty references are skipped.
    if (GameEntity* state = gameStateEntity_.get()) {
        if (state->hasGameStateListener()) state->RemoveGameStateListener(static_cast<IGameStateListener*>(this));
        if (state->hasAnyComboListener()) state->RemoveAnyComboListener(static_cast<IAnyComboListener*>(this));
        if (state->hasAnyWaveCompleteListener())
            state->RemoveAnyWaveCompleteListener(static_cast<IAnyWaveCompleteListener*>(this));
    }
    if (MetaEntity* stage = stageEntity_.get(); stage != nullptr && stage->hasAnyStageListener())
        stage->RemoveAnyStageListener(static_cast<IAnyStageListener*>(this));
    gameStateEntity_.reset();
    stageEntity_.reset();
}

// Pausing changes nothing that this panel shows.
void LevelCentrePanel::OnGameState(GameEntity*, bool) {}

void LevelCentrePanel::OnAnyStage(MetaEntity*, int, int) {}

void LevelCentrePanel::OnAnyCombo(GameEntity*, int deadCount) {
    // A combo that arrives under the wave banner is dropped whole, with no shake and no later
    // showing.
    if (ShowWaveComplete_) return;
    // A new combo during an old one restarts the time, so its banner gets the full span.
    comboTextTimer = 0.0f;
    ShowCombo_ = true;
    OnPropertyChanged("ShowCombo");
    if (gameContext != nullptr) CameraExtensions::ShakeCamera(*gameContext, COMBO_SHAKE);
    // Combos start at four kills; a smaller count (never raised) would take the first title.
    const int index = std::clamp(deadCount - 4, 0, static_cast<int>(titles.size()) - 1);
    // Six kills give index 2, "AMAZING!"; ten give 6, "SLAY!", and any larger count stays there
    // because of the clamp.
    ComboTitleText_ = titles[static_cast<std::size_t>(index)];
    OnPropertyChanged("ComboTitleText");
    ComboCountText_ = fmt::format("Killed {0} {1}", deadCount, "enemies");
    OnPropertyChanged("ComboCountText");
}

void LevelCentrePanel::OnAnyWaveComplete(GameEntity*, bool) {
    // The combo banner goes first, so the two are not up together.
    comboTextTimer = 0.0f;
    ShowCombo_ = false;
    OnPropertyChanged("ShowCombo");
    waveCompleteTextTimer = 0.0f;
    ShowWaveComplete_ = true;
    OnPropertyChanged("ShowWaveComplete");
    engine::Log::Info("FANFARE");
    // Played once per event, as Update only handles the time that the banner stays up.
    GameServices::EffectHandler()->PlayAudio(FANFARE, FANFARE_VOLUME, 1.0f);
    WaveCompleteText_ = "BOSS DEFEATED";
    OnPropertyChanged("WaveCompleteText");
}

void LevelCentrePanel::Update() {
    // Each banner has its own counter, which moves only while that banner is up.
    if (ShowCombo_) {
        comboTextTimer += BANNER_STEP;
        if (comboTextTimer > BANNER_LIMIT) {
            // Reset along with the flag, so the next banner starts from zero. The change is
            // announced once, not on each frame.
            comboTextTimer = 0.0f;
            ShowCombo_ = false;
            OnPropertyChanged("ShowCombo");
        }
    }
    if (ShowWaveComplete_) {
        waveCompleteTextTimer += BANNER_STEP;
        if (waveCompleteTextTimer > BANNER_LIMIT) {
            waveCompleteTextTimer = 0.0f;
            ShowWaveComplete_ = false;
            OnPropertyChanged("ShowWaveComplete");
        }
    }
}

void LevelCentrePanel::Restart() { Contexts::sharedInstance().game().isRestart(true); }

void LevelCentrePanel::Dash() { Contexts::sharedInstance().game().isDash(true); }
