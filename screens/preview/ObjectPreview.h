#pragma once
// Shows a configured object by its config id: its sprite when the configuration names one, else a
// picture of its template from the preview cache, fitted into the element with its aspect kept.
#include <memory>
#include <string>

#include "platform/engine/Graphics.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneObject.h"
#include "screens/preview/PrefabPreviewCache.h"

class ObjectPreview : public engine::Behaviour {
public:
    static constexpr const char* IMAGE_NAME = "_Image";
    static constexpr const char* RAW_IMAGE_NAME = "_RawImage";

    // Set in the template, or through ObjectID.
    std::string objectId;
    engine::ObjectRef<engine::Image> image;
    engine::ObjectRef<engine::RawImage> rawImage;
    engine::RectTransform* rectTransform = nullptr;
    PrefabPreviewCache::TextureHandle* currentTextureHandle = nullptr;
    bool isInitialized = false;

    const std::string& ObjectID() const { return objectId; }
    // The same non-empty id again does nothing; an inactive element updates when it is enabled.
    void ObjectID(const std::string& id);
    // The picture shown, else the sprite's texture (none in the stand-in), else none.
    std::shared_ptr<engine::Texture2D> Texture() const;

    // An editor command: it has no effect in the game.
    void ToggleSubSceneObjects() {}

protected:
    void Awake() override { Setup(); }
    void OnEnable() override { UpdatePreview(); }
    void OnDisable() override { Clear(); }

private:
    void Setup();
    void UpdatePreview();
    void Clear();
    void RequestPicture(const std::string& path);
    void ShowPicture(const std::shared_ptr<engine::Texture2D>& picture);
};
