/*
 * Draws the engine's scene with SDL, into a window or an off-screen surface. A frame clears the
 * target, gathers the scene's behaviours in one walk, draws the world through each enabled camera
 * that no canvas uses, and puts the UI on top. State owns the SDL renderer and the caches of
 * sprites, fonts and glyphs, which fill on first use and last as long as that renderer. World
 * sprites, UI images and text meet in Copy, which picks the way to draw that suits the target, the
 * mask and the rotation. The finished picture is presented in the window or read back as pixels.
 */
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <tuple>
#include <typeinfo>
#include <unordered_map>

#include "platform/engine/Animation.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/TrailRenderer.h"
#include "platform/engine/Transform.h"

namespace render {

namespace {

constexpr const char* FONT_FOLDER = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* FONT_REGULAR = "DejaVuSans.ttf";
constexpr const char* FONT_BOLD = "DejaVuSans-Bold.ttf";
constexpr int MAX_FONT_PIXELS = 400;
// A float so that k / PARTICLE_COUNT in DrawParticles keeps its fraction; with an int each k below
// 6 would give 0.
constexpr float PARTICLE_COUNT = 6;
constexpr float TRAIL_WIDTH = 0.14f;  // world units at the newest point

// Turns 0..1 into 0..255, rounding to the nearest: 0.5 gives 127.5 and so 128. The negated test
// also sends NaN to 0, where a plain v <= 0 would let it through to the conversion.
std::uint8_t Channel(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

SDL_Color ToSdl(engine::Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Decodes one UTF-8 sequence at `i`, advancing it; a bad byte reads as U+FFFD.
char32_t NextCodepoint(const std::string& s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    // The number of bytes that must follow the first one. A continuation byte (80 to BF) in first
    // place gives -1.
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the payload bits of the first byte. For C3 A9, extra is 1, C3 & 1F is 3, and (3 << 6)
    // | 29 makes E9, the letter é.
    char32_t cp = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so the next call decodes it as a
        // start of its own and no valid character is swallowed.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

// Reads a colour name in lower case, #rrggbb or #rrggbbaa. Anything else gives nullopt, which
// makes ParseRichText leave the tag in the text.
std::optional<engine::Color> NamedColor(std::string_view value) {
    static const std::map<std::string_view, engine::Color, std::less<>> NAMES = {
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},   {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},      {"yellow", {1, 0.92f, 0.016f, 1}},
        {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},    {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}}, {"lime", {0, 1, 0, 1}},
    };
    if (const auto it = NAMES.find(value); it != NAMES.end()) return it->second;
    if (value.size() != 7 && value.size() != 9) return std::nullopt;
    if (value[0] != '#') return std::nullopt;
    // Alpha starts at 1 and stays there when only six digits follow the '#'.
    std::array<float, 4> ch{1, 1, 1, 1};
    // Each k is one pair of digits, at 1 + k and 2 + k. "#ff8000" gives 255, 128 and 0, so 1,
    // about 0.502 and 0.
    for (size_t k = 0; k + 1 < value.size(); k += 2) {
        int v = 0;
        for (size_t j = 1 + k; j < 3 + k; ++j) {
            const char c = value[j];
            int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
            if (d < 0) return std::nullopt;
            v = v * 16 + d;
        }
        ch[k / 2] = static_cast<float>(v) / 255.0f;
    }
    return engine::Color{ch[0], ch[1], ch[2], ch[3]};
}

// A point where a ray from `c` (unit square coordinates) at `angle` degrees leaves the square.
engine::Vector2 RayToSquare(engine::Vector2 c, float angleDeg) {
    const float a = angleDeg * 3.14159265f / 180.0f;
    const float dx = std::cos(a), dy = std::sin(a);
    // t becomes the distance to the nearest side that the ray heads for. A direction component
    // close to zero is left out, since dividing by it would give a meaningless distance. From
    // (0.5, 0.5) at 45 degrees both sides give 0.707, and the ray leaves at (1, 1).
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1.0f - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -c.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1.0f - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -c.y / dy);
    return {std::clamp(c.x + dx * t, 0.0f, 1.0f), std::clamp(c.y + dy * t, 0.0f, 1.0f)};
}

}  // namespace

// Splits a text with tags into runs of one colour and weight, in reading order: "a<b>c</b>" gives
// a plain "a" and a bold "c". An unknown tag, or a '<' without a '>', stays in the text as
// written. Empty text gives no runs.
std::vector<TextRun> ParseRichText(const std::string& text, engine::Color baseColor) {
    std::vector<TextRun> runs;
    // A stack for nested colour tags. The base colour at the bottom is never popped, so back()
    // always has something to return.
    std::vector<engine::Color> colors{baseColor};
    int bold = 0;
    std::string current;
    // Ends the run collected so far. It has to be called before the colour or weight changes, or
    // the text before the tag would take the new style.
    auto flush = [&] {
        if (current.empty()) return;
        runs.push_back({std::move(current), colors.back(), bold > 0, {}});
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string::npos) {
                const std::string_view tag(text.data() + i + 1, close - i - 1);
                bool known = true;
                if (tag.rfind("color=", 0) == 0) {
                    if (auto c = NamedColor(tag.substr(6))) {
                        flush();
                        // A coloured word fades with its text: a base alpha of 0.5 halves the
                        // alpha given by the tag.
                        c->a *= baseColor.a;
                        colors.push_back(*c);
                    } else {
                        known = false;
                    }
                } else if (tag == "/color") {
                    flush();
                    // A closing tag without an opening one is dropped from the text and changes
                    // nothing.
                    if (colors.size() > 1) colors.pop_back();
                } else if (tag == "b") {
                    flush();
                    ++bold;
                } else if (tag == "/b") {
                    flush();
                    bold = std::max(0, bold - 1);
                } else if (tag.rfind("sprite name=", 0) == 0) {
                    // 12 is the length of "sprite name=". The quotes around the name are optional
                    // and come off only as a pair.
                    std::string_view name = tag.substr(12);
                    if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
                        name = name.substr(1, name.size() - 2);
                    if (name.empty()) {
                        known = false;
                    } else {
                        flush();
                        // A sprite run has empty text and a name; DrawText tells the two kinds of
                        // run apart by that name.
                        runs.push_back({"", colors.back(), bold > 0, std::string(name)});
                    }
                } else if (tag == "i" || tag == "/i" || tag == "/size" || tag.rfind("size=", 0) == 0) {
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Also reached by the '<' of an unknown tag: just that character is taken, and the scan
        // goes on right behind it. Going byte by byte does not harm UTF-8, because '<' never
        // occurs inside a longer sequence.
        current += text[i++];
    }
    flush();
    return runs;
}

// A position outside the picture reads as opaque black, so callers need no bounds check of their
// own.
engine::Color32 Pixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 255};
    // Rows are packed without padding, three bytes a pixel: in a picture 10 wide, (2, 1) starts at
    // byte 36.
    const size_t o = (static_cast<size_t>(y) * width + x) * 3;
    return {rgb[o], rgb[o + 1], rgb[o + 2], 255};
}

