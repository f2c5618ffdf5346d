#pragma once
// The top bar of a run: the stage track with its boss markers, the kill goal of the wave (or the
// boss or the special war's loot), the special war's countdown, the wave banner, and the pause,
// settings and restart buttons. The wave banner is timed in frames like the centre's banners: it
// goes once its counter passes 10 while the current wave is a boss battle, else 12.
#include <string>

#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "platform/ecs/EntityRef.h"
#include "ui/binding/BindingTable.h"
#include "ui/framework/UIPanel.h"

class LevelTopPanel : public UIPanel<>,
                      public IBindingSource,
                      public IGameStateListener,
                      public IAnyStageListener,
                      public IAnySpecialWarListener,
                      public IAnySpecialWarRemovedListener,
                      public IAnyWaveListener,
                      public IAnyEnemyListener,
                      public IAnyEnemyRemovedListener {
public:
    static constexpr float WAVE_BANNER_STEP = 0.1f;
    static constexpr float WAVE_BANNER_LIMIT = 12.0f;
    static constexpr float BOSS_WAVE_BANNER_LIMIT = 10.0f;

    const std::string& PauseState() const { return PauseState_; }
    const std::string& FinishedStage() const { return FinishedStage_; }
    const std::string& CurrentStage() const { return CurrentStage_; }
    const std::string& NextStage() const { return NextStage_; }
    bool IsFirstStage() const { return IsFirstStage_; }
    const std::string& KillCountText() const { return KillCountText_; }
    const std::string& SubtitleText() const { return SubtitleText_; }
    const std::string& CountdownText() const { return CountdownText_; }
    float KillProgression() const { return KillProgression_; }
    const std::string& WaveCountText() const { return WaveCountText_; }
    bool ShowWave() const { return ShowWave_; }
    bool ShowFinishedStageBoss() const { return ShowFinishedStageBoss_; }
    bool ShowCurrentStageBoss() const { return ShowCurrentStageBoss_; }
    bool ShowNextStageBoss() const { return ShowNextStageBoss_; }
    bool ShowCountdown() const { return ShowCountdown_; }

    // Buttons.
    void Restart();
    void Settings();
    void Pause();
    void EnterWar();

    void OnGameState(GameEntity* entity, bool isPause) override;
    void OnAnyStage(MetaEntity* entity, int currentStage, int stageKillCount) override;
    void OnAnySpecialWar(GameEntity* entity, float timer) override;
    void OnAnySpecialWarRemoved(GameEntity* entity) override;
    void OnAnyWave(MetaEntity* entity, int waveNumber) override;
    void OnAnyEnemy(GameEntity* entity, bool collect, Vector2 direction) override;
    void OnAnyEnemyRemoved(GameEntity* entity) override;

    BindingSource GetBindingMembers() const override;

protected:
    void OnBeforeAppear() override;
    void OnAfterDisappear() override;
    void Update() override;

private:
    void RefreshPause();
    void RefreshTrack();
    int CurrentWave() const;

    float waveTextTimer = 0.0f;
    GameContext* gameContext = nullptr;
    MetaContext* metaContext = nullptr;
    ecs::EntityRef<GameEntity> gameStateEntity_;
    ecs::EntityRef<MetaEntity> stageEntity_;
    ecs::EntityRef<MetaEntity> waveEntity_;

    std::string PauseState_, FinishedStage_, CurrentStage_, NextStage_;
    bool IsFirstStage_ = false;
    std::string KillCountText_, SubtitleText_, CountdownText_;
    float KillProgression_ = 0.0f;
    std::string WaveCountText_;
    bool ShowWave_ = false, ShowFinishedStageBoss_ = false, ShowCurrentStageBoss_ = false, ShowNextStageBoss_ = false,
         ShowCountdown_ = false;
};
