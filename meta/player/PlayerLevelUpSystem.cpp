/*
 * Works from changes of the experience currency: the filter picks that entity, and a pass checks
 * level, price and hero before it pays and grants. The static methods act outside the passes.
 * LevelUpPlayer only adds experience and leaves the levels to later passes, while SetPlayerLevel
 * writes the level directly and so skips the grants.
 */
#include "meta/player/PlayerLevelUpSystem.h"

#include <memory>
#include <string>

#include "battle/skills/SkillExtensions.h"
#include "battle/skills/types/SkillType.h"
#include "core/constants/Constants.h"
#include "core/handlers/AnalyticsHandlerService.h"
#include "core/handlers/EffectHandlerService.h"
#include "core/logging/Dbg.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "gameui/shortcuts/UIViews.h"
#include "meta/currency/CurrencyExtensions.h"
#include "meta/player/PlayerLevelExtensions.h"

namespace {

constexpr const char* XP = Constants::Currency::XP;

// The skill that an entity with Skill stands for, by its marker; false for one without a marker.
bool SkillTypeOf(const GameEntity& entity, SkillType& type) {
    // The first marker found decides. Without one, `type` keeps the caller's value, so the result
    // must be checked before `type` is used.
    if (entity.hasSlamSkill())
        type = SkillType::SLAM;
    else if (entity.isLeapSkill())
        type = SkillType::LEAP;
    else if (entity.isCloneSkill())
        type = SkillType::CLONE;
    else if (entity.isFireballSkill())
        type = SkillType::FIREBALL;
    else
        return false;
    return true;
}

}  // namespace

PlayerLevelUpSystem::PlayerLevelUpSystem(Contexts& contexts)
    : ecs::ReactiveSystem<MetaEntity>(contexts.meta(), ecs::Added(MetaMatcher::Currency())),
      meta_(contexts.meta()),
      config_(contexts.config()),
      game_(contexts.game()) {}

// The trigger asks for Currency alone, so other currencies arrive here too, and the id may be read
// only once it is known to exist.
bool PlayerLevelUpSystem::Filter(MetaEntity& entity) { return entity.hasUniqueId() && entity.uniqueId().id == XP; }

void PlayerLevelUpSystem::Execute(std::vector<MetaEntity*>& entities) {
    const int level = meta_.playerLevel().currentLevel;
    const int total = PlayerLevelExtensions::GetTotalLevel();
    // Comes before the requirement lookup, which throws on an empty table; there the total is 0
    // and this return is taken.
    if (level >= total) return;
    const int required = PlayerLevelExtensions::GetRequiredXpToLevelUp(level);
    GameEntity* hero = game_.heroEntity();
    // Nothing has been changed up to this point, so a refused level-up keeps the experience for a
    // later pass.
    if (!CurrencyExtensions::CanAfford(meta_, XP, required) || hero == nullptr || hero->isDestroyed()) return;

    CurrencyExtensions::SpendCurrency(meta_, XP, required);
    // The level is raised before UnlockSkill, which goes by the current level: a skill due at
    // level 2 would otherwise stay locked on the step from 1 to 2. `level` keeps the level being
    // left, whose row gives both price and health reward.
    meta_.ReplacePlayerLevel(level + 1);
    if (auto analytics = GameServices::AnalyticsHandler()) analytics->SendLevelUp();
    if (auto effects = GameServices::EffectHandler()) effects->PlayAudio(Constants::Effects::LEVEL_UP, 1.0f, 1.0f);
    const LevelStatsComponent& stats = meta_.levelStats();
    // Leaving level 1 with a record of 1 stores 2; leaving 3 with a record of 5 changes nothing.
    // The wave number is passed along because the component is replaced as a whole.
    if (level >= stats.maxPlayerLevel) meta_.ReplaceLevelStats(level + 1, stats.maxWaveNumber);
    UnlockSkill(entities);
    if (hero->hasHealth()) hero->ReplaceHealth(hero->health().health + PlayerLevelExtensions::GetHealthReward(level));
    // This addition is a change of experience as well, but the next pass stops at the level check,
    // so it is neither spent nor repeated.
    if (level + 1 == total)
        CurrencyExtensions::AddCurrency(meta_, XP, PlayerLevelExtensions::GetRequiredXpToLevelUp(total));
}

void PlayerLevelUpSystem::UnlockSkill(std::vector<MetaEntity*>& entities) {
    std::vector<GameEntity*> skills;
    // Each round reads the skills again, so with two collected entities the second finds the first
    // round's skills unlocked and its popup reports none.
    for (size_t i = 0; i < entities.size(); ++i) {
        bool unlocked = false;
        SkillType unlockedType = SkillType::SLAM;
        for (GameEntity* skill : game_.GetGroup(GameMatcher::Skill()).GetEntities(skills)) {
            SkillType type = SkillType::SLAM;
            if (skill->skill().isUnlock || !SkillTypeOf(*skill, type) || !SkillExtensions::IsSkillUnlock(type))
                continue;
            skill->ReplaceSkill(true);
            unlocked = true;
            unlockedType = type;
        }
        // Both values are captured by copy, so the callback does not depend on this round's locals
        // when it runs.
        UIViews::Popup::SkillUnlock().Show([unlocked, unlockedType](std::shared_ptr<SkillUnlockPopupProperties> p) {
            if (p) {
                p->type = unlockedType;
                p->skillUnlock = unlocked;
                p->healthAmount = SKILL_UNLOCK_HEALTH_AMOUNT;
            }
            return p;
        });
    }
}

void PlayerLevelUpSystem::LevelUpPlayer(int count) {
    MetaContext& meta = Contexts::sharedInstance().meta();
    const int level = meta.playerLevel().currentLevel;
    const int total = PlayerLevelExtensions::GetTotalLevel();
    // Levels past the table repeat its last row, so a huge count needs no loop of its own length.
    double amount = 0.0;
    int i = 0;
    // From level 4 of 5 with a count of 10, the loop adds rows 4 and 5, 25 + 30, and stops at i =
    // 2; the other 8 levels add 8 * 30, 295 in all. The sum is a double, so a large count does not
    // overflow an int.
    for (; i < count && level + i <= total; ++i) amount += PlayerLevelExtensions::GetRequiredXpToLevelUp(level + i);
    if (i < count) amount += static_cast<double>(count - i) * PlayerLevelExtensions::GetRequiredXpToLevelUp(level + i);
    CurrencyExtensions::AddCurrency(meta, XP, amount);
}

int PlayerLevelUpSystem::SetPlayerLevel() { return Contexts::sharedInstance().meta().playerLevel().currentLevel; }

void PlayerLevelUpSystem::SetPlayerLevel(int value) {
    if (value < 1) {
        Dbg::LogError<PlayerLevelUpSystem>("player_level refused the level " + std::to_string(value) +
                                           ": levels start at 1");
        return;
    }
    // There is no upper limit: a level past the table is stored as given, lookups then give the
    // last row, and passes raise it no further.
    Contexts::sharedInstance().meta().ReplacePlayerLevel(value);
}
