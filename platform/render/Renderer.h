#pragma once
// The renderer: draws one frame of the current engine's scene through SDL2's renderer, into a
// window or into an off-screen target (the same drawing code serves both).
//
// A frame is: clear; the world as each enabled world camera sees it (orthographic; sprite
// renderers by sorting layer, then sorting order, then farther first, then creation order; trails
// as fading strokes; particle systems as a few simple particles); then the UI canvases of
// CanvasDrawList in draw order (images with their colour and canvas-group alpha, sliced and
// filled images, texts with alignment, size and rich-text colour tags; skeleton graphics as the
// sprites of their attachments). A camera that a canvas
// draws with is a UI camera: it draws its canvases, not the world.
//
// Sprites are PNG files under resources/Sprites/ ("Sprites/<atlas>/<name>.png", else
// "Sprites/<name>.png"), 64 pixels to a world unit, loaded once and cached; a missing one draws a
// magenta-and-black placeholder and logs one warning naming it. Texts use the DejaVu fonts.
// The engine's screen is the size the UI's rects are laid out for; a target of another size draws
// the frame scaled to it. Main thread only. The header needs no SDL headers.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Color.h"

namespace engine {
class Camera;
}

namespace render {

// Pixels read back from a target: RGB rows, top row first.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    engine::Color32 At(int x, int y) const;  // x from the left, y from the top; black outside
    // Encodes as PNG; false (with an error logged) when the file cannot be written.
    bool SavePng(const std::filesystem::path& path) const;
};

class Renderer {
public:
    // World pixels per world unit of a sprite's image.
    static constexpr float PIXELS_PER_UNIT = 64.0f;

    // An off-screen target of that size; needs no display. Throws std::runtime_error when SDL
    // cannot make one.
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height);
    // Draws into an SDL window (an SDL_Window*, passed untyped so callers need no SDL headers).
    static std::unique_ptr<Renderer> CreateForWindow(void* sdlWindow);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    int width() const;
    int height() const;
    // An off-screen target takes a new size (its content is cleared); a window's follows the window.
    void Resize(int width, int height);

    // One whole frame: clear, every world camera, the UI canvases.
    void RenderFrame();
    // Clears and draws the world as one camera sees it, scaled to the whole target (previews and
    // per-camera screenshots).
    void RenderCamera(const engine::Camera& camera);
    // Draws the UI canvases over what is there.
    void RenderCanvases();
    void Clear(engine::Color color);
    // Shows the frame (window targets; nothing off-screen).
    void Present();

    Pixels ReadPixels() const;
    // The target's RGBA bytes, top row first; the alpha is what the clear colour's alpha and the
    // drawing left (an off-screen target cleared transparent keeps its background transparent).
    std::vector<std::uint8_t> ReadRgba() const;

    // The colour a frame starts from (its alpha too, on an off-screen target).
    engine::Color clearColor{0.12f, 0.14f, 0.2f, 1.0f};
    // Texture copies of the last frame (sprites, glyphs, UI pieces), for benchmarks and checks.
    int drawCount() const;
    // Sprite names that drew the placeholder so far.
    std::vector<std::string> missingSprites() const;

    struct State;

private:
    explicit Renderer(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

// Draws the world as `camera` sees it into a transparent off-screen picture of width x height, as
// RGBA rows from the bottom (the row order of the engine's textures). One target is kept for these
// pictures between calls. False, with the reason logged, when no target can be made.
bool RenderCameraPicture(const engine::Camera& camera, int width, int height, std::vector<std::uint8_t>& rgba);

// Splits a text with colour tags ("<color=#RRGGBB>", "<color=#RRGGBBAA>", "<color=red>" and the
// other basic names, nested, closed by "</color>") and bold tags ("<b>", "</b>") into runs; the
// size and italic tags are dropped. A sprite tag ("<sprite name=\"Currencies_Gold\">", the name
// quoted or not) is a run of its own with no text: the sprite drawn inline, a square the size of the
// font. A tag that is not understood stays as text.
struct TextRun {
    std::string text;
    engine::Color color;  // the text's own colour unless a tag set one
    bool bold = false;
    std::string sprite;  // an inline sprite's name (the run has no text)
};
std::vector<TextRun> ParseRichText(const std::string& text, engine::Color baseColor);

}  // namespace render