bool Pixels::SavePng(const std::filesystem::path& path) const {
    if (width <= 0 || height <= 0) {
        engine::Log::Error(fmt::format("[Renderer] no picture to write to {}", path.string()));
        return false;
    }
    // The surface borrows rgb rather than copying it, so freeing the surface leaves the pixels
    // alone. The const_cast is there because SDL takes a non-const pointer; saving just reads.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgb.data()), width, height, 24,
                                                              width * 3, SDL_PIXELFORMAT_RGB24);
    const bool ok = surface != nullptr && IMG_SavePNG(surface, path.string().c_str()) == 0;
    if (!ok) engine::Log::Error(fmt::format("[Renderer] could not write {}: {}", path.string(), SDL_GetError()));
    SDL_FreeSurface(surface);
    return ok;
}

// One cached character. The texture is null for a space, a tab or a failed rendering, and the
// advance still moves the pen in DrawText.
struct Glyph {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    int advance = 0;
};

// Everything tied to one SDL renderer. It owns the renderer, surface, textures and fonts, while
// the window is borrowed and is not destroyed here.
struct Renderer::State {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // off-screen targets draw into it
    SDL_Window* window = nullptr;
    SDL_Texture* white = nullptr;
    SDL_Texture* placeholder = nullptr;
    std::map<std::pair<std::string, std::string>, SDL_Texture*> sprites;  // null: missing
    std::set<std::string> missing;
    // By pixel size and boldness. A font that failed to open is kept as null, so it is not tried
    // again for each glyph.
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    // GlyphOf hands out references into this map; they survive later insertions because
    // unordered_map does not move its elements.
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    bool fontWarned = false;
    bool ttfStarted = false;
    // Copies and geometry calls since the last RenderFrame or RenderCamera.
    int draws = 0;

    // Software targets: SDL's software copy is fast only unscaled and untinted, so a copy that
    // would scale or tint a sprite or glyph draws a prepared texture of its exact pixel size and
    // colour instead, made once from the source pixels kept beside the texture.
    bool software = false;
    std::unordered_map<SDL_Texture*, SDL_Surface*> sources;  // ARGB8888 pixels of cached textures
    // The colour is kept as four 8-bit channels, so float colours that round to the same bytes
    // share one entry.
    struct PreparedKey {
        SDL_Texture* texture;
        int w, h;
        std::uint32_t rgba;
        bool operator==(const PreparedKey&) const = default;
    };
    struct PreparedHash {
        size_t operator()(const PreparedKey& k) const {
            size_t h = std::hash<const void*>()(k.texture);
            // Width and height go into one 64-bit value, width in the upper half, so that 10 x 20
            // and 20 x 10 are hashed from different numbers.
            for (std::uint64_t v : {static_cast<std::uint64_t>(k.w) << 32 | static_cast<std::uint32_t>(k.h),
                                    static_cast<std::uint64_t>(k.rgba)})
                h ^= std::hash<std::uint64_t>()(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
            return h;
        }
    };
    std::unordered_map<PreparedKey, SDL_Texture*, PreparedHash> prepared;
    size_t preparedPixels = 0;
    static constexpr int MAX_PREPARED_SIDE = 256;
    static constexpr size_t MAX_PREPARED_PIXELS = size_t{8} << 20;  // 32 MiB, then the cache starts again

    // Destroys all prepared textures, so a pointer returned by Prepared must be used before the
    // next call to it. Copy draws with it at once.
    void DropPrepared() {
        for (auto& [key, texture] : prepared) SDL_DestroyTexture(texture);
        prepared.clear();
        preparedPixels = 0;
    }

