/*
 * Keeps the top bar in step with waves, enemies, special wars and the pause state. Most events
 * lead to RefreshTrack, which works out the whole track again from the two contexts, so handlers
 * can ignore their arguments and arrive in any order. The wave banner is separate: OnAnyWave
 * raises it and Update counts it down. Listeners sit on three entities, the game state, the stage
 * and the wave, which are remembered so that disappearing can detach from the same ones.
 */
#include "screens/hud/LevelTopPanel.h"

#include <fmt/format.h>

#include "battle/enemies/LevelTables.h"
#include "ecs/events/Contexts.h"
#include "gameui/shortcuts/UIViews.h"
#include "platform/engine/Log.h"
#include "screens/hud/HudMath.h"

BindingSource LevelTopPanel::GetBindingMembers() const {
    using P = LevelTopPanel;
    // A shared table of names and getters. These names and the OnPropertyChanged strings below
    // have to be changed together.
    static const BindingTable<P> table = BindingTable<P>()
                                             .Property("PauseState", &P::PauseState)
                                             .Property("FinishedStage", &P::FinishedStage)
                                             .Property("CurrentStage", &P::CurrentStage)
                                             .Property("NextStage", &P::NextStage)
                                             .Property("IsFirstStage", &P::IsFirstStage)
                                             .Property("KillCountText", &P::KillCountText)
                                             .Property("SubtitleText", &P::SubtitleText)
                                             .Property("CountdownText", &P::CountdownText)
                                             .Property("KillProgression", &P::KillProgression)
                                             .Property("WaveCountText", &P::WaveCountText)
                                             .Property("ShowWave", &P::ShowWave)
                                             .Property("ShowFinishedStageBoss", &P::ShowFinishedStageBoss)
                                             .Property("ShowCurrentStageBoss", &P::ShowCurrentStageBoss)
                                             .Property("ShowNextStageBoss", &P::ShowNextStageBoss)
                                             .Property("ShowCountdown", &P::ShowCountdown);
    return BindingSource::Of(this, table);
}

void LevelTopPanel::OnBeforeAppear() {
    gameContext = &Contexts::sharedInstance().game();
    metaContext = &Contexts::sharedInstance().meta();
    GameEntity* state = gameContext->gameStateEntity();
    gameStateEntity_ = state;
    // Enemy and special war listeners come in pairs, added and removed, because the kill goal
    // changes in both cases.
    if (state != nullptr) {
        state->AddGameStateListener(static_cast<IGameStateListener*>(this));
        state->AddAnySpecialWarListener(static_cast<IAnySpecialWarListener*>(this));
        state->AddAnySpecialWarRemovedListener(static_cast<IAnySpecialWarRemovedListener*>(this));
        state->AddAnyEnemyListener(static_cast<IAnyEnemyListener*>(this));
        state->AddAnyEnemyRemovedListener(static_cast<IAnyEnemyRemovedListener*>(this));
    } else {
        engine::Log::Error("LevelTopPanel: no game state to listen on");
    }
    MetaEntity* stage = metaContext->stageEntity();
    stageEntity_ = stage;
    if (stage != nullptr) stage->AddAnyStageListener(static_cast<IAnyStageListener*>(this));
    // The label and the track texts are filled from the present state, as no event may come for
    // some time.
    RefreshPause();
    RefreshTrack();
    // The binders read these when the panel's object is activated, right after.
    ShowCountdown_ = false;
    MetaEntity* wave = metaContext->waveEntity();
    waveEntity_ = wave;
    // Without a wave entity at this point, no wave banner is raised during this showing.
    if (wave != nullptr) wave->AddAnyWaveListener(static_cast<IAnyWaveListener*>(this));
    waveTextTimer = 0.0f;
    ShowWave_ = false;
    ShowFinishedStageBoss_ = false;
    ShowCurrentStageBoss_ = false;
    ShowNextStageBoss_ = false;
}

