#pragma once
// One flight of a flying object: what flies (the template at `assetPath`), from where to where on
// the module's canvas, and how it went. The creator and the module share the record; game flyers
// extend it with their own fields.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

struct FlyingObjectData {
    virtual ~FlyingObjectData() = default;

    std::string assetPath;
    engine::Vector2 StartCanvasPosition{};
    engine::Vector2 EndCanvasPosition{};
    engine::Vector3 startViewportPosition{};
    engine::Vector3 endViewportPosition{};
    std::string startId;
    std::string targetId;
    bool isReached = false;
    bool isDestroyed = false;
    // The pooled instance while the flight runs.
    engine::ObjectRef<engine::SceneObject> sceneObject;
    std::function<void()> onReached;
    std::string layer = "Default";
    float xPercent = 0.0f;
    bool isXPercentReached = false;
    std::function<void()> onXPercentReached;

    // The module's mark of the flight now running (0: none), so that a cancelled flight's routine
    // never ends the flight a second time.
    uint64_t flight_ = 0;
};

struct TextFlyingObjectData : FlyingObjectData {
    TextFlyingObjectData() { assetPath = "Prefabs/UI/FlyingObjects/DefaultFlyingText"; }
    std::string text;
};

struct FlyingObjectEventArgs {
    std::shared_ptr<FlyingObjectData> data;
};
