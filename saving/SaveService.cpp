/*
 * Copies the player's state out of the live contexts into records and hands them to the store. The
 * host's pause, focus and frame callbacks all lead to SaveAll, which stores three records and
 * flushes with the last. Two flags guard the writing: the game must be launched and the data not
 * deleted. The text of the last failure is static, so it is shared by all instances of the
 * service.
 */
#include "saving/SaveService.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <limits>

#include <fmt/format.h>

#include "core/logging/Dbg.h"
#include "core/logging/LogColors.h"
#include "core/persistence/ICorePersistenceService.h"
#include "core/services/IHostService.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "gameui/shortcuts/UIViews.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/ResetRegistry.h"

using Ext = EntitySerializationExtensions;

namespace {
std::optional<std::string>& LastSaveFailure() {
    static std::optional<std::string> failure;
    // The initialiser runs once, on the first call, so the reset is registered a single time
    // however often the text is read.
    static const bool registered = [] {
        engine::ResetRegistry::Register("saving.last_save_failure", [] { failure.reset(); });
        return true;
    }();
    (void)registered;
    return failure;
}
}  // namespace

const std::optional<std::string>& SaveService::lastSaveFailure() { return LastSaveFailure(); }

SaveService::SaveService(IPersistenceService& store) : persistenceService(store) {}

// The listeners are bound to `this`, so the service has to live as long as the host may call them.
void SaveService::OnInit() {
    const std::shared_ptr<IHostService> host = AppServices::Host();
    host->AddPauseListener(IHostService::FlagListener::Bind<&SaveService::OnPause>(this));
    host->AddFocusListener(IHostService::FlagListener::Bind<&SaveService::OnFocus>(this));
    host->AddUpdateListener(IHostService::Listener::Bind<&SaveService::PeriodicSave>(this));
    Status = ServiceStatus::INITIALIZED;
}

void SaveService::OnDestroy() {
    SaveAll();
    Status = ServiceStatus::DESTROYED;
}

void SaveService::SaveAll() {
    // Reset before the guard and before any write, so a failed save is tried again after a full
    // period and not on the next frame.
    passedTimeSinceLastSave = 0.0f;
    if (!isGameLaunched || isDeleted) return;
    // One flush for the whole save: the records of one save reach the file together or not at all.
    try {
        // Only the last call passes true. A record added to the save belongs before SaveHero, or
        // must take over the flush.
        AppServices::CorePersistenceService()->Save(false);
        SaveMeta(false);
        SaveHero(true);
    } catch (const std::exception& e) {
        LastSaveFailure() = e.what();
        Dbg::LogError<SaveService>(std::string("The save failed: ") + e.what());
        throw;
    }
    // Reached only after a save that wrote; a call stopped by the guard leaves the earlier failure
    // in place.
    LastSaveFailure().reset();
    Dbg::Log<SaveService>("All data is saved ", LogColors::SAVE);
}

void SaveService::SaveMeta(bool flush) {
    MetaContext& meta = Contexts::sharedInstance().meta();
    MetaSaveData record;
    // The group is chosen by Currency and the list limits what is stored. CurrencyRechargable is
    // not in it, since the load derives it from the configuration.
    record.currencies = Ext::ToComponentMapList(
        meta.GetGroup(MetaMatcher::Currency()),
        Ext::TypesOf<CurrencyComponent, CurrencyRechargeComponent, UniqueIdComponent, ExtraEnergyRechargeComponent,
                     InfiniteCurrencyComponent, ExtraRechargeLimitComponent>());
    if (meta.hasPurchasedProducts()) record.purchasedProducts = meta.purchasedProducts().products;
    if (meta.hasPlayerMetrics()) record.playerMetricsData = meta.playerMetrics().data;
    record.playerLevel = meta.hasPlayerLevel() ? meta.playerLevel().currentLevel : 1;
    record.waveNumber = meta.hasWave() ? meta.wave().waveNumber : 0;
    if (MetaEntity* stats = meta.levelStatsEntity())
        record.levelStats = Ext::ToComponentMap(*stats, Ext::TypesOf<LevelStatsComponent>());
    Save(META_KEY, record, flush);
}