void LevelTopPanel::OnAfterDisappear() {
    // Each entity may be gone or may have lost its listener component, so both are tested before a
    // removal.
    if (GameEntity* state = gameStateEntity_.get()) {
        if (state->hasGameStateListener()) state->RemoveGameStateListener(static_cast<IGameStateListener*>(this));
        if (state->hasAnySpecialWarListener())
            state->RemoveAnySpecialWarListener(static_cast<IAnySpecialWarListener*>(this));
        if (state->hasAnySpecialWarRemovedListener())
            state->RemoveAnySpecialWarRemovedListener(static_cast<IAnySpecialWarRemovedListener*>(this));
        if (state->hasAnyEnemyListener()) state->RemoveAnyEnemyListener(static_cast<IAnyEnemyListener*>(this));
        if (state->hasAnyEnemyRemovedListener())
            state->RemoveAnyEnemyRemovedListener(static_cast<IAnyEnemyRemovedListener*>(this));
    }
    if (MetaEntity* stage = stageEntity_.get(); stage != nullptr && stage->hasAnyStageListener())
        stage->RemoveAnyStageListener(static_cast<IAnyStageListener*>(this));
    if (MetaEntity* wave = waveEntity_.get(); wave != nullptr && wave->hasAnyWaveListener())
        wave->RemoveAnyWaveListener(static_cast<IAnyWaveListener*>(this));
    gameStateEntity_.reset();
    stageEntity_.reset();
    waveEntity_.reset();
}

// Returns 0 when there is no wave. Callers test for w > 0 before they ask WaveExtensions about the
// current wave.
int LevelTopPanel::CurrentWave() const {
    return metaContext != nullptr && metaContext->hasWave() ? metaContext->wave().waveNumber : 0;
}

void LevelTopPanel::RefreshPause() {
    if (gameContext == nullptr || !gameContext->hasGameState()) return;
    // The label names what a press will do, not the present state: a paused game shows "Continue".
    PauseState_ = gameContext->gameState().isPause ? "Continue" : "Pause";
    OnPropertyChanged("PauseState");
}

// Picks the goal by priority: a special war first, then a boss wave, then the ordinary kill count.
// With no wave and no war, the goal text stays as it was.
void LevelTopPanel::RefreshTrack() {
    if (gameContext == nullptr) return;
    const int w = CurrentWave();
    IsFirstStage_ = w == 1;
    OnPropertyChanged("IsFirstStage");
    const bool war = gameContext->hasSpecialWar();
    // Announced only on a real change, since this method runs for every enemy event and the
    // countdown rarely switches.
    if (ShowCountdown_ != war) {
        ShowCountdown_ = war;
        OnPropertyChanged("ShowCountdown");
    }
    if (war) {
        KillCountText_ = "GRAB THE LOOT!";
        // The cast cuts the fraction off, so 12.9 seconds left shows "12".
        CountdownText_ = fmt::format("{}", static_cast<int>(gameContext->specialWar().timer));
        KillProgression_ = 0.0f;
    } else if (w > 0 && WaveExtensions::GetIsBossBattle(w)) {
        KillCountText_ = "BEAT THE BOSS!";
    } else if (w > 0) {
        // Counts enemies that exist now, not kills. With 3 left in a wave of 12 the text is "Kill
        // 3 enemies!" and the fill is 0.25, so the bar shrinks as enemies fall. A wave size of 0
        // gives a fill of 0.
        const int alive = static_cast<int>(gameContext->GetGroup(GameMatcher::Enemy()).count());
        KillCountText_ = fmt::format("Kill {0} {1}!", alive, "enemies");
        KillProgression_ = hud::Fill(static_cast<float>(alive), static_cast<float>(WaveExtensions::GetEnemyCount(w)));
    }
    OnPropertyChanged("KillCountText");
    OnPropertyChanged("CountdownText");
    OnPropertyChanged("KillProgression");
    // Markers start with wave 2, the first with a finished wave before it. At wave 5 the three
    // tests look at waves 4, 5 and 6.
    if (w > 1) {
        ShowFinishedStageBoss_ = WaveExtensions::GetIsBossBattle(w - 1);
        ShowCurrentStageBoss_ = WaveExtensions::GetIsBossBattle(w);
        ShowNextStageBoss_ = WaveExtensions::GetIsBossBattle(w + 1);
    } else {
        ShowFinishedStageBoss_ = ShowCurrentStageBoss_ = ShowNextStageBoss_ = false;
    }
    OnPropertyChanged("ShowFinishedStageBoss");
    OnPropertyChanged("ShowCurrentStageBoss");
    OnPropertyChanged("ShowNextStageBoss");
    // The three numbers are neighbours of the current wave: wave 1 gives "0", "1" and "2", with
    // IsFirstStage set so that bindings can tell this case.
    FinishedStage_ = std::to_string(w - 1);
    OnPropertyChanged("FinishedStage");
    CurrentStage_ = std::to_string(w);
    OnPropertyChanged("CurrentStage");
    NextStage_ = std::to_string(w + 1);
    OnPropertyChanged("NextStage");
}

