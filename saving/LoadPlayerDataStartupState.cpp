/*
 * Rebuilds the player's entities from two stored records, each with its own fallback to new-game
 * values. OnEnter reads the hero record, then the meta record, then adds the entities that no
 * record holds, shows the start popup and sends Success. The helpers write straight into the
 * contexts and return nothing. Order matters: the wallet must exist before offline time is
 * applied.
 */
#include "saving/LoadPlayerDataStartupState.h"

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "battle/skills/SkillExtensions.h"
#include "core/config/ConfigManager.h"
#include "core/logging/Dbg.h"
#include "core/services/IHostService.h"
#include "ecs/events/Contexts.h"
#include "ecs/events/ContextsExtensions.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "gameui/shortcuts/UIViews.h"
#include "platform/engine/Time.h"
#include "saving/SaveService.h"

namespace {

using Ext = EntitySerializationExtensions;

// The unique id ties the wallet entity to its configuration record and is the key of later
// lookups. Only the flag says that a currency recharges; no CurrencyRecharge timer is added, so a
// new one has no time to catch up on.
void CreateCurrency(MetaContext& meta, ConfigEntity& config) {
    MetaEntity* currency = meta.CreateEntity();
    currency->AddUniqueId(config.uniqueId().id);
    currency->AddCurrency(config.currencyConfig().initialAmount);
    currency->isCurrencyRechargable(config.hasCurrencyRechargeConfig());
}

// The saved currencies that the configuration still has keep their state and learn whether they
// recharge; the others are dropped.
void RestoreCurrencies(MetaContext& meta, ConfigContext& config, const std::vector<ComponentMap>& saved) {
    for (MetaEntity* currency : Ext::DeserializeGroup(meta, saved)) {
        // hasUniqueId comes first because the lookup reads the component. A currency saved without
        // an id counts as unknown and is dropped like one whose configuration is gone.
        const bool known = currency->hasUniqueId() &&
                           ContextsExtensions::GetEntityWithUniqueId(config, currency->uniqueId().id) != nullptr;
        if (!known) {
            currency->Destroy();
            continue;
        }
        ConfigEntity* record = ConfigManager::GetConfig(currency->uniqueId().id);
        const bool recharges = record != nullptr && record->hasCurrencyRechargeConfig();
        // SaveMeta does not store this flag, so it is derived from the configuration on each load.
        // Gold saved with a recharge of 3 of 60 but no recharge configuration keeps its amount,
        // gets false here and loses the timer below.
        currency->isCurrencyRechargable(recharges);
        // A recharge timer without its configuration would be read by the recharge system.
        if (!recharges && currency->hasCurrencyRecharge()) currency->RemoveCurrencyRecharge();
    }
}

// The time since the record's save goes to every recharge and every infinite timer, in place.
void ApplyOfflineGap(MetaContext& meta, const engine::DateTime& savedAt) {
    const float gap = static_cast<float>((GameServices::Time()->Now() - savedAt).TotalSeconds());
    // The negated test also turns away NaN. A record dated an hour ahead gives -3600 and changes
    // nothing, instead of pulling the recharges back.
    if (!(gap > 0.0f)) return;
    // Recharges count up and infinite timers count down. After two hours a recharge at 1.5 stands
    // at 7201.5, and a timer at 10000 has 2800 left.
    for (MetaEntity* entity : meta.GetGroup(MetaMatcher::CurrencyRecharge()).GetEntities())
        entity->currencyRecharge().current += gap;
    for (MetaEntity* entity : meta.GetGroup(MetaMatcher::InfiniteCurrency()).GetEntities())
        entity->infiniteCurrency().remainingTime -= gap;
    Dbg::Log<LoadPlayerDataStartupState>(fmt::format("Adding offline time to currencies: {0}", gap));
}

// The unlock is worked out once, as the skill is made, so the player level has to be in the meta
// context before this runs.
void CreateSkill(GameContext& game, SkillType type) {
    GameEntity* skill = game.CreateEntity();
    skill->AddSkillTimer(0.0f);
    skill->AddSkill(SkillExtensions::IsSkillUnlock(type));
    switch (type) {
        case SkillType::SLAM:
            skill->AddSlamSkill(Contexts::sharedInstance().config().skillsConfig().slamRadius);
            break;
        case SkillType::LEAP:
            skill->isLeapSkill(true);
            break;
        case SkillType::CLONE:
            skill->isCloneSkill(true);
            break;
        case SkillType::FIREBALL:
            skill->isFireballSkill(true);
            break;
    }
}

}  // namespace

