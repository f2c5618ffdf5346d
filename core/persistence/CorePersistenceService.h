#pragma once
// The settings record of the platform services (consent, user id, install date, sound switches,
// sessions, A/B tests): a dictionary of JSON texts kept as the one record "core_persistence" of
// the store it is given.
#include <string>

#include <nlohmann/ordered_map.hpp>

#include "core/persistence/ICorePersistenceService.h"
#include "core/persistence/IPersistenceService.h"
#include "core/services/AbstractService.h"

class CorePersistenceService : public AbstractService, public ICorePersistenceService {
public:
    using Dictionary = nlohmann::ordered_map<std::string, std::string>;

    const std::string PERSISTENCE_KEY = "core_persistence";

    // Loads the record from `persistenceService` (which must outlive this service).
    explicit CorePersistenceService(IPersistenceService& persistenceService);

    void OnInit() override;
    void OnDestroy() override;

    bool Has(const std::string& key) override;
    void Remove(const std::string& key) override;
    void Save(bool flush) override;
    std::optional<std::string> GetJson(const std::string& key) override;
    void SetJson(const std::string& key, std::string text) override;

protected:
    void OnUnreadable(const std::string& key, const std::string& text, const std::string& error) override;

private:
    IPersistenceService& persistenceService;
    Dictionary corePersistenceDictionary;
};
