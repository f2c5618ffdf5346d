#pragma once
// The key-value store of records. Each value is kept as its JSON text, written and read with the
// project's JSON rules (platform/json).
#include <optional>
#include <string>
#include <utility>

#include "core/services/IService.h"
#include "platform/json/Json.h"

class IPersistenceService : public virtual IService {
public:
    // Whether a record with that key is held.
    virtual bool Has(const std::string& key) = 0;

    // The record read as T, or `initial` when there is none (nothing is stored). An empty or NULL
    // text reads as T's default (null for a record held by pointer). A text that does not read as
    // T is reported (logged, its text kept under "<key>_corrupt", "<key>_corrupt_2", ...) and
    // `initial` is returned.
    template <class T>
    T Get(const std::string& key, T initial) {
        std::optional<std::string> text = GetJson(key);
        if (!text) return initial;
        auto value = json::FromText<T>(*text);
        if (!value) {
            OnUnreadable(key, *text, value.error());
            return initial;
        }
        return std::move(value).value();
    }
    std::string Get(const std::string& key, const char* initial) { return Get<std::string>(key, initial); }

    // Stores the JSON text of `value` under `key`; with `flush`, also writes every record out.
    template <class T>
    void Set(const std::string& key, const T& value, bool flush) {
        SetJson(key, json::ToText(value), flush);
    }

    // Drops the record.
    virtual void Remove(const std::string& key) = 0;
    // Drops every record.
    virtual void RemoveAll() = 0;

    // The stored JSON text of a record (empty for a NULL text), or none when there is no record.
    virtual std::optional<std::string> GetJson(const std::string& key) = 0;
    // Stores a JSON text as it is; with `flush`, also writes every record out.
    virtual void SetJson(const std::string& key, std::string text, bool flush) = 0;

protected:
    // A stored text that does not read as the type asked for: log an error naming the key and keep
    // the text under the first free "<key>_corrupt", "<key>_corrupt_2", ... (CorruptCopy.h) unless
    // one of them holds it already. Never throws.
    virtual void OnUnreadable(const std::string& key, const std::string& text, const std::string& error) = 0;
};