    // The texture to copy unscaled and untinted for `t` drawn at w x h in `c`; null when it has no
    // kept source or is too large to prepare.
    SDL_Texture* Prepared(SDL_Texture* t, int w, int h, engine::Color c) {
        if (w > MAX_PREPARED_SIDE || h > MAX_PREPARED_SIDE) return nullptr;
        auto source = sources.find(t);
        if (source == sources.end()) return nullptr;
        const PreparedKey key{t, w, h,
                              static_cast<std::uint32_t>(Channel(c.r)) << 24 |
                                  static_cast<std::uint32_t>(Channel(c.g)) << 16 |
                                  static_cast<std::uint32_t>(Channel(c.b)) << 8 | Channel(c.a)};
        if (auto it = prepared.find(key); it != prepared.end()) return it->second;
        // The cache is emptied as a whole instead of tracking which entries are old. One texture
        // has at most 256 x 256 = 65,536 pixels, so the new one fits afterwards.
        if (preparedPixels + static_cast<size_t>(w) * h > MAX_PREPARED_PIXELS) DropPrepared();
        const SDL_Surface* src = source->second;
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!out) return nullptr;
        const std::uint32_t mr = key.rgba >> 24, mg = (key.rgba >> 16) & 255u, mb = (key.rgba >> 8) & 255u,
                            ma = key.rgba & 255u;
        for (int y = 0; y < h; ++y) {
            // Picks the nearest source row by integer scaling: with 32 source rows and h = 64, y =
            // 63 gives row 31, so the result stays below src->h. The columns work the same way.
            const int sy = static_cast<int>(static_cast<long long>(y) * src->h / h);
            // Rows are stepped in bytes by the pitch, because SDL may pad them beyond four bytes a
            // pixel.
            const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) +
                                                                    static_cast<ptrdiff_t>(sy) * src->pitch);
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) +
                                                         static_cast<ptrdiff_t>(y) * out->pitch);
            for (int x = 0; x < w; ++x) {
                const std::uint32_t p = in[static_cast<long long>(x) * src->w / w];
                // Applies the tint to each channel, rounding down: 200 under a tint of 128 becomes
                // 25600 / 255 = 100. White at full alpha leaves the pixel as it is.
                const std::uint32_t a = ((p >> 24) * ma) / 255u, r = (((p >> 16) & 255u) * mr) / 255u,
                                    g = (((p >> 8) & 255u) * mg) / 255u, b = ((p & 255u) * mb) / 255u;
                row[x] = a << 24 | r << 16 | g << 8 | b;
            }
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, out);
        SDL_FreeSurface(out);
        if (!texture) return nullptr;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        prepared.emplace(key, texture);
        preparedPixels += static_cast<size_t>(w) * h;
        return texture;
    }

    // Keeps the pixels of a cached texture for preparing (software targets only); takes `surface`.
    void KeepSource(SDL_Texture* texture, SDL_Surface* pixels) {
        if (!software || !texture || !pixels) {
            SDL_FreeSurface(pixels);
            return;
        }
        // One fixed format lets Prepared read a pixel as a single 32-bit number, whatever format
        // the image file had.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(pixels);
        if (argb) sources[texture] = argb;
    }

    // The order matters: textures go before the renderer they belong to, the renderer before the
    // surface it draws into, and fonts before the font library is shut down. Cached nulls are
    // skipped.
    ~State() {
        DropPrepared();
        for (auto& [texture, pixels] : sources) SDL_FreeSurface(pixels);
        for (auto& [key, texture] : sprites)
            if (texture) SDL_DestroyTexture(texture);
        for (auto& [key, glyph] : glyphs)
            if (glyph.texture) SDL_DestroyTexture(glyph.texture);
        for (auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
        if (white) SDL_DestroyTexture(white);
        if (placeholder) SDL_DestroyTexture(placeholder);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (ttfStarted) TTF_Quit();
    }

    int Width() const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        return w;
    }
    int Height() const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        return h;
    }

    // Runs once, from the Renderer constructor, and needs `renderer` already set, and `surface`
    // too for an off-screen target, since that decides the software flag.
    void MakeBasics() {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RendererInfo info{};
        // A window counts as software too when CreateForWindow had to fall back to SDL's software
        // renderer.
        software = surface != nullptr ||
                   (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0);
        const std::uint32_t whitePixel = 0xFFFFFFFFu;
        // A single white pixel, stretched and tinted, serves as a plain filled rect for images
        // without a sprite, and as the texture of trails.
        white = FromPixels(&whitePixel, 1, 1);
        std::array<std::uint32_t, 16 * 16> checker{};
        // Squares of 4 x 4 pixels, black in the top left corner and then alternating with magenta,
        // so a missing sprite stands out.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) checker[y * 16 + x] = ((x / 4 + y / 4) % 2) ? 0xFFFF00FFu : 0xFF000000u;
        placeholder = FromPixels(checker.data(), 16, 16);
        // One reference of the font library per renderer, released in the destructor.
        ttfStarted = TTF_Init() == 0;
        if (!ttfStarted)
            engine::Log::Error(fmt::format("[Renderer] the font library did not start: {}", TTF_GetError()));
    }

    // The texture gets its own copy of the pixels, so `argb` need only live until this returns;
    // MakeBasics passes local arrays. No source is kept, so Prepared returns null for these
    // textures.
    SDL_Texture* FromPixels(const std::uint32_t* argb, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argb), w, h, 32, w * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
        SDL_Texture* t = s ? SDL_CreateTextureFromSurface(renderer, s) : nullptr;
        SDL_FreeSurface(s);
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    }

    // The sprite's texture, or the placeholder (warned once per name).
    SDL_Texture* SpriteTexture(const engine::Sprite& sprite) {
        const auto key = std::make_pair(sprite.atlas, sprite.name);
        auto it = sprites.find(key);
        if (it == sprites.end()) {
            SDL_Texture* texture = nullptr;
            std::optional<std::filesystem::path> file;
            // A name that is empty or rejected by IsSafePath is not looked up and ends as the
            // placeholder. A rejected atlas just skips the atlas folder, and the plain name is
            // still tried.
            if (!sprite.name.empty() && engine::Resources::IsSafePath(sprite.name)) {
                if (!sprite.atlas.empty() && engine::Resources::IsSafePath(sprite.atlas))
                    file = engine::Resources::Resolve("Sprites/" + sprite.atlas + "/" + sprite.name);
                if (!file) file = engine::Resources::Resolve("Sprites/" + sprite.name);
            }
            if (file) {
                if (SDL_Surface* s = IMG_Load(file->string().c_str())) {
                    texture = SDL_CreateTextureFromSurface(renderer, s);
                    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                    // Hands over the surface, which must not be touched after this; a failed
                    // texture has its surface freed there as well.
                    KeepSource(texture, s);
                }
                if (!texture)
                    engine::Log::Error(
                        fmt::format("[Renderer] sprite \"{}\" could not be read: {}", file->string(), IMG_GetError()));
            }
            const std::string shown = sprite.atlas.empty() ? sprite.name : sprite.atlas + "#" + sprite.name;
            if (!texture && missing.insert(shown).second)
                engine::Log::Warning(fmt::format("[Renderer] missing sprite \"{}\": drawn as a placeholder", shown));
            // A failure is stored as null, so the file is not searched for and loaded again in
            // each frame.
            it = sprites.emplace(key, texture).first;
        }
        return it->second ? it->second : placeholder;
    }

    TTF_Font* Font(int pixels, bool bold) {
        const auto key = std::make_pair(pixels, bold);
        auto it = fonts.find(key);
        if (it != fonts.end()) return it->second;
        const std::string path = std::string(FONT_FOLDER) + (bold ? FONT_BOLD : FONT_REGULAR);
        TTF_Font* font = ttfStarted ? TTF_OpenFont(path.c_str(), pixels) : nullptr;
        // One message for all sizes and weights: if the font files are absent, each size in use
        // would otherwise log its own.
        if (!font && !fontWarned) {
            fontWarned = true;
            engine::Log::Error(fmt::format("[Renderer] the font {} could not be opened: {}", path, TTF_GetError()));
        }
        fonts.emplace(key, font);
        return font;
    }

    // Renders a character at a size and weight once and returns the cached result afterwards.
    // Without a font the entry has no texture and an advance of 0.
    const Glyph& GlyphOf(char32_t cp, int pixels, bool bold) {
        // Bit 0 is the weight, the bits from 1 to 23 the pixel size, and the code point sits above
        // them. A size of at most MAX_FONT_PIXELS (400) fits its field easily, so two glyphs
        // cannot share a key.
        const std::uint64_t key =
            (static_cast<std::uint64_t>(cp) << 24) | (static_cast<std::uint64_t>(pixels) << 1) | (bold ? 1u : 0u);
        auto it = glyphs.find(key);
        if (it != glyphs.end()) return it->second;
        Glyph g;
        if (TTF_Font* font = Font(pixels, bold)) {
            int minx, maxx, miny, maxy, advance = 0;
            if (TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) == 0)
                g.advance = advance;
            if (cp != U' ' && cp != U'\t') {
                // Drawn in white, so the tint applied later can give any colour and one texture
                // serves them all.
                if (SDL_Surface* s = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(cp), {255, 255, 255, 255})) {
                    g.texture = SDL_CreateTextureFromSurface(renderer, s);
                    g.width = s->w;
                    g.height = s->h;
                    if (g.texture) SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
                    // Comes after the size has been read, because this call frees the surface.
                    KeepSource(g.texture, s);
                }
            }
        }
        return glyphs.emplace(key, g).first->second;
    }

    // Draws a texture into a rect of the target, in one of three ways: a prepared texture on a
    // software target, cut geometry under a mask, or a plain SDL copy. An invisible colour or an
    // empty rect draws nothing and is not counted.
    void Copy(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, engine::Color c, double angle = 0.0,
              SDL_RendererFlip flip = SDL_FLIP_NONE) {
        if (!t || c.a <= 0.0f || dst.w <= 0.0f || dst.h <= 0.0f) return;
        // Prepared textures hold the whole image upright, so a source rect, a rotation or a flip
        // rules them out. Under a mask this way still works, since SDL's clip rect cuts an
        // unscaled copy exactly.
        if (software && !src && angle == 0.0 && flip == SDL_FLIP_NONE) {
            // The software target's own rounding of a float rect: truncated, at least a pixel.
            const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), std::max(1, static_cast<int>(dst.w)),
                              std::max(1, static_cast<int>(dst.h))};
            if (SDL_Texture* ready = Prepared(t, at.w, at.h, c)) {
                SDL_RenderCopy(renderer, ready, nullptr, &at);
                ++draws;
                return;
            }
        }
        // Under a mask a stretched copy is cut as geometry: SDL's clip rect would cut the source of a
        // small stretched texture to whole pixels, down to nothing.
        if (maskClip && angle == 0.0 && flip == SDL_FLIP_NONE) {
            CopyClipped(t, src, dst, c, *maskClip);
            return;
        }
        // SDL keeps the tint on the texture between draws, so it is set before each copy;
        // otherwise the colour of the last user would remain.
        SDL_SetTextureColorMod(t, Channel(c.r), Channel(c.g), Channel(c.b));
        SDL_SetTextureAlphaMod(t, Channel(c.a));
        if (angle == 0.0 && flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(renderer, t, src, &dst);
        else
            SDL_RenderCopyExF(renderer, t, src, &dst, angle, nullptr, flip);
        ++draws;
    }

    // Draws the part of a copy that falls inside `clip`, cutting the source in proportion (with
    // float texture coordinates: a clip rect would cut a small stretched texture to whole pixels).
    void CopyClipped(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, engine::Color c,
                     const SDL_FRect& clip) {
        // The overlap of the copy and the clip. If it is empty there is nothing to draw, and the
        // divisions by dst.w and dst.h below are not reached with a zero size.
        const float x0 = std::max(dst.x, clip.x), x1 = std::min(dst.x + dst.w, clip.x + clip.w);
        const float y0 = std::max(dst.y, clip.y), y1 = std::min(dst.y + dst.h, clip.y + clip.h);
        if (x1 <= x0 || y1 <= y0 || c.a <= 0.0f) return;
        int tw = 1, th = 1;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        const SDL_Rect whole{0, 0, tw, th};
        const SDL_Rect& s = src ? *src : whole;
        // Maps a target position to a texture coordinate from 0 to 1. For a 50 pixel wide texture
        // drawn from x = 100 at width 200, x = 150 gives 50 / 200 * 50 / 50 = 0.25.
        auto u = [&](float x) { return (s.x + (x - dst.x) / dst.w * s.w) / tw; };
        auto v = [&](float y) { return (s.y + (y - dst.y) / dst.h * s.h) / th; };
        const SDL_Color col = ToSdl(c);
        const SDL_Vertex a{{x0, y0}, col, {u(x0), v(y0)}}, b{{x1, y0}, col, {u(x1), v(y0)}};
        const SDL_Vertex d{{x0, y1}, col, {u(x0), v(y1)}}, e{{x1, y1}, col, {u(x1), v(y1)}};
        // Two triangles that share the diagonal from the top right (b) to the bottom left (d). The
        // tint travels in the vertex colours.
        Geometry(t, {a, b, d, b, e, d});
    }

    // Texture coordinates are kept within the texture: SDL's software renderer draws nothing of a
    // triangle whose coordinates stray past 0 or 1, as they do by a rounding error.
    void Geometry(SDL_Texture* t, std::vector<SDL_Vertex> v) {
        if (v.size() < 3) return;
        for (SDL_Vertex& p : v) {
            p.tex_coord.x = std::clamp(p.tex_coord.x, 0.0f, 1.0f);
            p.tex_coord.y = std::clamp(p.tex_coord.y, 0.0f, 1.0f);
        }
        SDL_RenderGeometry(renderer, t, v.data(), static_cast<int>(v.size()), nullptr, 0);
        ++draws;
    }

    // ---- the world ------------------------------------------------------------------------------
    // What a frame draws, found in one walk over the scene's live behaviours (in the scene's order).
    struct SceneParts {
        std::vector<engine::Camera*> cameras;
        std::vector<engine::Canvas*> canvases;
        std::vector<engine::SpriteRenderer*> sprites;
        std::vector<engine::ParticleSystem*> particles;
        std::vector<engine::TrailRenderer*> trails;
    };
    // Which of those kinds a behaviour class is, found once per class.
    std::unordered_map<const std::type_info*, unsigned> kinds;

    // Looks at each behaviour once and sorts it by kind. The dynamic_casts run for the first
    // object of a class; after that, one that is no drawable kind costs a single lookup. Whether a
    // part is enabled is left to the drawing methods, because that can change from frame to frame.
    SceneParts Gather(const engine::Engine& eng) {
        // Bits rather than plain numbers, so a class that is several kinds at once lands in
        // several lists.
        enum : unsigned {
            CAMERA = 1,
            CANVAS = 2,
            SPRITE = 4,
            PARTICLES = 8,
            TRAIL = 16
        };
        SceneParts parts;
        for (engine::Behaviour* b : eng.FindBehaviours<engine::Behaviour>()) {
            const std::type_info* type = &typeid(*b);
            auto it = kinds.find(type);
            if (it == kinds.end()) {
                unsigned k = 0;
                if (dynamic_cast<engine::Camera*>(b)) k |= CAMERA;
                if (dynamic_cast<engine::Canvas*>(b)) k |= CANVAS;
                if (dynamic_cast<engine::SpriteRenderer*>(b)) k |= SPRITE;
                if (dynamic_cast<engine::ParticleSystem*>(b)) k |= PARTICLES;
                if (dynamic_cast<engine::TrailRenderer*>(b)) k |= TRAIL;
                it = kinds.emplace(type, k).first;
            }
            const unsigned k = it->second;
            if (k == 0) continue;
            if (k & CAMERA) parts.cameras.push_back(dynamic_cast<engine::Camera*>(b));
            if (k & CANVAS) parts.canvases.push_back(dynamic_cast<engine::Canvas*>(b));
            if (k & SPRITE) parts.sprites.push_back(dynamic_cast<engine::SpriteRenderer*>(b));
            if (k & PARTICLES) parts.particles.push_back(dynamic_cast<engine::ParticleSystem*>(b));
            if (k & TRAIL) parts.trails.push_back(dynamic_cast<engine::TrailRenderer*>(b));
        }
        return parts;
    }

    // One thing to sort and draw in the world: either `sprite` or `particles` is set, and the
    // other is null.
    struct WorldItem {
        int layer;
        int order;
        int subOrder;  // its own order within a sorting group (0 outside one)
        float z;
        size_t sequence;
        const engine::SpriteRenderer* sprite;
        const engine::ParticleSystem* particles;
    };

    void DrawWorld(const engine::Camera& cam, const SceneParts& scene, float W, float H) {
        // The lower bound keeps a camera of size 0 from causing a division by zero.
        const float ortho = std::max(1e-4f, cam.orthographicSize);
        // orthographicSize is half the visible height in world units: with H = 1080 and a size of
        // 5, one unit is 1080 / 10 = 108 pixels.
        const float sy = H / (2.0f * ortho);
        const float sx = W / (2.0f * ortho * cam.aspect());
        auto toPixel = [&](engine::Vector3 world) {
            const engine::Vector3 v = cam.WorldToViewportPoint(world);
            // Viewport y runs upwards and pixel y downwards, hence the flip.
            return SDL_FPoint{v.x * W, (1.0f - v.y) * H};
        };
        std::vector<WorldItem> items;
        size_t sequence = 0;
        for (engine::SpriteRenderer* r : scene.sprites) {
            if (!r->enabled() || !r->sprite || r->color.a <= 0.0f) continue;
            // A sprite in a sorting group draws with the group's layer and order.
            if (const engine::SortingGroup* group = engine::SortingGroup::Of(r->sceneObject()))
                items.push_back({group->sortingLayer, group->sortingOrder, r->sortingOrder, r->transform().position().z,
                                 sequence++, r, nullptr});
            else
                items.push_back(
                    {r->sortingLayer, r->sortingOrder, 0, r->transform().position().z, sequence++, r, nullptr});
        }
        for (engine::ParticleSystem* p : scene.particles) {
            if (!p->enabled()) continue;
            // Particles have a fixed place, layer 0 and order 20, so they cover the sprites of
            // layer 0 with a lower order.
            items.push_back({0, 20, 0, p->transform().position().z, sequence++, nullptr, p});
        }
        // Back to front: layer, order, order within the group, then depth. The z values are
        // swapped between the two sides, so a larger z sorts first and ends up behind. The
        // sequence settles ties in scene order, which keeps equal sprites from changing places
        // between frames.
        std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
            return std::tie(a.layer, a.order, a.subOrder, b.z, a.sequence) <
                   std::tie(b.layer, b.order, b.subOrder, a.z, b.sequence);
        });
        for (const WorldItem& item : items) {
            if (item.sprite) {
                const engine::Transform& t = item.sprite->transform();
                SDL_Texture* texture = SpriteTexture(*item.sprite->sprite);
                // The placeholder is drawn as if it were a 64 x 64 sprite, although its texture
                // has just 16 x 16 pixels.
                int tw = 64, th = 64;
                if (texture != placeholder) SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
                const engine::Vector3 scale = t.lossyScale();
                const float w = tw / PIXELS_PER_UNIT * std::abs(scale.x) * sx;
                const float h = th / PIXELS_PER_UNIT * std::abs(scale.y) * sy;
                const SDL_FPoint c = toPixel(t.position());
                if (c.x + w < 0 || c.y + h < 0 || c.x - w > W || c.y - h > H) continue;
                // The size above uses absolute scales, so a mirrored sprite needs its negative
                // scale turned into a flip.
                int flip = SDL_FLIP_NONE;
                if (scale.x < 0) flip |= SDL_FLIP_HORIZONTAL;
                if (scale.y < 0) flip |= SDL_FLIP_VERTICAL;
                // The angle is negated because SDL turns clockwise for positive angles, while the
                // world, with y up, turns the other way.
                Copy(texture, nullptr, {c.x - w / 2, c.y - h / 2, w, h}, item.sprite->color, -t.eulerAngles().z,
                     static_cast<SDL_RendererFlip>(flip));
            } else {
                DrawParticles(*item.particles, toPixel, sx);
            }
        }
        // Trails take no part in the sorting and lie over all sprites and particles of this
        // camera.
        for (engine::TrailRenderer* trail : scene.trails)
            if (trail->enabled()) DrawTrail(*trail, toPixel, sx);
    }

    // Draws a ring of dots computed from the clock alone, so no state is kept between frames. Over
    // one duration the ring grows from 0.15 to 0.75 units, while the dots shrink from 0.35 to 0.15
    // units and fade out.
    template <class ToPixel>
    void DrawParticles(const engine::ParticleSystem& p, ToPixel toPixel, float pixelsPerUnit) {
        // At least 0.05 seconds, so a duration of 0 does not end in a division by zero.
        const float duration = std::max(0.05f, p.main().duration);
        const float phase = static_cast<float>(std::fmod(engine::Time::time(), duration) / duration);
        const engine::Vector3 at = p.transform().position();
        SDL_Texture* dot = SpriteTexture({"Effects/Particle", ""});
        for (int k = 0; k < PARTICLE_COUNT; ++k) {
            // Six dots stand 60 degrees apart, and the ring turns by a quarter of a circle during
            // one cycle.
            const float a = (k / PARTICLE_COUNT + phase * 0.25f) * 6.2831853f;
            const float r = 0.15f + 0.6f * phase;
            const SDL_FPoint c = toPixel({at.x + r * std::cos(a), at.y + r * std::sin(a), at.z});
            const float size = (0.35f - 0.2f * phase) * pixelsPerUnit;
            Copy(dot, nullptr, {c.x - size / 2, c.y - size / 2, size, size}, {0.95f, 0.95f, 0.9f, 0.9f * (1 - phase)});
        }
    }

    // Builds a ribbon with one quad for each pair of neighbouring points, narrowing and fading
    // with age, and draws it in a single call.
    template <class ToPixel>
    void DrawTrail(const engine::TrailRenderer& trail, ToPixel toPixel, float pixelsPerUnit) {
        const auto& points = trail.points();
        std::vector<SDL_Vertex> v;
        for (size_t i = 1; i < points.size(); ++i) {
            // Points of different strokes are not joined, so a trail that stopped and started
            // elsewhere leaves a gap.
            if (points[i].stroke != points[i - 1].stroke) continue;
            const SDL_FPoint a = toPixel(points[i - 1].position), b = toPixel(points[i].position);
            const float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
            // Two points on nearly the same pixel give no direction, and dividing by their
            // distance would spoil the normal below.
            if (len < 1e-3f) continue;
            auto life = [&](const engine::TrailRenderer::Point& p) {
                // 1 for a new point, down to 0 at the trail's full time. The lower bound on the
                // time avoids a division by zero.
                return std::clamp(1.0f - p.age / std::max(1e-3f, trail.time), 0.0f, 1.0f);
            };
            const float la = life(points[i - 1]), lb = life(points[i]);
            // Half widths, laid off to both sides of the line. At 108 pixels a unit, a new point
            // gets 0.14 * 108 / 2 = 7.56 pixels each way.
            const float wa = TRAIL_WIDTH * pixelsPerUnit * la / 2, wb = TRAIL_WIDTH * pixelsPerUnit * lb / 2;
            const float nx = -dy / len, ny = dx / len;
            auto vert = [](float x, float y, float alpha) {
                return SDL_Vertex{{x, y}, {255, 255, 255, Channel(alpha * 0.85f)}, {0.5f, 0.5f}};
            };
            const SDL_Vertex a0 = vert(a.x + nx * wa, a.y + ny * wa, la), a1 = vert(a.x - nx * wa, a.y - ny * wa, la);
            const SDL_Vertex b0 = vert(b.x + nx * wb, b.y + ny * wb, lb), b1 = vert(b.x - nx * wb, b.y - ny * wb, lb);
            v.insert(v.end(), {a0, a1, b0, a1, b1, b0});
        }
        Geometry(white, v);
    }

    // ---- the UI ---------------------------------------------------------------------------------
    void DrawCanvases(float W, float H) {
        const float screenW = static_cast<float>(std::max(1, engine::Screen::width()));
        const float screenH = static_cast<float>(std::max(1, engine::Screen::height()));
        const float ux = W / screenW, uy = H / screenH;
        for (const engine::CanvasDrawItem& item : engine::CanvasDrawList::Collect()) {
            if (item.color.a <= 0.0f) continue;
            const engine::Rect& r = item.screenRect;
            // Screen rects are measured from the bottom and the target from the top: on a screen
            // 1080 high, y = 100 with height 50 starts at 930.
            const SDL_FRect dst{r.x * ux, (screenH - r.y - r.height) * uy, r.width * ux, r.height * uy};
            if (dst.w <= 0 || dst.h <= 0) continue;
            // Pixels of this target per unit of the graphic's own rect (its canvas scale and any scaling above it).
            float unit = uy;
            if (const engine::RectTransform* rt = item.graphic ? item.graphic->rectTransform() : nullptr) {
                const engine::Rect own = rt->rect();
                if (own.height > 1e-3f) unit = dst.h / own.height;
            }
            // A masked graphic draws only inside what its masks leave visible.
            if (item.clipRect) {
                const engine::Rect& c = *item.clipRect;
                // Both edges are rounded, rather than one edge and the size, so two masks that
                // touch in screen units also touch in pixels.
                const int x0 = static_cast<int>(std::lround(c.x * ux));
                const int y0 = static_cast<int>(std::lround((screenH - c.y - c.height) * uy));
                const int x1 = static_cast<int>(std::lround((c.x + c.width) * ux));
                const int y1 = static_cast<int>(std::lround((screenH - c.y) * uy));
                // Has to come before PushClip: leaving the loop body after it would skip the
                // matching PopClip.
                if (x1 <= x0 || y1 <= y0) continue;
                PushClip(SDL_Rect{x0, y0, x1 - x0, y1 - y0});
                const SDL_Rect& top = clips.back();
                // Taken from the top of the stack, so Copy cuts to the same area that SDL's clip
                // rect has.
                maskClip = SDL_FRect{static_cast<float>(top.x), static_cast<float>(top.y), static_cast<float>(top.w),
                                     static_cast<float>(top.h)};
            }
            if (item.kind == engine::CanvasDrawItem::Kind::Text) {
                DrawText(item, dst, unit);
            } else if (item.kind == engine::CanvasDrawItem::Kind::Skeleton) {
                // The attachments shown, each a sprite filling the rect, the first slot at the bottom.
                engine::CanvasDrawItem part = item;
                part.kind = engine::CanvasDrawItem::Kind::Image;
                for (const engine::Sprite& attachment : item.attachments) {
                    part.sprite = attachment;
                    DrawImage(part, dst, unit);
                }
            } else {
                DrawImage(item, dst, unit);
            }
            if (item.clipRect) {
                PopClip();
                maskClip.reset();
            }
        }
    }

    void DrawImage(const engine::CanvasDrawItem& item, SDL_FRect dst, float unit) {
        // A graphic without a sprite becomes a rect in its plain colour.
        SDL_Texture* texture = item.sprite ? SpriteTexture(*item.sprite) : white;
        const auto* image = dynamic_cast<const engine::Image*>(item.graphic);
        int tw = 1, th = 1;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        // Shrinks the rect to the sprite's proportions and centres it. A square sprite in a 200 x
        // 100 rect becomes 100 x 100, moved right by 50.
        if (image && image->preserveAspect && item.sprite && tw > 0 && th > 0) {
            const float a = static_cast<float>(tw) / th;
            if (dst.w / dst.h > a) {
                const float w = dst.h * a;
                dst.x += (dst.w - w) / 2;
                dst.w = w;
            } else {
                const float h = dst.w / a;
                dst.y += (dst.h - h) / 2;
                dst.h = h;
            }
        }
        const bool filled = image && image->isFilled();
        const auto method = static_cast<engine::Image::FillMethod>(item.fillMethod);
        const bool sliced = item.imageType == static_cast<int>(engine::Image::Type::Sliced) && item.sprite;
        const int origin = image ? image->fillOrigin : 0;
        if (filled &&
            (method == engine::Image::FillMethod::Horizontal || method == engine::Image::FillMethod::Vertical)) {
            if (item.fillAmount <= 0.0f) return;
            // Clip to the filled part and draw the whole image inside it.
            SDL_FRect part = dst;
            if (method == engine::Image::FillMethod::Horizontal) {
                part.w = dst.w * item.fillAmount;
                if (origin == 1) part.x = dst.x + dst.w - part.w;
            } else {
                part.h = dst.h * item.fillAmount;
                if (origin != 1) part.y = dst.y + dst.h - part.h;  // from the bottom
            }
            if (sliced)
                DrawSliced(texture, tw, th, dst, unit, item.color, &part);
            else
                CopyClipped(texture, nullptr, dst, item.color, part);
            return;
        }
        if (filled) {
            // `image` cannot be null here, because `filled` is true only with an image.
            DrawRadial(texture, dst, item.color, method, origin, image->fillClockwise, item.fillAmount);
            return;
        }
        if (sliced)
            DrawSliced(texture, tw, th, dst, unit, item.color);
        else
            Copy(texture, nullptr, dst, item.color);
    }

    // Nine pieces: the corners keep their size (a third of the sprite each way, in canvas units),
    // the edges and the middle stretch.
    void DrawSliced(SDL_Texture* t, int tw, int th, const SDL_FRect& dst, float unit, engine::Color c,
                    const SDL_FRect* clip = nullptr) {
        const int bx = std::max(1, tw / 3), by = std::max(1, th / 3);
        // The corners take at most half the rect, so they cannot overlap in a small one. With
        // corners of 16 and a unit of 2 they want 32 pixels; in a rect 50 wide they get 25, and
        // the middle column vanishes.
        float dx = std::min(bx * unit, dst.w / 2), dy = std::min(by * unit, dst.h / 2);
        const std::array<int, 4> sxs{0, bx, tw - bx, tw}, sys{0, by, th - by, th};
        // Whole-pixel seams, so neighbouring pieces neither overlap nor leave a gap.
        const std::array<float, 4> dxs{std::round(dst.x), std::round(dst.x + dx), std::round(dst.x + dst.w - dx),
                                       std::round(dst.x + dst.w)};
        const std::array<float, 4> dys{std::round(dst.y), std::round(dst.y + dy), std::round(dst.y + dst.h - dy),
                                       std::round(dst.y + dst.h)};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                // Piece (i, j) lies between neighbouring seams in both the sprite and the target.
                // One without any size is dropped by Copy or CopyClipped.
                const SDL_Rect src{sxs[i], sys[j], sxs[i + 1] - sxs[i], sys[j + 1] - sys[j]};
                const SDL_FRect piece{dxs[i], dys[j], dxs[i + 1] - dxs[i], dys[j + 1] - dys[j]};
                if (clip)
                    CopyClipped(t, &src, piece, c, *clip);
                else
                    Copy(t, &src, piece, c);
            }
    }

    // Draws a round fill as a fan of triangles from a centre to the border of the rect, so the
    // image is uncovered like a clock face. Works in a unit square with y up, and converts to
    // pixels at the end.
    void DrawRadial(SDL_Texture* t, const SDL_FRect& dst, engine::Color c, engine::Image::FillMethod method, int origin,
                    bool clockwise, float amount) {
        if (amount <= 0.0f) return;
        engine::Vector2 centre{0.5f, 0.5f};
        float start = 0.0f, span = 360.0f;  // degrees, counter-clockwise from +x, y up
        // The origin indexes tables of four entries below.
        origin = std::clamp(origin, 0, 3);
        if (method == engine::Image::FillMethod::Radial90) {
            static constexpr std::array<engine::Vector2, 4> CORNERS{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
            // The low end of the quarter that each corner can see. The top left corner, index 1,
            // looks from -90 (down) to 0 (right).
            static constexpr std::array<float, 4> LOW{0, -90, 180, 90};
            centre = CORNERS[origin];
            span = 90.0f;
            // A clockwise fill begins at the high end of the range and runs down, so both
            // directions cover the same area when full.
            start = clockwise ? LOW[origin] + span : LOW[origin];
        } else if (method == engine::Image::FillMethod::Radial180) {
            static constexpr std::array<engine::Vector2, 4> EDGES{{{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}}};
            // The low end of the half circle seen from the middle of each side: the left side,
            // index 1, looks from -90 to 90.
            static constexpr std::array<float, 4> LOW{0, -90, 180, 90};
            centre = EDGES[origin];
            span = 180.0f;
            start = clockwise ? LOW[origin] + span : LOW[origin];
        } else {
            static constexpr std::array<float, 4> FROM{-90, 180, 90, 0};  // bottom, left, top, right
            start = FROM[origin];
        }
        const float dir = clockwise ? -1.0f : 1.0f;
        const float sweep = span * std::min(amount, 1.0f);
        std::vector<float> steps;
        // Steps of at most about 4 degrees: a sweep of 90 gives n = 22 + 1 = 23 steps of 3.9
        // degrees each.
        const int n = std::max(2, static_cast<int>(sweep / 4.0f) + 1);
        for (int k = 0; k <= n; ++k) steps.push_back(sweep * k / n);
        std::vector<SDL_Vertex> v;
        auto vertex = [&](engine::Vector2 u) {
            // y is flipped in the position and in the texture coordinate alike, so the image stays
            // upright.
            return SDL_Vertex{{dst.x + u.x * dst.w, dst.y + (1.0f - u.y) * dst.h}, ToSdl(c), {u.x, 1.0f - u.y}};
        };
        for (size_t k = 1; k < steps.size(); ++k) {
            const engine::Vector2 a = RayToSquare(centre, start + dir * steps[k - 1]);
            const engine::Vector2 b = RayToSquare(centre, start + dir * steps[k]);
            // A step that passes a corner gets the corner in between.
            if (a.x != b.x && a.y != b.y && (a.x == 0 || a.x == 1 || b.x == 0 || b.x == 1)) {
                // The corner takes the fixed coordinate of each side. From a = (1, 0.97) to b =
                // (0.98, 1) it is (1, 1); without it the fan would cut the corner off.
                engine::Vector2 corner = (a.x == 0 || a.x == 1) ? engine::Vector2{a.x, b.y} : engine::Vector2{b.x, a.y};
                v.insert(v.end(),
                         {vertex(centre), vertex(a), vertex(corner), vertex(centre), vertex(corner), vertex(b)});
            } else {
                v.insert(v.end(), {vertex(centre), vertex(a), vertex(b)});
            }
        }
        Geometry(t, v);
    }

    // Nested clip rects. Each entry is already cut to the one below it, so the last one alone
    // describes the visible area.
    std::vector<SDL_Rect> clips;
    // The rect that the masks of the UI graphic being drawn leave visible, in target pixels.
    std::optional<SDL_FRect> maskClip;
    void PushClip(SDL_Rect r) {
        if (!clips.empty()) SDL_IntersectRect(&clips.back(), &r, &r);
        clips.push_back(r);
        SDL_RenderSetClipRect(renderer, &clips.back());
    }
    // Belongs to exactly one earlier PushClip and restores the rect that was in force before it;
    // the stack must not be empty.
    void PopClip() {
        clips.pop_back();
        SDL_RenderSetClipRect(renderer, clips.empty() ? nullptr : &clips.back());
    }

    // A character placed in a line of text. `sprite` points into the runs held by DrawText, so
    // those must outlive the lines.
    struct LaidGlyph {
        char32_t cp;
        engine::Color color;
        bool bold;
        const std::string* sprite = nullptr;  // an inline sprite: a square of the font's size
    };

    // An inline sprite of a text: "<atlas>_<name>" lies in the atlas's folder, as the text sprites
    // are named; else the name is a path under Sprites/.
    SDL_Texture* InlineSprite(const std::string& name) {
        // "icons_coin" is looked up in the atlas "icons" under its full name; the prefix is not
        // cut off.
        const size_t cut = name.find('_');
        return SpriteTexture(cut == std::string::npos ? engine::Sprite{name, ""}
                                                      : engine::Sprite{name, name.substr(0, cut)});
    }

    int Advance(const LaidGlyph& g, int pixels) { return g.sprite ? pixels : GlyphOf(g.cp, pixels, g.bold).advance; }

    void DrawText(const engine::CanvasDrawItem& item, const SDL_FRect& dst, float unit) {
        // The font size in pixels of this target: size 24 at 1.5 pixels a unit gives 36. Capped so
        // that a huge scale does not open a huge font.
        const int pixels = std::clamp(static_cast<int>(std::lround(item.fontSize * unit)), 1, MAX_FONT_PIXELS);
        // The regular font sets the line height for the whole text, bold parts included. Without
        // it nothing is drawn.
        TTF_Font* font = Font(pixels, false);
        if (!font || item.text.empty()) return;
        // Lines of glyphs, wrapped at spaces to the rect's width.
        std::vector<std::vector<LaidGlyph>> lines(1);
        std::vector<int> widths(1, 0);
        size_t lastSpace = std::string::npos;  // in the current line
        const std::vector<TextRun> runs = ParseRichText(item.text, item.color);
        for (const TextRun& run : runs) {
            if (!run.sprite.empty()) {
                // A sprite is as wide as the font size. It does not start a new line by itself;
                // the wrap is checked at the next character.
                lines.back().push_back({U'\uFFFC', run.color, run.bold, &run.sprite});
                widths.back() += pixels;
                continue;
            }
            size_t i = 0;
            while (i < run.text.size()) {
                const char32_t cp = NextCodepoint(run.text, i);
                if (cp == U'\n') {
                    lines.emplace_back();
                    widths.push_back(0);
                    lastSpace = std::string::npos;
                    continue;
                }
                // Dropped, so the pair "\r\n" breaks the line once.
                if (cp == U'\r') continue;
                const int advance = GlyphOf(cp, pixels, run.bold).advance;
                auto& line = lines.back();
                if (cp == U' ') lastSpace = line.size();
                line.push_back({cp, run.color, run.bold, nullptr});
                widths.back() += advance;
                // A space never causes a wrap, so spaces may hang over the edge. A word wider than
                // the rect has no space to break at and runs on, to be cut by the clip rect.
                if (widths.back() > dst.w && cp != U' ' && lastSpace != std::string::npos) {
                    // Move the word after the last space to a new line.
                    std::vector<LaidGlyph> word(line.begin() + static_cast<long>(lastSpace) + 1, line.end());
                    // Removes the word and the space before it. With 10 pixels a character and a
                    // rect of 45, "aa bb" reaches 50 at the last b and becomes "aa" and "bb", each
                    // 20 wide.
                    line.resize(lastSpace);
                    widths.back() = Measure(line, pixels);
                    // May move the lines in memory, so the reference `line` must not be used after
                    // this.
                    lines.push_back(std::move(word));
                    widths.push_back(Measure(lines.back(), pixels));
                    lastSpace = std::string::npos;
                }
            }
        }
        const int lineSkip = TTF_FontLineSkip(font);
        const float blockH = static_cast<float>(lineSkip * static_cast<int>(lines.size()));
        // The alignment counts the nine positions row by row: 0 is top left, 4 is the centre and 5
        // is the middle row at the right.
        const int column = item.alignment % 3, row = item.alignment / 3;
        float y = dst.y;
        if (row == 1) y = dst.y + (dst.h - blockH) / 2;
        if (row == 2) y = dst.y + dst.h - blockH;
        const SDL_Rect clip{static_cast<int>(std::floor(dst.x)), static_cast<int>(std::floor(dst.y)),
                            static_cast<int>(std::ceil(dst.w)), static_cast<int>(std::ceil(dst.h))};
        // Cuts overlong text to its rect. Inside a mask the two areas are intersected, so the text
        // cannot show outside the mask either.
        PushClip(clip);
        for (size_t l = 0; l < lines.size(); ++l, y += static_cast<float>(lineSkip)) {
            float x = dst.x;
            if (column == 1) x = dst.x + (dst.w - static_cast<float>(widths[l])) / 2;
            if (column == 2) x = dst.x + dst.w - static_cast<float>(widths[l]);
            // Whole-pixel starts and integer advances keep the glyphs on the pixel grid, so they
            // are copied without being blurred.
            x = std::round(x);
            for (const LaidGlyph& g : lines[l]) {
                if (g.sprite) {
                    const float size = static_cast<float>(pixels);
                    // A sprite keeps its own colours and takes just the alpha of the run, so it
                    // fades together with the text. It is centred in the height of the line.
                    Copy(InlineSprite(*g.sprite), nullptr,
                         {x, std::round(y + (static_cast<float>(lineSkip) - size) / 2), size, size},
                         {1.0f, 1.0f, 1.0f, g.color.a});
                    x += size;
                    continue;
                }
                const Glyph& glyph = GlyphOf(g.cp, pixels, g.bold);
                if (glyph.texture)
                    Copy(glyph.texture, nullptr,
                         {x, std::round(y), static_cast<float>(glyph.width), static_cast<float>(glyph.height)},
                         g.color);
                x += static_cast<float>(glyph.advance);
            }
        }
        PopClip();
    }

    int Measure(const std::vector<LaidGlyph>& line, int pixels) {
        int w = 0;
        for (const LaidGlyph& g : line) w += Advance(g, pixels);
        return w;
    }

    // Removes any clip rect, so that drawing starts on the whole target. The colour is written
    // with its alpha and not blended, which allows a transparent background.
    void ClearTo(engine::Color c) {
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
        SDL_RenderClear(renderer);
    }
};

