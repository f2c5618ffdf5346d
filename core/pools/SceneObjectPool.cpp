/*
 * Lends out scene objects and takes them back, with one stack per template. A path is resolved to
 * a cached template, the template selects its stack, and each copy handed out is recorded by
 * instance id. That record leads a returned copy back to its stack, so a copy without one is
 * ignored.
 */
#include "core/pools/SceneObjectPool.h"

#include <string>

#include "core/logging/Dbg.h"
#include "core/logging/LogColors.h"
#include "platform/engine/ResetRegistry.h"

SceneObjectPool& SceneObjectPool::Instance() {
    // The initialiser runs once, on the first call, and the object is never deleted, so the
    // pointer captured by the reset callback stays valid.
    static SceneObjectPool& instance = *[] {
        auto* made = new SceneObjectPool();
        // Tests start from an empty pool: every map, the path cache too, is emptied in place.
        engine::ResetRegistry::Register("core.sceneObjectPool", [made] {
            // Reset keeps the path cache, so it has to be cleared separately.
            made->Reset();
            made->pathResourceCache.clear();
        });
        return made;
    }();
    return instance;
}

// The result points into the cache; std::map keeps it valid while other paths are added, until the
// cache is cleared.
const SceneObjectPool::Resource* SceneObjectPool::Resolve(std::string_view resourcePath) {
    if (const auto it = pathResourceCache.find(resourcePath); it != pathResourceCache.end()) return &it->second;
    Resource loaded = engine::Template::Load(resourcePath);
    if (!loaded) {
        Dbg::Log<SceneObjectPool>("Resource can not found. Path: " + std::string(resourcePath), LogColors::FAILURE);
        return nullptr;
    }
    return &pathResourceCache.emplace(std::string(resourcePath), std::move(loaded)).first->second;
}

SceneObjectPool::TemplatePool& SceneObjectPool::PoolOf(const Resource& resource) {
    // The key is a raw address. The entry holds its own shared reference to the template, so that
    // address cannot pass to another template while the entry exists.
    auto& slot = pools[resource.get()];
    if (!slot) {
        slot = std::make_unique<TemplatePool>(
            TemplatePool{resource, ObjectPool<Handle>([resource] { return CreateInstance(resource); },
                                                      [](Handle& h) {
                                                          if (engine::SceneObject* o = h.get()) o->SetActive(false);
                                                      })});
    }
    return *slot;
}

engine::SceneObject* SceneObjectPool::GetSceneObject(std::string_view resourcePath) {
    const Resource* resource = Resolve(resourcePath);
    return resource ? GetSceneObject(*resource) : nullptr;
}

engine::SceneObject* SceneObjectPool::GetSceneObject(const Resource& resource) {
    if (!resource) return nullptr;
    TemplatePool& entry = PoolOf(resource);
    // A copy destroyed while it waited (with a destroyed parent, say) is dropped; a new one is
    // made once the stack runs dry.
    engine::SceneObject* instance = nullptr;
    while (!instance) instance = entry.pool.Get().get();
    // Rewriting the key and value of a spare node avoids an allocation. The new key cannot clash,
    // since a return removes the copy's entry before it goes back on the stack.
    if (!spareNodes_.empty()) {
        auto node = std::move(spareNodes_.back());
        spareNodes_.pop_back();
        node.key() = instance->instanceId();
        node.mapped() = resource.get();
        instanceResourceMap.insert(std::move(node));
    } else {
        instanceResourceMap.emplace(instance->instanceId(), resource.get());
    }
    return instance;
}

void SceneObjectPool::PoolSceneObject(engine::SceneObject* usedInstance) {
    if (!usedInstance) return;
    const auto it = instanceResourceMap.find(usedInstance->instanceId());
    if (it == instanceResourceMap.end()) return;
    const auto pool = pools.find(it->second);
    if (pool == pools.end()) return;
    // Taking the entry out is what makes a second return stop at the lookup above. The stack was
    // found first because this step invalidates the iterator.
    spareNodes_.push_back(instanceResourceMap.extract(it));
    pool->second->pool.Pool(Handle(usedInstance));
}

void SceneObjectPool::Warm(std::string_view resourcePath, int amount) {
    const Resource* resource = Resolve(resourcePath);
    if (!resource) return;
    // Warmed copies go straight onto the stack and count as handed out only once GetSceneObject
    // takes them.
    PoolOf(*resource).pool.Warm(amount);
}

SceneObjectPool::Handle SceneObjectPool::CreateInstance(const Resource& resource) {
    return Handle(resource->Instantiate(nullptr));
}

// Copies handed out before this call have no record afterwards, so returning one does nothing and
// it stays as it is in the scene.
void SceneObjectPool::Reset() {
    pools.clear();
    instanceResourceMap.clear();
    spareNodes_.clear();
}
