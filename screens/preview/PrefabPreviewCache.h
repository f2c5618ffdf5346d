#pragma once
// The process-wide cache of template pictures, keyed by template path and shared by every element
// that shows the same template: a template is rendered once, again only when a larger size is
// asked (the covering rule), one render at a time at the end of a frame, and a picture nobody
// shows any more is freed after 10 seconds of unscaled time.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/pools/ObjectPool.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "screens/preview/PrefabPreviewGenerator.h"

// A render request: the template's resource path and the size in pixels.
struct PrefabPreviewDefinition {
    std::string prefabPath;
    struct Size {
        int x = 0;
        int y = 0;
        bool operator==(const Size&) const = default;
    } size;
    bool operator==(const PrefabPreviewDefinition&) const = default;
};

class PrefabPreviewCache : public engine::Behaviour {
public:
    static constexpr float SECONDS_TO_DESTROY = 10.0f;
    static constexpr int MAX_HANDLE_ID = 2147483647;
    static constexpr const char* OBJECT_NAME = "_PrefabPreviewCache";

    using TextureCallback = std::function<void(const std::shared_ptr<engine::Texture2D>&)>;

    class TextureHandle {
    public:
        int id = -1;
        std::optional<PrefabPreviewDefinition> definition;
        TextureCallback onTextureUpdate;
        void Reset() {
            id = -1;
            definition.reset();
            onTextureUpdate = nullptr;
        }
    };

    class CacheData {
    public:
        std::vector<TextureHandle*> handles;
        PrefabPreviewDefinition definition;
        std::shared_ptr<engine::Texture2D> texture2D;
        float timeToDestroy = 0.0f;

        bool Used() const { return !handles.empty(); }
        int UsageCount() const { return static_cast<int>(handles.size()); }
        const PrefabPreviewDefinition& Definition() const { return definition; }
        const std::shared_ptr<engine::Texture2D>& Texture2D() const { return texture2D; }
        // Adds a handle (giving it the picture at once when there is one); true when its request
        // is larger than the entry's and becomes the entry's definition.
        bool AddHandle(TextureHandle* handle);
    };

    // Size A covers size B when A is wider, or taller, or equal in both.
    static bool Covers(PrefabPreviewDefinition::Size a, PrefabPreviewDefinition::Size b);

    // The cache, made with its object on first use.
    static PrefabPreviewCache& Instance();
    // Whether the cache exists (for tests and tear-down).
    static bool HasInstance();

    // A handle whose callback gets the picture whenever one is available or replaced, possibly
    // before this returns.
    TextureHandle* GetPreview(const PrefabPreviewDefinition& definition, TextureCallback onTextureUpdate);
    // The caller no longer shows the picture; the handle must not be used afterwards.
    void ReturnHandle(TextureHandle* handle);

    int lastHandleId = 0;
    std::map<std::string, CacheData> cache;
    std::optional<PrefabPreviewDefinition> activeOperation;
    std::unique_ptr<PrefabPreviewGenerator> generator;
    std::deque<PrefabPreviewDefinition> operationQueue;
    std::vector<std::string> removedCachedPreviewsBuffer;
    // Renders done (for tests and diagnostics).
    int renderCount() const { return renderCount_; }

protected:
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void AddToCache(TextureHandle* handle);
    void CreateNewTexture(const PrefabPreviewDefinition& definition);
    void StartNext();
    engine::Routine Render(PrefabPreviewDefinition definition);

    static engine::ObjectRef<PrefabPreviewCache> instance_;
    // Every handle ever made; the pool lends them out.
    std::deque<TextureHandle> handles_;
    ObjectPool<TextureHandle*> handlePool{[this] { return &handles_.emplace_back(); },
                                          [](TextureHandle*& h) { h->Reset(); }};
    int renderCount_ = 0;
};

// Declared for the callers of an operation-style API; nothing creates them.
struct CachedPrefabPreview {
    PrefabPreviewDefinition definition;
    std::shared_ptr<engine::Texture2D> texture2D;
    int usageCount = 0;
    float timerToDestroy = 0.0f;
};
struct PrefabPreviewOperation {
    PrefabPreviewDefinition definition;
    std::shared_ptr<engine::Texture2D> texture2D;
    bool isDone = false;
    bool isCanceled = false;
    bool isError = false;
    std::string errorText;
    // Keeps a routine waiting while the operation is neither done nor failed.
    bool keepWaiting() const { return !isDone && !isError && !isCanceled; }
};
