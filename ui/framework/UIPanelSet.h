#pragma once
// A set of panels to show: panel id to the properties-update function to show it with, in the
// order the ids were first set. Setting an id again replaces its function in place.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/framework/UIProperties.h"

class UIPanelSet {
public:
    struct Entry {
        std::string id;
        UIPropertiesUpdate update;  // empty: the panel is shown with no properties
    };

    void Set(std::string id, UIPropertiesUpdate update) {
        for (auto& e : entries_)
            if (e.id == id) {
                e.update = std::move(update);
                return;
            }
        entries_.push_back({std::move(id), std::move(update)});
    }
    bool Contains(std::string_view id) const {
        return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    }
    // The function set for `id`, or null when the set has no such id.
    const UIPropertiesUpdate* Find(std::string_view id) const {
        for (const auto& e : entries_)
            if (e.id == id) return &e.update;
        return nullptr;
    }
    void Clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const auto& e : entries_) ids.push_back(e.id);
        return ids;
    }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};
