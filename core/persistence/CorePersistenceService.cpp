/*
 * Keeps a dictionary of JSON texts in memory, loaded from the store once, in the constructor.
 * SetJson, Remove and OnUnreadable change only that dictionary; Save then hands all of it to the
 * store as one record, so changes made since the last Save are not in the store.
 */
#include "core/persistence/CorePersistenceService.h"

#include <fmt/format.h>

#include "core/logging/Dbg.h"
#include "core/persistence/CorruptCopy.h"

CorePersistenceService::CorePersistenceService(IPersistenceService& store) : persistenceService(store) {
    corePersistenceDictionary = persistenceService.Get<Dictionary>(PERSISTENCE_KEY, Dictionary{});
    // The record exists in memory from here on; it reaches the file with the next flushed write.
    if (corePersistenceDictionary.empty()) persistenceService.Set(PERSISTENCE_KEY, corePersistenceDictionary, false);
}

void CorePersistenceService::OnInit() {
    Status = ServiceStatus::INITIALIZED;
    Dbg::Log<CorePersistenceService>("Initialization of Core Persistence Service");
}

void CorePersistenceService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

// Also true for a key that only the store holds, while GetJson looks in the dictionary alone.
bool CorePersistenceService::Has(const std::string& key) {
    return corePersistenceDictionary.find(key) != corePersistenceDictionary.end() || persistenceService.Has(key);
}

std::optional<std::string> CorePersistenceService::GetJson(const std::string& key) {
    auto it = corePersistenceDictionary.find(key);
    if (it == corePersistenceDictionary.end()) return std::nullopt;
    return it->second;
}

void CorePersistenceService::SetJson(const std::string& key, std::string text) {
    corePersistenceDictionary[key] = std::move(text);
}

void CorePersistenceService::Remove(const std::string& key) { corePersistenceDictionary.erase(key); }

void CorePersistenceService::Save(bool flush) {
    persistenceService.Set(PERSISTENCE_KEY, corePersistenceDictionary, flush);
}

// With "a_corrupt" taken by another text, the text of "a" goes to "a_corrupt_2"; if "a_corrupt"
// already holds the same text, nothing is added. The entry under key itself stays, and the copy
// reaches the store with the next Save.
void CorePersistenceService::OnUnreadable(const std::string& key, const std::string& text, const std::string& error) {
    const CorruptCopy copy = FindCorruptCopy(key, text, [this](const std::string& k) { return GetJson(k); });
    Dbg::LogError<CorePersistenceService>(
        fmt::format("Stored value \"{}\" cannot be read ({}); its text is {} as \"{}\" and the default is used", key,
                    error, copy.alreadyKept ? "already kept" : "kept", copy.key));
    if (!copy.alreadyKept) corePersistenceDictionary[copy.key] = text;
}
