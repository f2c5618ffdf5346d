/*
 * Turns a template into a picture within one call. RenderPreview instantiates it, measures the
 * copy with VisibleBounds, aims the hidden camera at that box, lets the renderer fill a pixel
 * buffer and destroys the copy again. The camera belongs to one generator and is kept between
 * calls, while the renderer is shared by all generators, so it has to be set before the first
 * preview that should show something.
 */
#include "screens/preview/PrefabPreviewGenerator.h"

#include <cmath>

#include "platform/engine/Animation.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Log.h"

namespace {

// The function-local static is built on first use, so a renderer can be set at any point of
// start-up. It begins empty.
PrefabPreviewGenerator::RenderFunction& TheRenderer() {
    static PrefabPreviewGenerator::RenderFunction renderer;
    return renderer;
}

}  // namespace

// Passing nullptr removes the renderer, and RenderPreview then skips the drawing step.
void PrefabPreviewGenerator::SetRenderer(RenderFunction renderer) { TheRenderer() = std::move(renderer); }

const PrefabPreviewGenerator::RenderFunction& PrefabPreviewGenerator::Renderer() { return TheRenderer(); }

void PrefabPreviewGenerator::SetupCamera() {
    if (renderCamera) return;
    engine::SceneObject* object = engine::SceneObject::Create(CAMERA_NAME);
    object->transform().position({WorldPosition.x, WorldPosition.y, 0.0f});
    object->DontDestroyOnLoad();
    engine::Camera* camera = object->AddBehaviour<engine::Camera>();
    // It renders only when asked.
    camera->enabled(false);
    renderCamera = camera;
}

engine::Bounds PrefabPreviewGenerator::VisibleBounds(engine::SceneObject& instance) {
    // With no enabled sprite the box keeps its zero size, which RenderPreview refuses. The placing
    // point always stays inside: a unit sprite 3 to the right of it gives a width of 3.5, not 1.
    engine::Bounds box({WorldPosition.x, WorldPosition.y, 0.0f}, {0.0f, 0.0f, 0.0f});
    for (engine::SpriteRenderer* sprite : instance.GetBehavioursInChildren<engine::SpriteRenderer>(false)) {
        if (!sprite->enabled()) continue;
        const engine::Vector3 centre = sprite->transform().position();
        const engine::Vector3 scale = sprite->transform().lossyScale();
        // Only position and scale count, not rotation: scale (2, 1) gives half extents (1, 0.5).
        const engine::Vector3 half{std::fabs(scale.x) * SPRITE_SIZE * 0.5f, std::fabs(scale.y) * SPRITE_SIZE * 0.5f,
                                   0.0f};
        box.Encapsulate(centre - half);
        box.Encapsulate(centre + half);
    }
    return box;
}

bool PrefabPreviewGenerator::RenderPreview(const engine::Template& prefab, int width, int height,
                                           std::shared_ptr<engine::Texture2D>& picture) {
    if (width <= 0 || height <= 0) {
        engine::Log::Warning("PrefabPreviewGenerator: no preview of " + prefab.path() + " at a zero size");
        return false;
    }
    SetupCamera();
    engine::SceneObject* instance = prefab.Instantiate();
    // Must come before VisibleBounds, whose box starts at this point and would otherwise stretch
    // from here to wherever the template puts itself.
    instance->transform().position({WorldPosition.x, WorldPosition.y, 0.0f});
    instance->transform().localEulerAngles({0.0f, 0.0f, 0.0f});
    instance->SetActive(true);
    // Switches off the whole object of each effect, before the box is measured and the picture
    // drawn.
    for (engine::ParticleSystem* effect : instance->GetBehavioursInChildren<engine::ParticleSystem>(false))
        effect->sceneObject().SetActive(false);

    const engine::Bounds box = VisibleBounds(*instance);
    const engine::Vector3 size = box.size();
    bool rendered = false;
    // Written as negations so that NaN is refused too. A zero height would also break the division
    // below.
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) {
        engine::Log::Warning("PrefabPreviewGenerator: " + prefab.path() + " has nothing visible to preview");
    } else {
        const float a = size.x / size.y;
        // True when the width is the tighter limit. A 2 x 1 box has a = 2: a 100 x 100 request
        // gives 100 < 200, so 100 x 50; a 200 x 50 request gives 200 < 100, false, so again 100 x
        // 50.
        const bool wide = static_cast<float>(width) < a * static_cast<float>(height);
        const int w = static_cast<int>(wide ? static_cast<float>(width) : a * static_cast<float>(height));
        const int h = static_cast<int>(wide ? static_cast<float>(width) / a : static_cast<float>(height));
        // Truncation can reach zero for a very long box: 200 x 1 in a 100 x 100 request gives a
        // height of 0.5, cut to 0.
        if (w <= 0 || h <= 0) {
            engine::Log::Warning("PrefabPreviewGenerator: no preview of " + prefab.path() + " at a zero size");
        } else {
            engine::Camera& camera = *renderCamera.get();
            camera.transform().position({box.center.x, box.center.y, box.center.z - 10.0f});
            camera.orthographicSize = size.y / 2.0f;
            if (!picture) picture = std::make_shared<engine::Texture2D>(prefab.path(), w, h);
            // An existing texture object is refilled rather than replaced, so whoever shares the
            // pointer sees the new pixels.
            if (picture->width != w || picture->height != h) picture->Reinitialize(w, h);
            picture->wrapMode = engine::Texture2D::WrapMode::Clamp;
            std::vector<unsigned char> target(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u, 0);
            if (const RenderFunction& renderer = Renderer()) renderer(*instance, camera, w, h, target);
            // The buffer moves in only after the renderer has returned, so the old pixels stay
            // until then.
            picture->pixels = std::move(target);
            rendered = true;
        }
    }
    // Reached on the refused paths as well; the early return above comes before the copy exists.
    engine::Destroy(instance);
    return rendered;
}