// The records are judged separately: a stored wallet without hero data gives the saved currencies
// and the configuration's hero.
void LoadPlayerDataStartupState::OnEnter() {
    Contexts& contexts = Contexts::sharedInstance();
    GameContext& game = contexts.game();
    MetaContext& meta = contexts.meta();
    ConfigContext& config = contexts.config();
    const std::shared_ptr<SaveService> save = GameServices::Save();

    const std::shared_ptr<HeroSaveData> hero = save->LoadHero();
    // A record can exist and still hold null here, when it was saved while no stats entity
    // existed, so both are tested.
    if (hero && !hero->heroStats.is_null()) {
        Ext::DeserializeEntity(game, hero->heroStats);
    } else {
        const HeroConfigComponent& heroConfig = config.heroConfig();
        game.CreateEntity()->AddHeroStats(static_cast<double>(heroConfig.health), static_cast<double>(heroConfig.hit));
    }
    if (hero && !hero->statUpgradeCounter.is_null())
        Ext::DeserializeEntity(game, hero->statUpgradeCounter);
    else
        game.CreateEntity()->AddStatsUpgradeCounter(0, 0, 0);

    const std::vector<ConfigEntity*> currencyConfigs = ConfigManager::GetConfig(ConfigMatcher::CurrencyConfig());
    if (const std::shared_ptr<MetaSaveData> record = save->LoadMeta()) {
        meta.CreateEntity()->AddPlayerLevel(record->playerLevel);
        meta.CreateEntity()->AddWave(record->waveNumber);
        if (!record->levelStats.is_null())
            Ext::DeserializeEntity(meta, record->levelStats);
        else
            meta.CreateEntity()->AddLevelStats(1, 1);
        RestoreCurrencies(meta, config, record->currencies);
        // Runs after the restore, so the lookup sees just the survivors: a saved gold is found and
        // left alone, a newly configured diamond gets its initial amount.
        for (ConfigEntity* currency : currencyConfigs)
            if (ContextsExtensions::GetEntityWithUniqueId(meta, currency->uniqueId().id) == nullptr)
                CreateCurrency(meta, *currency);
        // The component takes the record's own object. A null is replaced by an empty one, so the
        // pointer in the component can be followed.
        meta.CreateEntity()->AddPurchasedProducts(
            record->purchasedProducts ? record->purchasedProducts : std::make_shared<MetaSaveData::Products>());
        meta.CreateEntity()->AddPlayerMetrics(record->playerMetricsData ? record->playerMetricsData
                                                                        : std::make_shared<PlayerMetricsData>());
        ApplyOfflineGap(meta, record->date);
    } else {
        for (ConfigEntity* currency : currencyConfigs) CreateCurrency(meta, *currency);
        meta.CreateEntity()->AddPurchasedProducts(std::make_shared<MetaSaveData::Products>());
        meta.CreateEntity()->AddPlayerMetrics(std::make_shared<PlayerMetricsData>());
        meta.CreateEntity()->AddPlayerLevel(1);
        meta.CreateEntity()->AddWave(1);
        meta.CreateEntity()->AddLevelStats(1, 1);
    }

    meta.CreateEntity()->AddStage(1, 0);
    game.CreateEntity()->AddGameState(false);
    for (SkillType type : {SkillType::SLAM, SkillType::LEAP, SkillType::CLONE, SkillType::FIREBALL})
        CreateSkill(game, type);

    // Decided by the hero record alone, so a player with meta data but no readable hero data also
    // counts as a first open.
    const bool isFirstOpen = hero == nullptr;
    UIViews::Popup::Start().Show([isFirstOpen](std::shared_ptr<StartPopupProperties> properties) {
        if (properties) properties->isFirstOpen = isFirstOpen;
        return properties;
    });

    // Strictly less: 3.2 s waits, exactly 3.25 s goes on at once. Sending comes last because
    // Success leaves this state; the delayed call holds `this`, so the state must outlive the
    // delay.
    if (engine::Time::realtimeSinceStartup() < QUICK_STARTUP_SECONDS)
        AppServices::Host()->DelayedCall(SUCCESS_DELAY_SECONDS, [this] { SendEvent(StartupStateEvent::Success); });
    else
        SendEvent(StartupStateEvent::Success);
}

void LoadPlayerDataStartupState::OnExit() { StartupSteps::Record("LoadPlayerDataStartupState"); }
