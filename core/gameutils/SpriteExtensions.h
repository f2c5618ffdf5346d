#pragma once
// Operations on world sprite renderers.
#include "platform/engine/Graphics.h"

class SpriteExtensions {
public:
    // Sets the alpha of the renderer's colour, keeping red, green and blue.
    static void SetAlpha(engine::SpriteRenderer& spriteRenderer, float alpha) { spriteRenderer.color.a = alpha; }
};