// The state must arrive with its SDL renderer made, as both factory methods below ensure;
// MakeBasics uses it at once.
Renderer::Renderer(std::unique_ptr<State> state) : state_(std::move(state)) { state_->MakeBasics(); }
Renderer::~Renderer() = default;

// Makes a software renderer that draws into a surface in memory, with sides of at least one pixel.
// Throws runtime_error on failure; the State then frees what was already made.
std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
    auto state = std::make_unique<State>();
    state->surface =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (state->surface) state->renderer = SDL_CreateSoftwareRenderer(state->surface);
    if (!state->renderer)
        throw std::runtime_error(
            fmt::format("an off-screen target of {}x{} could not be made: {}", width, height, SDL_GetError()));
    return std::unique_ptr<Renderer>(new Renderer(std::move(state)));
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(void* sdlWindow) {
    auto state = std::make_unique<State>();
    state->window = static_cast<SDL_Window*>(sdlWindow);
    // Hardware drawing in step with the display comes first; the software renderer is the
    // fallback, and just when both fail is an error thrown.
    state->renderer = SDL_CreateRenderer(state->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!state->renderer) state->renderer = SDL_CreateRenderer(state->window, -1, SDL_RENDERER_SOFTWARE);
    if (!state->renderer) throw std::runtime_error(fmt::format("the window has no renderer: {}", SDL_GetError()));
    return std::unique_ptr<Renderer>(new Renderer(std::move(state)));
}

