#pragma once
// Raises the player's level when the held experience covers the current level's requirement: pays
// it, reports the level, plays the level-up sound, records the highest level, unlocks the skills
// that the new level reaches with the skill-unlock popup, and heals the hero by the level's health
// reward (above its maximum too). One level per pass: the payment changes the experience again, so
// a surplus raises the next level in the next pass. Reaching the last level tops the experience up
// by the last row's requirement, so that the level progress reads full.
#include <string_view>
#include <vector>

#include "ecs/events/Feature.h"
#include "ecs/gen/MetaFwd.gen.h"
#include "platform/ecs/Systems.h"

class Contexts;
class ConfigContext;
class GameContext;

class PlayerLevelUpSystem : public ecs::ReactiveSystem<MetaEntity>, public NamedSystem<PlayerLevelUpSystem> {
public:
    using ecs::ReactiveSystem<MetaEntity>::Execute;
    // The health the skill-unlock popup names, whatever the level's health reward.
    static constexpr int SKILL_UNLOCK_HEALTH_AMOUNT = 5;

    explicit PlayerLevelUpSystem(Contexts& contexts);

    // Unlocks every locked skill that the current level reaches and shows the skill-unlock popup
    // (naming the last skill unlocked, or none), once for each collected entity.
    void UnlockSkill(std::vector<MetaEntity*>& entities);

    // The console's "level_up": adds to "xp" the requirements of the current level and of the
    // count - 1 levels after it (nothing for a count of 0 or less), whatever is held already.
    static void LevelUpPlayer(int count);
    // The console's "player_level": the current level, and its replacement with nothing else
    // granted. A level below 1 has no row in the table, so it is refused with an error.
    static int SetPlayerLevel();
    static void SetPlayerLevel(int value);

protected:
    bool Filter(MetaEntity& entity) override;
    void Execute(std::vector<MetaEntity*>& entities) override;

private:
    MetaContext& meta_;
    ConfigContext& config_;
    GameContext& game_;
};
