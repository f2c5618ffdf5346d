#pragma once
// The lookups of configuration records, and the merge of data files into the config context of
// the contexts root. Every record is one config entity: its id as UniqueId, one component per
// member. Errors here go to the engine's log directly, so they always print.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ecs/gen/ConfigFwd.gen.h"

class IConfigIdEntity;
class MetaEntity;

class ConfigManager {
public:
    ConfigManager() = delete;

    // Merges a data file's text (records of components) into the config context and returns the
    // entities of its records in document order; none for an empty text, which changes nothing.
    // A record met again gets the components it lacks; a component it already has logs
    // "<Name> component is already added to <id> data!" and the first one stays. Component names
    // the context does not have, and null values, are skipped. Throws ConfigDataException when the
    // text is not an object of record objects or a component does not read; what was added
    // before that stays.
    static std::optional<std::vector<ConfigEntity*>> LoadJsonData(std::string_view text);
    // LoadJsonData of the text resource at `resourcePath`; ConfigDataException when it is missing.
    static std::optional<std::vector<ConfigEntity*>> LoadJsonFile(std::string_view resourcePath);

    // The record with that id; none, with the error "Config id cannot be null" for an empty id or
    // "Config entry not found <id>" for an id no record has.
    static ConfigEntity* GetConfig(std::string_view id);
    // The record a game, meta or quest entity names by its ConfigId (which it must carry).
    static ConfigEntity* GetConfig(const IConfigIdEntity& entity);
    // Every record that matches.
    static std::vector<ConfigEntity*> GetConfig(const ecs::Matcher<ConfigEntity>& matcher);
    // Whether a record has that (non-empty) id; never logs.
    static bool HasConfig(std::string_view id);

    // The meta entity with that unique id, with "Meta id cannot be null" and "Meta entry not found
    // <id>" as GetConfig has.
    static MetaEntity* GetMetaEntity(std::string_view id);
    static MetaEntity* GetMetaEntity(const IConfigIdEntity& gameEntity);

    // Gives the entity a UniqueId holding a new random GUID (36 characters, lower-case hex).
    static void AddUniqueId(IUniqueIdEntity& entity);
    // A new random GUID in its 36-character text form: 8-4-4-4-12 lower-case hex digits.
    static std::string NewGuid();
};
