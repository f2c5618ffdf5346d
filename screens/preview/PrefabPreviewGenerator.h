#pragma once
// Renders a template into a picture: an instance far from the game world, framed by the bounding
// box of its visible parts, drawn once through a hidden orthographic camera at the box's aspect
// fitted into the requested size. The drawing itself goes through one seam, the renderer function,
// which the window build's renderer sets (an off-screen target of a camera into an RGBA image);
// without one the picture is left transparent.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"

class PrefabPreviewGenerator {
public:
    // Where templates are placed for rendering.
    static constexpr engine::Vector2 WorldPosition{5000.0f, 5000.0f};
    static constexpr const char* CAMERA_NAME = "_PrefabPreviewGeneratorCamera";
    // A sprite renderer counts as a square of one world unit at its position, scaled with it.
    static constexpr float SPRITE_SIZE = 1.0f;

    // What the renderer draws: the instance, seen by `camera` (orthographic, placed over the box,
    // its size the box's half height), into `rgba` of width x height pixels (rows from the bottom).
    // False when nothing could be drawn.
    using RenderFunction = std::function<bool(engine::SceneObject& instance, const engine::Camera& camera, int width,
                                              int height, std::vector<unsigned char>& rgba)>;
    static void SetRenderer(RenderFunction renderer);
    static const RenderFunction& Renderer();

    engine::ObjectRef<engine::Camera> renderCamera;

    // Makes the hidden camera object (once per generator).
    void SetupCamera();
    // Renders `prefab` at most into width x height (aspect kept), into `picture` (made or resized
    // to the render size). False, with a warning, for a zero size or an empty bounding box.
    bool RenderPreview(const engine::Template& prefab, int width, int height,
                       std::shared_ptr<engine::Texture2D>& picture);

    // The bounding box of the visible parts of an instance, started at the placing point.
    static engine::Bounds VisibleBounds(engine::SceneObject& instance);
};
