/*
 * Keeps no records of its own: the base class templates turn values into JSON text and back, and
 * the overrides here pass that text straight to the engine's preferences. A write or removal
 * changes the preferences at once, and only a flushing SetJson also calls Save.
 */
#include "core/persistence/PersistenceService.h"

#include <fmt/format.h>

#include "core/logging/Dbg.h"
#include "core/persistence/CorruptCopy.h"
#include "platform/engine/PlayerPrefs.h"

void PersistenceService::OnInit() {
    Dbg::Log<PersistenceService>("Initialization of Persistence Service");
    Status = ServiceStatus::INITIALIZED;
}

void PersistenceService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

bool PersistenceService::Has(const std::string& key) { return engine::PlayerPrefs::HasKey(key); }

std::optional<std::string> PersistenceService::GetJson(const std::string& key) {
    // None is what makes Get return its initial value; a held text, even an empty one, goes to the
    // JSON reader instead.
    if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
    return engine::PlayerPrefs::GetString(key);
}

void PersistenceService::SetJson(const std::string& key, std::string text, bool flush) {
    engine::PlayerPrefs::SetString(key, text);
    if (flush) engine::PlayerPrefs::Save();
}

void PersistenceService::Remove(const std::string& key) { engine::PlayerPrefs::DeleteKey(key); }

void PersistenceService::RemoveAll() { engine::PlayerPrefs::DeleteAll(); }

void PersistenceService::OnUnreadable(const std::string& key, const std::string& text, const std::string& error) {
    const CorruptCopy copy = FindCorruptCopy(key, text, [this](const std::string& k) { return GetJson(k); });
    Dbg::LogError<PersistenceService>(
        fmt::format("Stored record \"{}\" cannot be read ({}); its text is {} as \"{}\" and the defaults are used", key,
                    error, copy.alreadyKept ? "already kept" : "kept", copy.key));
    // The unreadable record stays under its own key, and the copy is set without a Save call of
    // its own.
    if (!copy.alreadyKept) engine::PlayerPrefs::SetString(copy.key, text);
}