void SaveService::SaveHero(bool flush) {
    GameContext& game = Contexts::sharedInstance().game();
    HeroSaveData record;
    if (GameEntity* stats = game.heroStatsEntity())
        record.heroStats = Ext::ToComponentMap(*stats, Ext::TypesOf<HeroStatsComponent>());
    if (GameEntity* counter = game.statsUpgradeCounterEntity())
        record.statUpgradeCounter = Ext::ToComponentMap(*counter, Ext::TypesOf<StatsUpgradeCounterComponent>());
    // The live hero: in a restart frame the old one is still there, flagged Destroyed.
    GameEntity* hero = nullptr;
    // With an old hero at 5 health flagged Destroyed and a new one at 80.5, the record gets 80.5.
    for (GameEntity* entity : game.GetGroup(GameMatcher::Hero()).GetEntities())
        if (!entity->isDestroyed()) hero = entity;
    record.heroHealth = hero != nullptr && hero->hasHealth() ? hero->health().health : 0.0;
    Save(HERO_KEY, record, flush);
}

std::shared_ptr<MetaSaveData> SaveService::LoadMeta() { return Load<MetaSaveData>(META_KEY); }

std::shared_ptr<HeroSaveData> SaveService::LoadHero() { return Load<HeroSaveData>(HERO_KEY); }

// While this is false nothing is stored, so contexts that are still being filled cannot overwrite
// the saved records.
void SaveService::SetGameLaunched(bool val) { isGameLaunched = val; }

void SaveService::PeriodicSave() {
    passedTimeSinceLastSave += GameServices::Time()->DeltaTime();
    // Exactly 600 s does not save yet. SaveAll sets the counter back to zero.
    if (passedTimeSinceLastSave <= PERIODIC_SAVE_SECONDS) return;
    Dbg::Log<SaveService>(fmt::format("{} seconds passed, executing periodic save", passedTimeSinceLastSave),
                          LogColors::PERIODIC_SAVE);
    SaveAll();
}

void SaveService::OnFocus(bool focus) {
    if (!focus) SaveAll();
}

void SaveService::OnPause(bool obj) {
    if (obj)
        SaveAll();
    else
        passedTimeSinceLastSave = 0.0f;
}

void SaveService::DeleteAllAndQuit() {
    // Set before anything is deleted: quitting can end in OnDestroy, whose SaveAll would otherwise
    // write the records again.
    isDeleted = true;
    engine::PlayerPrefs::DeleteAll();
    persistenceService.RemoveAll();
    engine::Application::Quit();
}

void SaveService::ResetGame() {
    if (!GameServices::IsInitialized()) {
        Dbg::LogError<SaveService>("reset_game needs the game services, which are not built yet; nothing was deleted");
        return;
    }
    GameServices::Save()->DeleteAllAndQuit();
}

// Measures from the date in the stored record, so it has to run before the next save moves that
// date to now.
void SaveService::AddOfflineTime() {
    const std::shared_ptr<MetaSaveData> record = LoadMeta();
    if (!record) return;
    const double gap = (GameServices::Time()->Now() - record->date).TotalSeconds();
    if (!(gap > 0.0)) return;
    // Whole seconds, then whole hundreds: 7200 s gives 72 kills, while 199.9 s gives 1 and 99.9 s
    // gives none and no popup.
    const long long killCount = static_cast<long long>(gap) / 100;
    if (killCount < 1) return;
    UIViews::Popup::OfflineEarnings().Show([killCount](std::shared_ptr<OfflineEarningsPopupProperties> properties) {
        // The count is capped while still 64 bits wide, so a huge gap cannot overflow the int.
        if (properties)
            properties->killCount = static_cast<int>(std::min<long long>(killCount, std::numeric_limits<int>::max()));
        return properties;
    });
}
