#pragma once
// The base of settings assets: data edited outside the running game and loaded from the resources
// as JSON objects. Each asset reads its own fields in ReadFields (members named as the fields).
#include <memory>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Resources.h"
#include "platform/json/Json.h"

class OrvelSettingsObject {
public:
    virtual ~OrvelSettingsObject() = default;

    // The name the editing tools show.
    virtual std::string VisibleName() const = 0;
    virtual int Priority() const { return priority; }
    // Overwrites the fields that a JSON object text names; the others keep their values. Text that
    // does not read is logged as an error; the fields read before the failure keep their new values.
    virtual void FillFields(std::string_view json);

protected:
    // Reads the members of `object` into the fields; a missing member keeps its field. Throws
    // json::ReadException for a member of the wrong type.
    virtual void ReadFields(const json::Value& object);

    // The settings asset at `path` read as a T, or none while it is missing or does not read
    // (logged).
    template <class T>
    static std::unique_ptr<T> LoadAsset(const char* path);
    // The asset kept in `instance`, loaded on first use and tried again on every use while it is
    // missing; a process reset (registered under `resetKey`) forgets it.
    template <class T>
    static T* KeptAsset(std::unique_ptr<T>& instance, const char* resetKey);

    int priority = 0;
};

template <class T>
std::unique_ptr<T> OrvelSettingsObject::LoadAsset(const char* path) {
    if (!engine::Resources::Exists(path)) return nullptr;
    auto object = engine::Resources::LoadSettingsJson(path);
    if (!object) return nullptr;  // the resource layer has logged why
    auto settings = std::make_unique<T>();
    try {
        static_cast<OrvelSettingsObject&>(*settings).ReadFields(*object);
    } catch (const json::ReadException& error) {
        engine::Log::Error(fmt::format("Settings asset {} does not read: {}", path, error.what()));
        return nullptr;
    }
    return settings;
}

template <class T>
T* OrvelSettingsObject::KeptAsset(std::unique_ptr<T>& instance, const char* resetKey) {
    static const bool resetRegistered = [&instance, resetKey] {
        engine::ResetRegistry::Register(resetKey, [&instance] { instance.reset(); });
        return true;
    }();
    (void)resetRegistered;
    if (!instance) instance = LoadAsset<T>(T::path);
    return instance.get();
}
