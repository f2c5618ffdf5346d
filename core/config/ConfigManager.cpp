/*
 * Merges JSON texts into the config context and looks records up there by their UniqueId.
 * LoadJsonData finds or creates one entity per record and MergeRecord adds the components to it,
 * in place and without a rollback. The contexts root is fetched anew on each call, so replacing
 * the root changes which records the lookups see, and entity pointers from the old root should not
 * be kept.
 */
#include "core/config/ConfigManager.h"

#include "core/utils/Guid.h"

#include <array>
#include <cstdint>
#include <memory>
#include <random>

#include <fmt/format.h>

#include "core/config/ConfigErrors.h"
#include "core/serialization/EntitySerializationExtensions.h"
#include "ecs/events/Contexts.h"
#include "ecs/events/ContextsExtensions.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/json/Json.h"

namespace {

using Ext = EntitySerializationExtensions;

ConfigContext& Config() { return Contexts::sharedInstance().config(); }

// Merges one record's components onto its entity.
void MergeRecord(ConfigContext& config, ConfigEntity& entity, const std::string& id, const json::Value& record) {
    for (const auto& [name, data] : record.items()) {
        const int index = Ext::GetComponentIndex(config, name);
        // Skipped before the value is read, so a malformed value under an unknown name cannot fail
        // the merge.
        if (index < 0) continue;
        std::unique_ptr<ecs::IComponent> component;
        try {
            component = Ext::DeserializeComponent(config, index, data);
        } catch (const json::ReadException& error) {
            // Rethrown as the type LoadJsonData promises, with the record and component added to
            // the reader's message.
            throw ConfigDataException(
                fmt::format("The component {} of the record {} could not be read: {}", name, id, error.what()));
        }
        if (!component) continue;
        // Checked after reading, so a repeated component with an unreadable value throws instead
        // of being logged. A readable one is freed by the unique_ptr on continue.
        if (entity.HasComponent(index)) {
            engine::Log::Error(name + " component is already added to " + id + " data!");
            continue;
        }
        entity.AddComponent(index, component.release());
    }
}

}  // namespace

std::optional<std::vector<ConfigEntity*>> ConfigManager::LoadJsonData(std::string_view text) {
    // An empty text is not valid JSON, so without this check it would throw below.
    if (text.empty()) return std::nullopt;
    auto parsed = json::Parse(text);
    if (!parsed) throw ConfigDataException("The data is not valid JSON: " + parsed.error());
    const json::Value& document = *parsed;
    if (!document.is_object()) {
        throw ConfigDataException(
            fmt::format("The data must be a JSON object of records, found {}", document.type_name()));
    }
    ConfigContext& config = Config();
    std::vector<ConfigEntity*> entities;
    entities.reserve(document.size());
    for (const auto& [id, record] : document.items()) {
        // Checked before the entity is looked up or created, so a record such as "a":5 leaves no
        // empty entity behind.
        if (!record.is_object()) {
            throw ConfigDataException(
                fmt::format("The record {} must be a JSON object of components, found {}", id, record.type_name()));
        }
        ConfigEntity* entity = ContextsExtensions::GetEntityWithUniqueId(config, id);
        if (entity == nullptr) {
            entity = config.CreateEntity();
            // Set before the components are merged, so a UniqueId member inside the record counts
            // as a repeat and cannot rename it.
            entity->AddUniqueId(id);
        }
        MergeRecord(config, *entity, id, record);
        entities.push_back(entity);
    }
    return entities;
}

std::optional<std::vector<ConfigEntity*>> ConfigManager::LoadJsonFile(std::string_view resourcePath) {
    const std::optional<std::string> text = engine::Resources::LoadText(resourcePath);
    // A missing file throws, while a file that exists but is empty returns no value.
    if (!text) throw ConfigDataException(fmt::format("The data file {} was not found", resourcePath));
    return LoadJsonData(*text);
}

ConfigEntity* ConfigManager::GetConfig(std::string_view id) {
    if (id.empty()) {
        engine::Log::Error("Config id cannot be null");
        return nullptr;
    }
    ConfigEntity* entity = ContextsExtensions::GetEntityWithUniqueId(Config(), std::string(id));
    if (entity == nullptr) engine::Log::Error("Config entry not found " + std::string(id));
    return entity;
}

ConfigEntity* ConfigManager::GetConfig(const IConfigIdEntity& entity) { return GetConfig(entity.configId().id); }

// No match is not treated as an error here, unlike in the lookups by id.
std::vector<ConfigEntity*> ConfigManager::GetConfig(const ecs::Matcher<ConfigEntity>& matcher) {
    return Config().GetEntities(matcher);
}

bool ConfigManager::HasConfig(std::string_view id) {
    // LoadJsonData does accept an empty string as a record's key, but such a record counts as
    // absent here and in GetConfig.
    return !id.empty() && ContextsExtensions::GetEntityWithUniqueId(Config(), std::string(id)) != nullptr;
}

MetaEntity* ConfigManager::GetMetaEntity(std::string_view id) {
    if (id.empty()) {
        engine::Log::Error("Meta id cannot be null");
        return nullptr;
    }
    // Searches the meta context only, so a config record with the same id is not found here.
    MetaEntity* entity = ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), std::string(id));
    if (entity == nullptr) engine::Log::Error("Meta entry not found " + std::string(id));
    return entity;
}

MetaEntity* ConfigManager::GetMetaEntity(const IConfigIdEntity& gameEntity) {
    return GetMetaEntity(gameEntity.configId().id);
}

void ConfigManager::AddUniqueId(IUniqueIdEntity& entity) { entity.AddUniqueId(NewGuid()); }

std::string ConfigManager::NewGuid() { return Guid::NewV4(); }
