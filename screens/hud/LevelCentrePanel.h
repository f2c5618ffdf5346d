#pragma once
// The middle of a run's screen: the combo banner of a many-kill blow, the banner of a beaten boss,
// and the restart and dash buttons. The banners are timed in frames: each frame adds a tenth to
// its counter and the banner goes once the counter passes BANNER_LIMIT (81 frames).
#include <array>
#include <string>

#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "platform/ecs/EntityRef.h"
#include "ui/binding/BindingTable.h"
#include "ui/framework/UIPanel.h"

class LevelCentrePanel : public UIPanel<>,
                         public IBindingSource,
                         public IGameStateListener,
                         public IAnyStageListener,
                         public IAnyComboListener,
                         public IAnyWaveCompleteListener {
public:
    static constexpr float BANNER_STEP = 0.1f;
    static constexpr float BANNER_LIMIT = 8.0f;
    static constexpr float COMBO_SHAKE = 0.25f;
    static constexpr const char* FANFARE = "Sounds/Game/Fanfare2";
    static constexpr float FANFARE_VOLUME = 0.25f;

    bool ShowCombo() const { return ShowCombo_; }
    bool ShowWaveComplete() const { return ShowWaveComplete_; }
    const std::string& ComboTitleText() const { return ComboTitleText_; }
    const std::string& ComboCountText() const { return ComboCountText_; }
    const std::string& WaveCompleteText() const { return WaveCompleteText_; }

    // Buttons.
    void Restart();
    void Dash();

    void OnGameState(GameEntity* entity, bool isPause) override;
    void OnAnyStage(MetaEntity* entity, int currentStage, int stageKillCount) override;
    void OnAnyCombo(GameEntity* entity, int deadCount) override;
    void OnAnyWaveComplete(GameEntity* entity, bool isBoss) override;

    BindingSource GetBindingMembers() const override;

protected:
    void OnBeforeAppear() override;
    void OnAfterDisappear() override;
    void Update() override;

private:
    std::array<std::string, 7> titles{"GREAT!",     "AWESOME!", "AMAZING!", "INCREDIBLE!",
                                      "FANTASTIC!", "SUPERB!",  "SLAY!"};
    GameContext* gameContext = nullptr;
    MetaContext* metaContext = nullptr;
    float comboTextTimer = 0.0f;
    float waveCompleteTextTimer = 0.0f;
    ecs::EntityRef<GameEntity> gameStateEntity_;
    ecs::EntityRef<MetaEntity> stageEntity_;

    bool ShowCombo_ = false;
    bool ShowWaveComplete_ = false;
    std::string ComboTitleText_;
    std::string ComboCountText_;
    std::string WaveCompleteText_;
};
