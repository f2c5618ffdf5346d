/*
 * Declares a panel that caches whatever its bindings show. Listener callbacks write the private
 * fields, and the getters return them without touching the game, so reading a binding is cheap and
 * has no side effects. The cached values are only as fresh as the last event or refresh, and a new
 * field needs a getter, a table entry and an OnPropertyChanged call to reach the screen.
 */
#pragma once
// The bottom bar of a run: the four skill buttons with their cool-downs and lock texts, the hero's
// health and damage, and the button that opens the upgrade panel. The skill buttons only ask for a
// skill (its UseSkill flag); the skill systems decide at their next pass.
#include <string>

#include "ecs/gen/GameApi.gen.h"
#include "platform/ecs/EntityRef.h"
#include "ui/binding/BindingTable.h"
#include "ui/framework/UIPanel.h"

// The four listener bases are registered in two places: hero stats and health on the game state
// entity, skill timers and unlocks on the panel's own entity.
class LevelBottomPanel : public UIPanel<>,
                         public IBindingSource,
                         public IAnySkillTimerListener,
                         public IAnySkillListener,
                         public IAnyHeroStatsListener,
                         public IAnyHealthListener {
public:
    // A fmt pattern; {0} takes the unlock level, already turned into text.
    static constexpr const char* LOCK_TEXT = "Unlocks at level {0}";

    // Time values come in pairs: the exact one and the same time rounded to a tenth for display.
    float SlamTimer() const { return SlamTimer_; }
    float SlamTimerRounded() const { return SlamTimerRounded_; }
    float LeapTimer() const { return LeapTimer_; }
    float LeapTimerRounded() const { return LeapTimerRounded_; }
    float CloneTimer() const { return CloneTimer_; }
    float CloneTimerRounded() const { return CloneTimerRounded_; }
    float FireballTimer() const { return FireballTimer_; }
    float FireballTimerRounded() const { return FireballTimerRounded_; }
    bool IsSlamUnlock() const { return IsSlamUnlock_; }
    bool IsLeapUnlock() const { return IsLeapUnlock_; }
    bool IsCloneUnlock() const { return IsCloneUnlock_; }
    bool IsFireballUnlock() const { return IsFireballUnlock_; }
    // Full cool-down lengths copied from the skills configuration on each appearance; 0 until one
    // has been read.
    float SlamMaxTimer() const { return SlamMaxTimer_; }
    float LeapMaxTimer() const { return LeapMaxTimer_; }
    float CloneMaxTimer() const { return CloneMaxTimer_; }
    float FireballMaxTimer() const { return FireballMaxTimer_; }
    // Numbered by button slot: 2 is Leap, 3 is Clone and 4 is Fireball. Slot 1, Slam, has no lock
    // text.
    const std::string& Skill2LockText() const { return Skill2LockText_; }
    const std::string& Skill3LockText() const { return Skill3LockText_; }
    const std::string& Skill4LockText() const { return Skill4LockText_; }
    const std::string& Health() const { return Health_; }
    // Health divided by maximum health, 0 when the maximum is 0 or less. It is not clamped, so
    // health above the maximum gives more than 1.
    float HealthFill() const { return HealthFill_; }
    const std::string& Damage() const { return Damage_; }

    // Buttons.
    void Slam();
    void Leap();
    void Clone();
    void Fireball();
    void Upgrade();

    void OnAnySkillTimer(GameEntity* entity, float timer) override;
    void OnAnySkill(GameEntity* entity, bool isUnlock) override;
    void OnAnyHeroStats(GameEntity* entity, double maxHealth, double damage) override;
    void OnAnyHealth(GameEntity* entity, double health) override;

    BindingSource GetBindingMembers() const override;

protected:
    void OnBeforeAppear() override;
    void OnAfterDisappear() override;

private:
    void RefreshUnlocks();
    void RefreshHero();
    static void UseSkill(GameEntity* skill);

    // Null until the panel first appears; the two refresh methods test for that and return early.
    // It is not cleared on disappearing.
    GameContext* gameContext = nullptr;
    // Holds the panel's "any" skill listeners while it is shown.
    ecs::EntityRef<GameEntity> listener;
    // The entity that carries the hero stats and health listeners, remembered for their removal.
    ecs::EntityRef<GameEntity> gameStateEntity_;

    // Each pair is written together in OnAnySkillTimer.
    float SlamTimer_ = 0.0f, SlamTimerRounded_ = 0.0f;
    float LeapTimer_ = 0.0f, LeapTimerRounded_ = 0.0f;
    float CloneTimer_ = 0.0f, CloneTimerRounded_ = 0.0f;
    float FireballTimer_ = 0.0f, FireballTimerRounded_ = 0.0f;
    bool IsSlamUnlock_ = false, IsLeapUnlock_ = false, IsCloneUnlock_ = false, IsFireballUnlock_ = false;
    float SlamMaxTimer_ = 0.0f, LeapMaxTimer_ = 0.0f, CloneMaxTimer_ = 0.0f, FireballMaxTimer_ = 0.0f;
    std::string Skill2LockText_, Skill3LockText_, Skill4LockText_;
    std::string Health_;
    float HealthFill_ = 0.0f;
    std::string Damage_;
};
