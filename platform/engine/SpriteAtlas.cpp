/*
 * Reads a list of sprite names from a JSON resource and answers lookups against it. Load either
 * accepts the whole file or returns null; GetSprite then builds a fresh Sprite from the matching
 * name and the atlas's own name.
 */
#include "platform/engine/SpriteAtlas.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/JsonLimits.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace engine {

SpriteAtlas::SpriteAtlas(std::string name, std::vector<std::string> spriteNames)
    : name_(std::move(name)), spriteNames_(std::move(spriteNames)) {}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(std::string_view path) {
    const auto text = Resources::LoadText(path);
    if (!text) return nullptr;
    // Text nested too deeply is not parsed at all; it becomes a discarded value, as invalid JSON
    // does, so both fail the array test below and share one error message.
    const auto json = JsonNestingWithin(*text) ? nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false)
                                               : nlohmann::json(nlohmann::json::value_t::discarded);
    std::vector<std::string> names;
    bool valid = json.is_array();
    if (valid)
        for (const auto& item : json) {
            if (!item.is_string()) {
                valid = false;
                break;
            }
            names.push_back(item.get<std::string>());
        }
    if (!valid) {
        Log::Error(fmt::format("Sprite atlas \"{}\" is not a JSON array of sprite names", path));
        return nullptr;
    }
    // "SpriteAtlases/Currencies" gives the name "Currencies"; a path without a slash is used
    // whole.
    const size_t slash = path.find_last_of('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    return std::make_shared<SpriteAtlas>(std::move(name), std::move(names));
}

std::optional<Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
    if (std::find(spriteNames_.begin(), spriteNames_.end(), spriteName) == spriteNames_.end()) return std::nullopt;
    return Sprite{std::string(spriteName), name_};
}

}  // namespace engine