int Renderer::width() const { return state_->Width(); }
int Renderer::height() const { return state_->Height(); }

// Does nothing for a window, whose size is asked of SDL each time it is needed.
void Renderer::Resize(int width, int height) {
    if (!state_->surface) return;
    // Textures belong to their renderer: an off-screen target of a new size starts afresh.
    auto fresh = CreateOffscreen(width, height);
    fresh->clearColor = clearColor;
    // The old state leaves with `fresh`, and so do its caches and its list of missing sprites. If
    // CreateOffscreen throws, this line is not reached and the old target stays usable.
    std::swap(state_, fresh->state_);
}

void Renderer::Clear(engine::Color color) { state_->ClearTo(color); }

void Renderer::RenderFrame() {
    state_->draws = 0;
    state_->ClearTo(clearColor);
    engine::Engine* eng = engine::Engine::current();
    // Without a running engine the result is a frame in the clear colour.
    if (!eng) return;
    const float W = static_cast<float>(width()), H = static_cast<float>(height());
    const State::SceneParts scene = state_->Gather(*eng);
    // Cameras that a canvas renders with are left out of the world pass; otherwise the scene would
    // be drawn again through them.
    std::set<const engine::Camera*> uiCameras;
    for (engine::Canvas* canvas : scene.canvases)
        if (const engine::Camera* c = canvas->renderCamera()) uiCameras.insert(c);
    for (engine::Camera* camera : scene.cameras)
        if (camera->enabled() && !uiCameras.count(camera)) state_->DrawWorld(*camera, scene, W, H);
    state_->DrawCanvases(W, H);
}

