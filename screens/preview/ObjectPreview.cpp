/*
 * Fills a UI element with either a sprite or a rendered template picture, using two child objects
 * that Setup creates once. Enabling the element or changing its id runs UpdatePreview, which first
 * gives back any held cache handle and then picks the source from the configuration. A sprite is
 * shown at once; a template picture is requested from the shared cache and arrives through
 * ShowPicture, perhaps frames later. Disabling the element returns the handle, so the cache can
 * count its users.
 */
#include "screens/preview/ObjectPreview.h"

#include "core/config/ConfigManager.h"
#include "core/gameutils/SpriteLoader.h"
#include "ecs/gen/ConfigApi.gen.h"

namespace {

engine::SceneObject* Child(engine::SceneObject& parent, const char* name) {
    engine::SceneObject* child = engine::SceneObject::Create(name, &parent);
    child->transform().localPosition({0.0f, 0.0f, 0.0f});
    child->transform().localScale({1.0f, 1.0f, 1.0f});
    child->transform().localEulerAngles({0.0f, 0.0f, 0.0f});
    child->SetActive(false);
    return child;
}

}  // namespace

void ObjectPreview::Setup() {
    // Both Awake and UpdatePreview call this; the flag keeps a second call from adding another
    // pair of children.
    if (isInitialized) return;
    isInitialized = true;
    rectTransform = &engine::RectTransform::Ensure(sceneObject());

    engine::SceneObject* imageObject = Child(sceneObject(), IMAGE_NAME);
    engine::RectTransform& imageRect = engine::RectTransform::Ensure(*imageObject);
    // Anchors at opposite corners with a zero size delta make the sprite follow the element's
    // size.
    imageRect.anchorMin({0.0f, 0.0f});
    imageRect.anchorMax({1.0f, 1.0f});
    imageRect.sizeDelta({0.0f, 0.0f});
    imageRect.anchoredPosition({0.0f, 0.0f});
    engine::Image* sprite = imageObject->AddBehaviour<engine::Image>();
    sprite->raycastTarget = false;
    sprite->preserveAspect = true;
    image = sprite;

    engine::SceneObject* rawObject = Child(sceneObject(), RAW_IMAGE_NAME);
    engine::RectTransform::Ensure(*rawObject);
    engine::RawImage* picture = rawObject->AddBehaviour<engine::RawImage>();
    picture->raycastTarget = false;
    rawImage = picture;
}

void ObjectPreview::ObjectID(const std::string& id) {
    // An empty id is let through even when unchanged, so on an active element it still returns the
    // held handle.
    if (!id.empty() && id == objectId) return;
    objectId = id;
    if (sceneObject().activeInHierarchy()) UpdatePreview();
}

std::shared_ptr<engine::Texture2D> ObjectPreview::Texture() const {
    if (const engine::RawImage* picture = rawImage.get(); picture && picture->sceneObject().activeInHierarchy())
        return picture->texture;
    return nullptr;
}

void ObjectPreview::Clear() {
    if (currentTextureHandle == nullptr) return;
    // During tear-down the cache may be gone already; asking for Instance() here would create a
    // new one.
    if (PrefabPreviewCache::HasInstance()) PrefabPreviewCache::Instance().ReturnHandle(currentTextureHandle);
    if (engine::RawImage* picture = rawImage.get()) picture->texture.reset();
    // The pool may lend the returned handle to another element, so the pointer must not be kept.
    currentTextureHandle = nullptr;
}

void ObjectPreview::UpdatePreview() {
    Setup();
    Clear();
    if (objectId.empty()) return;
    const ConfigEntity* config = ConfigManager::GetConfig(objectId);
    if (config == nullptr) return;
    if (config->hasInfo() && !config->info().image.empty()) {
        if (engine::Image* sprite = image.get()) {
            const engine::Sprite* found = SpriteLoader::GetSprite(config->info().image);
            // A sprite name that is not found clears the sprite, so the one of the previous id
            // does not stay.
            sprite->sprite = found ? std::optional<engine::Sprite>(*found) : std::nullopt;
            sprite->sceneObject().SetActive(true);
        }
        if (engine::RawImage* picture = rawImage.get()) picture->sceneObject().SetActive(false);
        return;
    }
    if (config->hasPrefab() && !config->prefab().path.empty()) {
        // Hidden before the request, because the cache may call ShowPicture inside GetPreview and
        // that turns the picture on again.
        if (engine::RawImage* picture = rawImage.get()) picture->sceneObject().SetActive(false);
        RequestPicture(config->prefab().path);
        if (engine::Image* sprite = image.get()) sprite->sceneObject().SetActive(false);
    }
}

void ObjectPreview::RequestPicture(const std::string& path) {
    const engine::Rect area = rectTransform->rect();
    // Fractions are cut off: an area 128.7 wide asks for 128 pixels.
    PrefabPreviewDefinition definition{path, {static_cast<int>(area.width), static_cast<int>(area.height)}};
    // The callback can fire after this element is destroyed; the reference then yields null and
    // the picture is ignored.
    engine::ObjectRef<ObjectPreview> self(this);
    currentTextureHandle = PrefabPreviewCache::Instance().GetPreview(
        definition, [self](const std::shared_ptr<engine::Texture2D>& picture) {
            if (ObjectPreview* preview = self.get()) preview->ShowPicture(picture);
        });
}

void ObjectPreview::ShowPicture(const std::shared_ptr<engine::Texture2D>& picture) {
    engine::RawImage* raw = rawImage.get();
    if (raw == nullptr || picture == nullptr || picture->height <= 0) return;
    raw->texture = picture;
    raw->sceneObject().SetActive(true);
    engine::RectTransform& rect = engine::RectTransform::Ensure(raw->sceneObject());
    rect.anchoredPosition({0.0f, 0.0f});
    const engine::Rect area = rectTransform->rect();
    const float a = static_cast<float>(picture->width) / static_cast<float>(picture->height);
    // Compares the area's width with the width the picture would need at full height. A 200x100
    // picture (a = 2) in a 100x200 area needs 400, so width limits it and it becomes 100x50; a
    // square picture in a 200x100 area becomes 100x100.
    if (area.width < a * area.height)
        rect.sizeDelta({area.width, area.width / a});
    else
        rect.sizeDelta({a * area.height, area.height});
}
