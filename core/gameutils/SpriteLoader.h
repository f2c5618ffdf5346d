#pragma once
// Sprites by path "atlas#sprite", taken from the sprite atlases under "SpriteAtlases/". Found
// atlases and sprites are cached for the life of the process; a failure is never cached, so it is
// looked up again on the next call. Main thread only.
#include <string_view>

#include "platform/engine/SpriteAtlas.h"

class SpriteLoader {
public:
    static constexpr std::string_view ATLAS_FOLDER = "SpriteAtlases/";

    // The cached sprite (its name ends in "_atlas"), or null for a bad path, a missing atlas or a
    // sprite the atlas lacks. The sprite stays valid while the process runs.
    static const engine::Sprite* GetSprite(std::string_view path);
};