// Draws the world through the given camera, even a disabled one, and leaves out the UI.
void Renderer::RenderCamera(const engine::Camera& camera) {
    state_->draws = 0;
    state_->ClearTo(clearColor);
    if (const engine::Engine* eng = engine::Engine::current())
        state_->DrawWorld(camera, state_->Gather(*eng), static_cast<float>(width()), static_cast<float>(height()));
}

// Adds the UI to what the target already shows: it neither clears nor resets the draw count.
void Renderer::RenderCanvases() { state_->DrawCanvases(static_cast<float>(width()), static_cast<float>(height())); }

// Shows the finished frame in the window; an off-screen target has nothing to show and is read
// back instead.
void Renderer::Present() {
    if (state_->window) SDL_RenderPresent(state_->renderer);
}

Pixels Renderer::ReadPixels() const {
    Pixels out;
    out.width = width();
    out.height = height();
    // Filled with zeros first, so a failed read leaves a black picture of the right size along
    // with the logged error.
    out.rgb.assign(static_cast<size_t>(out.width) * out.height * 3, 0);
    SDL_RenderSetClipRect(state_->renderer, nullptr);
    if (SDL_RenderReadPixels(state_->renderer, nullptr, SDL_PIXELFORMAT_RGB24, out.rgb.data(), out.width * 3) != 0)
        engine::Log::Error(fmt::format("[Renderer] the frame could not be read back: {}", SDL_GetError()));
    return out;
}

