#pragma once
// The player's saved records and the save points. Records are built from the live components of
// the contexts root only when a save point is reached: every frame past 600 s of scaled time since
// the last full save, a pause, a loss of focus, and the destruction of the game services. Nothing
// is stored before start-up has launched the game, nor after the player's data was deleted.
//
//   auto save = GameServices::Save();
//   save->SetGameLaunched(true);
//   save->SaveAll();   // "core_persistence", "meta_data", "hero_data", in one flush
//
// Reaches the host and the time service through AppServices and GameServices. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "core/gameservices/ITimeService.h"
#include "core/persistence/IPersistenceService.h"
#include "saving/SaveData.h"
#include "core/services/AbstractService.h"
#include "core/services/AppServices.h"
#include "platform/engine/Application.h"

class SaveService : public AbstractService {
public:
    static constexpr const char* META_KEY = "meta_data";
    static constexpr const char* HERO_KEY = "hero_data";
    // The periodic save runs once the scaled time since the last full save exceeds this.
    static constexpr float PERIODIC_SAVE_SECONDS = 600.0f;

    // Keeps `persistenceService`, which must outlive this service.
    explicit SaveService(IPersistenceService& persistenceService);

    // Adds the pause, focus and frame listeners to the host (never removed); ready at once.
    void OnInit() override;
    // The full save, then DESTROYED.
    void OnDestroy() override;

    // Stamps `data` with the application's version and the time service's UTC time and stores it
    // under `id`; does nothing before launch or after deletion.
    template <class T>
    void Save(const std::string& id, T& data, bool flush) {
        if (!isGameLaunched || isDeleted) return;
        GameSaveData& stamp = data;
        stamp.appVersion = engine::Application::version();
        stamp.date = GameServices::Time()->Now();
        persistenceService.Set(id, data, flush);
    }

    // The record under `id`, or none when absent (or unreadable: the store then keeps its text as
    // "<id>_corrupt" and logs it).
    template <class T>
    std::shared_ptr<T> Load(const std::string& id) {
        return persistenceService.Get<std::shared_ptr<T>>(id, nullptr);
    }

    // Resets the period; when launched and not deleted, stores the core persistence record,
    // "meta_data" and "hero_data" and then flushes once, so that all three are written in one
    // transaction.
    void SaveAll();
    // Why the latest full save that wrote failed (the store's error); none when it succeeded or
    // before the first. A failed save also logs an error and throws on.
    static const std::optional<std::string>& lastSaveFailure();
    void SaveMeta(bool flush);
    void SaveHero(bool flush);
    std::shared_ptr<MetaSaveData> LoadMeta();
    std::shared_ptr<HeroSaveData> LoadHero();

    void SetGameLaunched(bool val);

    // The save points.
    void PeriodicSave();
    void OnFocus(bool focus);
    void OnPause(bool obj);

    // Turns saving off for good, deletes every stored preference and every record, and asks the
    // engine to quit.
    void DeleteAllAndQuit();
    // The console command "reset_game": DeleteAllAndQuit on the registered save service; before the
    // game services exist, an error is logged and nothing is deleted.
    static void ResetGame();

    // Offers the offline earnings: one kill per 100 whole seconds since the last "meta_data" save,
    // when that is at least one.
    void AddOfflineTime();

private:
    IPersistenceService& persistenceService;
    float passedTimeSinceLastSave = 0.0f;
    bool isGameLaunched = false;
    bool isDeleted = false;
};
