#pragma once
// The small settings record of the platform services: flags, ids and counters, each held as its
// own JSON text under a snake_case key, and stored as a whole as one record of the store.
#include <optional>
#include <string>
#include <utility>

#include "core/services/IService.h"
#include "platform/json/Json.h"

class ICorePersistenceService : public virtual IService {
public:
    // Whether the key is held here or, failing that, by the underlying store.
    virtual bool Has(const std::string& key) = 0;

    // The value under `key` read as T. A missing key first stores the text of `initial`. A text
    // that does not read as T is reported (logged, kept under "<key>_corrupt", "<key>_corrupt_2",
    // ...), replaced by the text of `initial`, and `initial` is returned. The underlying store is
    // not consulted.
    template <class T>
    T Get(const std::string& key, T initial) {
        if (!GetJson(key)) Set(key, initial);
        std::string text = GetJson(key).value_or(std::string());
        auto value = json::FromText<T>(text);
        if (!value) {
            OnUnreadable(key, text, value.error());
            Set(key, initial);
            return initial;
        }
        return std::move(value).value();
    }
    std::string Get(const std::string& key, const char* initial) { return Get<std::string>(key, initial); }

    // Puts the JSON text of `value` under `key`, in memory only.
    template <class T>
    void Set(const std::string& key, const T& value) {
        SetJson(key, json::ToText(value));
    }

    // Removes the key, in memory only.
    virtual void Remove(const std::string& key) = 0;
    // Stores the whole dictionary as one record of the underlying store.
    virtual void Save(bool flush) = 0;

    // The JSON text held under `key`, or none.
    virtual std::optional<std::string> GetJson(const std::string& key) = 0;
    virtual void SetJson(const std::string& key, std::string text) = 0;

protected:
    // A held text that does not read as the type asked for: log an error naming the key and keep
    // the text under the first free "<key>_corrupt", "<key>_corrupt_2", ... (CorruptCopy.h) unless
    // one of them holds it already. Never throws.
    virtual void OnUnreadable(const std::string& key, const std::string& text, const std::string& error) = 0;
};
