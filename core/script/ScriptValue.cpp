/*
 * Supplies the type names and the throw behind a failed typed read, and the key search that the
 * map's insert and erase rules rest on. Lookups are linear, and inserting only after a failed
 * search keeps keys unique.
 */
#include "core/script/ScriptValue.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string ScriptTypeName(const std::type_info& type) {
    // An empty std::any reports typeid(void), so reading a missing result as a float gives an
    // error that says "nothing".
    if (type == typeid(void)) return "nothing";
    if (type == typeid(std::string)) return "std::string";
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free as the deleter. If it fails, the raw
    // type name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

void ScriptValue::ThrowTypeError(const std::type_info& wanted) const {
    throw ScriptTypeException(fmt::format("Script value of type {} cannot be read as {}", ScriptTypeName(value_.type()),
                                          ScriptTypeName(wanted)));
}

ScriptValue* ScriptValueMap::Find(std::string_view key) {
    for (auto& entry : entries_) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

const ScriptValue* ScriptValueMap::Find(std::string_view key) const {
    for (const auto& entry : entries_) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

ScriptValue& ScriptValueMap::operator[](std::string_view key) {
    if (ScriptValue* found = Find(key)) return *found;
    // The key is copied into an owned string, because the view may not outlive this call.
    entries_.emplace_back(std::string(key), ScriptValue());
    return entries_.back().second;
}

bool ScriptValueMap::Erase(std::string_view key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->first == key) {
            // The iterator is invalid after this, so the loop must end here; keys are unique, so
            // nothing is left to find.
            entries_.erase(it);
            return true;
        }
    }
    return false;
}
