/*
 * Hands out handles to rendered template pictures and keeps one entry per template path.
 * GetPreview files the handle under its path; a new path, or a request that outgrows its entry,
 * goes to a queue from which StartNext runs one Render routine at a time. Render stores the
 * finished picture in the entry, passes it to the entry's handles and starts the next request.
 * ReturnHandle begins a countdown once an entry has no handles left, and Update drops the entry
 * when it runs out.
 */
#include "screens/preview/PrefabPreviewCache.h"

#include <algorithm>

#include "core/utils/Guid.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"

engine::ObjectRef<PrefabPreviewCache> PrefabPreviewCache::instance_;

// Being larger in one dimension is enough: 100x50 covers 80x200 because 100 > 80, but it does not
// cover 100x60. Equal sizes cover each other, so repeating a request causes no new render.
bool PrefabPreviewCache::Covers(PrefabPreviewDefinition::Size a, PrefabPreviewDefinition::Size b) {
    return a.x > b.x || a.y > b.y || a == b;
}

bool PrefabPreviewCache::CacheData::AddHandle(TextureHandle* handle) {
    handles.push_back(handle);
    // The callback may return this very handle, which can empty its definition; the next line
    // therefore tests the definition only after the call.
    if (texture2D && handle->onTextureUpdate) handle->onTextureUpdate(texture2D);
    if (!handle->definition || Covers(definition.size, handle->definition->size)) return false;
    definition = *handle->definition;
    return true;
}

PrefabPreviewCache& PrefabPreviewCache::Instance() {
    if (PrefabPreviewCache* cache = instance_.get()) return *cache;
    engine::SceneObject* object = engine::SceneObject::Create(OBJECT_NAME);
    object->DontDestroyOnLoad();
    instance_ = object->AddBehaviour<PrefabPreviewCache>();
    return *instance_.get();
}

bool PrefabPreviewCache::HasInstance() { return instance_.get() != nullptr; }

PrefabPreviewCache::TextureHandle* PrefabPreviewCache::GetPreview(const PrefabPreviewDefinition& definition,
                                                                  TextureCallback onTextureUpdate) {
    // The generator and its camera are made on the first request and kept for later ones.
    if (!generator) {
        generator = std::make_unique<PrefabPreviewGenerator>();
        generator->SetupCamera();
    }
    // Ids run 1, 2, 3, ...; the one after the largest is 0.
    lastHandleId = static_cast<int>((static_cast<long long>(lastHandleId) + 1) % MAX_HANDLE_ID);
    TextureHandle* handle = handlePool.Get();
    handle->id = lastHandleId;
    handle->definition = definition;
    handle->onTextureUpdate = std::move(onTextureUpdate);
    AddToCache(handle);
    return handle;
}

void PrefabPreviewCache::AddToCache(TextureHandle* handle) {
    const PrefabPreviewDefinition& definition = *handle->definition;
    auto it = cache.find(definition.prefabPath);
    if (it == cache.end()) {
        CacheData& entry = cache[definition.prefabPath];
        // Set before AddHandle, which then finds equal sizes and returns false; the first render
        // is therefore started explicitly below.
        entry.definition = definition;
        entry.AddHandle(handle);
        CreateNewTexture(definition);
        return;
    }
    // Copied because AddHandle runs the callback, and a handle returned there may lose the
    // definition this reference points to.
    const PrefabPreviewDefinition request = definition;
    if (it->second.AddHandle(handle)) CreateNewTexture(request);
}

void PrefabPreviewCache::CreateNewTexture(const PrefabPreviewDefinition& definition) {
    bool waiting = false;
    // Requests still waiting for the same path are merged: 100x100 in the queue and a new 200x200
    // become one render at 200x200. A render already running has left the queue, so a larger
    // request then waits as a second one.
    for (PrefabPreviewDefinition& queued : operationQueue) {
        if (queued.prefabPath != definition.prefabPath) continue;
        waiting = true;
        if (!Covers(queued.size, definition.size)) queued.size = definition.size;
    }
    if (!waiting) operationQueue.push_back(definition);
    StartNext();
}

void PrefabPreviewCache::StartNext() {
    if (activeOperation || operationQueue.empty()) return;
    PrefabPreviewDefinition next = operationQueue.front();
    operationQueue.pop_front();
    // Marks the slot as taken before the routine starts, so a StartNext call made meanwhile
    // returns at once.
    activeOperation = next;
    StartRoutine(Render(std::move(next)));
}

// The definition is taken by value because the routine outlives the call that starts it.
engine::Routine PrefabPreviewCache::Render(PrefabPreviewDefinition definition) {
    activeOperation = definition;
    std::shared_ptr<engine::Texture2D> picture;
    if (definition.size.x > 0 && definition.size.y > 0)
        picture = std::make_shared<engine::Texture2D>(definition.prefabPath + " - " + Guid::NewV4(), definition.size.x,
                                                      definition.size.y);
    const std::shared_ptr<const engine::Template> prefab = engine::Template::Load(definition.prefabPath);
    co_await engine::WaitEndOfFrame();

    bool rendered = false;
    if (!prefab)
        engine::Log::Warning("PrefabPreviewCache: no template at " + definition.prefabPath);
    else if (picture == nullptr)
        engine::Log::Warning("PrefabPreviewCache: no preview of " + definition.prefabPath + " at a zero size");
    else
        rendered = generator->RenderPreview(*prefab, definition.size.x, definition.size.y, picture);
    if (rendered) {
        ++renderCount_;
        auto it = cache.find(definition.prefabPath);
        // An entry dropped meanwhile lets the picture go.
        if (it != cache.end()) {
            it->second.texture2D = picture;
            // Iterates over a copy, since a callback may add or return handles and so change the
            // entry's own list.
            const std::vector<TextureHandle*> handles = it->second.handles;
            for (TextureHandle* handle : handles)
                if (handle->onTextureUpdate) handle->onTextureUpdate(picture);
        }
    }
    // Reached after a failed render too, so a missing template or a zero size does not block the
    // queue.
    activeOperation.reset();
    StartNext();
}

void PrefabPreviewCache::ReturnHandle(TextureHandle* handle) {
    if (handle == nullptr) return;
    if (handle->definition) {
        auto it = cache.find(handle->definition->prefabPath);
        if (it != cache.end()) {
            auto& handles = it->second.handles;
            handles.erase(std::remove(handles.begin(), handles.end(), handle), handles.end());
            // Restarts the full countdown each time the last user leaves; a handle added before it
            // ends keeps the entry and its picture.
            if (handles.empty()) it->second.timeToDestroy = SECONDS_TO_DESTROY;
        }
    }
    handlePool.Pool(handle);
}

void PrefabPreviewCache::Update() {
    for (auto& [path, entry] : cache) {
        if (entry.Used()) continue;
        entry.timeToDestroy -= engine::Time::unscaledDeltaTime();
        if (entry.timeToDestroy <= 0.0f) {
            entry.texture2D.reset();
            // Erasing inside the loop would invalidate its iterator, so the paths are collected
            // and erased afterwards.
            removedCachedPreviewsBuffer.push_back(path);
        }
    }
    for (const std::string& path : removedCachedPreviewsBuffer) cache.erase(path);
    removedCachedPreviewsBuffer.clear();
}

void PrefabPreviewCache::OnApplicationQuit() { engine::Destroy(&sceneObject()); }

void PrefabPreviewCache::OnDestroy() {
    // Only the registered cache clears the reference; destroying another instance leaves it alone.
    if (instance_.get() == this) instance_ = {};
}