// Like ReadPixels but with alpha: four bytes a pixel in the order R, G, B, A, top row first.
std::vector<std::uint8_t> Renderer::ReadRgba() const {
    std::vector<std::uint8_t> out(static_cast<size_t>(width()) * height() * 4, 0);
    SDL_RenderSetClipRect(state_->renderer, nullptr);
    if (SDL_RenderReadPixels(state_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), width() * 4) != 0)
        engine::Log::Error(fmt::format("[Renderer] the frame could not be read back: {}", SDL_GetError()));
    return out;
}

int Renderer::drawCount() const { return state_->draws; }

// Names in sorted order, each one once, written as "atlas#name" where there is an atlas. Resize
// starts the list again.
std::vector<std::string> Renderer::missingSprites() const { return {state_->missing.begin(), state_->missing.end()}; }

// Fills `rgba` with the camera's view, bottom row first, on a transparent background. Returns
// false, leaving `rgba` as it was, for a size that is not positive or when the target cannot be
// made.
bool RenderCameraPicture(const engine::Camera& camera, int width, int height, std::vector<std::uint8_t>& rgba) {
    // Kept to the end of the process, which reclaims it (SDL may be shut down before statics go).
    static Renderer* target = nullptr;
    if (width <= 0 || height <= 0) return false;
    try {
        if (!target) {
            target = Renderer::CreateOffscreen(width, height).release();
            target->clearColor = {0.0f, 0.0f, 0.0f, 0.0f};
        } else if (target->width() != width || target->height() != height) {
            target->Resize(width, height);
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[Renderer] ") + e.what());
        return false;
    }
    target->RenderCamera(camera);
    const std::vector<std::uint8_t> topDown = target->ReadRgba();
    const size_t row = static_cast<size_t>(width) * 4;
    rgba.resize(row * static_cast<size_t>(height));
    // Turns the picture upside down, since ReadRgba delivers the top row first: with height 4,
    // output row 0 comes from row 3.
    for (int y = 0; y < height; ++y)
        std::copy_n(topDown.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(height - 1 - y)), row,
                    rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
    return true;
}

}  // namespace render