void LevelTopPanel::OnGameState(GameEntity*, bool) { RefreshPause(); }
void LevelTopPanel::OnAnyStage(MetaEntity*, int, int) { RefreshTrack(); }
// Runs on each change of the war's timer that is reported, which is what moves the countdown text.
void LevelTopPanel::OnAnySpecialWar(GameEntity*, float) { RefreshTrack(); }
void LevelTopPanel::OnAnySpecialWarRemoved(GameEntity*) { RefreshTrack(); }
// Appearing and vanishing enemies both lead to a new count, so no running total has to be kept
// right.
void LevelTopPanel::OnAnyEnemy(GameEntity*, bool, Vector2) { RefreshTrack(); }
void LevelTopPanel::OnAnyEnemyRemoved(GameEntity*) { RefreshTrack(); }

void LevelTopPanel::OnAnyWave(MetaEntity*, int waveNumber) {
    // A wave that starts while the banner is up restarts its time.
    waveTextTimer = 0.0f;
    ShowWave_ = true;
    OnPropertyChanged("ShowWave");
    const int w = CurrentWave();
    // The boss test uses the wave held in the context, while the number printed is the one the
    // event brought.
    WaveCountText_ = w > 0 && WaveExtensions::GetIsBossBattle(w) ? std::string("BOSS IS COMING!")
                                                                 : fmt::format("Wave : {}", waveNumber);
    // With no wave in the context the subtitle keeps its last text.
    if (w > 0) SubtitleText_ = WaveExtensions::GetWaveTitle(w);
    OnPropertyChanged("WaveCountText");
    OnPropertyChanged("SubtitleText");
}

void LevelTopPanel::Update() {
    // The counter stands still while the banner is hidden.
    if (!ShowWave_) return;
    waveTextTimer += WAVE_BANNER_STEP;
    const int w = CurrentWave();
    // Chosen anew each frame, so a change of wave under the banner also changes how long it stays.
    // A step of 0.1 makes that about 100 frames for a boss and about 120 otherwise.
    const float limit = w > 0 && WaveExtensions::GetIsBossBattle(w) ? BOSS_WAVE_BANNER_LIMIT : WAVE_BANNER_LIMIT;
    if (waveTextTimer > limit) {
        waveTextTimer = 0.0f;
        ShowWave_ = false;
        OnPropertyChanged("ShowWave");
    }
}

void LevelTopPanel::Restart() { Contexts::sharedInstance().game().isRestart(true); }

void LevelTopPanel::Settings() { UIViews::Popup::Settings().Show(); }

// Flips the flag in the game state and leaves the label alone; RefreshPause rewrites it when
// OnGameState is called. Without a game state the press does nothing.
void LevelTopPanel::Pause() {
    GameContext& game = Contexts::sharedInstance().game();
    if (!game.hasGameState()) return;
    game.ReplaceGameState(!game.gameState().isPause);
}

// The request is a new entity with a flag, unlike Restart, which sets its flag on the context
// itself. Each press therefore makes an entity of its own.
void LevelTopPanel::EnterWar() { Contexts::sharedInstance().game().CreateEntity()->isEnterSpecialWar(true); }
