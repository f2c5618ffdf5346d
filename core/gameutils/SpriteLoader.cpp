/*
 * Resolves "atlas#sprite" paths through two process-wide caches. GetSprite tries the sprite cache
 * first, then checks the path, finds or loads the atlas, and stores the sprite it takes from it
 * under the full path.
 */
#include "core/gameutils/SpriteLoader.h"

#include <map>
#include <memory>
#include <string>

#include "core/logging/Dbg.h"
#include "platform/engine/ResetRegistry.h"

namespace {

struct Caches {
    std::map<std::string, std::shared_ptr<engine::SpriteAtlas>, std::less<>> atlases;  // found atlases only
    std::map<std::string, engine::Sprite, std::less<>> spriteAtlas;  // by full path
};

// A process reset (the test harness) empties both maps, as a new process would find them.
Caches& TheCaches() {
    static Caches caches = [] {
        engine::ResetRegistry::Register("core.gameutils.sprite-loader", [] {
            // Calling TheCaches here is fine only because the lambda runs later; during the
            // initialisation of `caches` it would re-enter it.
            TheCaches().atlases.clear();
            TheCaches().spriteAtlas.clear();
        });
        return Caches();
    }();
    return caches;
}

}  // namespace

const engine::Sprite* SpriteLoader::GetSprite(std::string_view path) {
    Caches& caches = TheCaches();
    // Only paths that passed the checks below are stored, so a hit can skip them.
    if (auto cached = caches.spriteAtlas.find(path); cached != caches.spriteAtlas.end()) return &cached->second;
    if (path.empty()) {
        Dbg::Log<SpriteLoader>("Path cannot be null");
        return nullptr;
    }
    const std::size_t hash = path.find('#');
    // Exactly one "#" is accepted: "ui#coin" passes, "ui" and "ui#coin#2" do not.
    if (hash == std::string_view::npos || path.find('#', hash + 1) != std::string_view::npos) {
        Dbg::Log<SpriteLoader>("Invalid path: " + std::string(path));
        return nullptr;
    }
    const std::string atlasName(path.substr(0, hash));
    const std::string_view spriteName = path.substr(hash + 1);

    auto atlas = caches.atlases.find(atlasName);
    if (atlas == caches.atlases.end()) {
        if (auto loaded = engine::SpriteAtlas::Load(std::string(ATLAS_FOLDER) + atlasName))
            atlas = caches.atlases.emplace(atlasName, std::move(loaded)).first;
    }
    if (atlas == caches.atlases.end()) {
        Dbg::Log<SpriteLoader>("Invalid atlas: " + atlasName);
        return nullptr;
    }
    std::optional<engine::Sprite> sprite = atlas->second->GetSprite(spriteName);
    if (!sprite) return nullptr;
    sprite->name += "_atlas";
    // Map nodes do not move, so the pointer survives later insertions; only the reset, which
    // clears the map, ends it.
    return &caches.spriteAtlas.emplace(std::string(path), std::move(*sprite)).first->second;
}
