#pragma once
// One row of the table "DatabaseItem", and the in-memory form of one stored record.
#include <optional>
#include <string>
#include <utility>

#include "platform/engine/DateTime.h"

class DatabaseItem {
public:
    DatabaseItem() = default;
    DatabaseItem(std::string key, std::optional<std::string> data, engine::DateTime date)
        : key_(std::move(key)), data_(std::move(data)), date_(date) {}

    // The record's key (the primary key).
    const std::string& Key() const { return key_; }
    void Key(std::string key) { key_ = std::move(key); }
    // The record as JSON text; none when the row holds NULL.
    const std::optional<std::string>& Data() const { return data_; }
    void Data(std::optional<std::string> data) { data_ = std::move(data); }
    // Local time of the Set that last replaced the record.
    engine::DateTime Date() const { return date_; }
    void Date(engine::DateTime date) { date_ = date; }

private:
    std::string key_;
    std::optional<std::string> data_;
    engine::DateTime date_;
};
