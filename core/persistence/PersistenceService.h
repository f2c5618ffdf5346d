#pragma once
// A store of records kept in the engine's stored preferences, one string preference per record.
// Nothing in the game creates it; it stands ready as a lighter store than the database.
#include "core/persistence/IPersistenceService.h"
#include "core/services/AbstractService.h"

class PersistenceService : public AbstractService, public IPersistenceService {
public:
    void OnInit() override;
    void OnDestroy() override;

    bool Has(const std::string& key) override;
    void Remove(const std::string& key) override;
    void RemoveAll() override;
    std::optional<std::string> GetJson(const std::string& key) override;
    void SetJson(const std::string& key, std::string text, bool flush) override;

protected:
    void OnUnreadable(const std::string& key, const std::string& text, const std::string& error) override;
};
