#pragma once
// Sprite atlases: a JSON array of sprite names in a resource file ("SpriteAtlases/Currencies"),
// loaded by resource path. An atlas hands out a copy of a sprite by name. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A named picture; the stand-in draws nothing, so the name and its atlas are all it carries.
struct Sprite {
    std::string name;
    std::string atlas;
    bool operator==(const Sprite&) const = default;
};

class SpriteAtlas {
public:
    SpriteAtlas(std::string name, std::vector<std::string> spriteNames);

    // The atlas at a resource path, or none when the path is refused or missing (no message) or
    // the file is not a JSON array of texts (an error naming the path is logged).
    static std::shared_ptr<SpriteAtlas> Load(std::string_view path);

    const std::string& name() const { return name_; }
    int spriteCount() const { return static_cast<int>(spriteNames_.size()); }
    // A new copy of the sprite of that name, or none.
    std::optional<Sprite> GetSprite(std::string_view spriteName) const;

private:
    std::string name_;
    std::vector<std::string> spriteNames_;
};

}  // namespace engine
