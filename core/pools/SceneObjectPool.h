#pragma once
// The process-wide pool of scene objects, one stack of inactive copies per template. Callers name
// the template by resource path ("Prefabs/VFX/SmokePuff") or hand it over, then place, parent and
// activate the copy themselves, and give it back with PoolSceneObject, which deactivates it and
// leaves it where it is. The stacks hold handles that tell whether the engine has destroyed their
// object meanwhile (with a parent, say); Get discards those and never hands one out. Templates
// stay loaded for the life of the process. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/pools/ObjectPool.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"

class SceneObjectPool {
public:
    using Resource = std::shared_ptr<const engine::Template>;
    using Handle = engine::ObjectRef<engine::SceneObject>;

    // The one pool, made on first use (and dropped with the rest of the process state).
    static SceneObjectPool& Instance();

    // An inactive copy of the template at `resourcePath`, or null when there is none (logged as
    // "Resource can not found. Path: <path>"; nothing is cached, so the next call looks again).
    engine::SceneObject* GetSceneObject(std::string_view resourcePath);
    // An inactive copy of `resource`; null for no template.
    engine::SceneObject* GetSceneObject(const Resource& resource);
    // Gives back a copy handed out by this pool; anything else, or a second return, is ignored.
    void PoolSceneObject(engine::SceneObject* usedInstance);
    // Puts `amount` new inactive copies of the template at `resourcePath` on its stack.
    void Warm(std::string_view resourcePath, int amount);
    // A new copy of `resource` at the top level of the active scene, inactive.
    static Handle CreateInstance(const Resource& resource);
    // Forgets the per-template stacks and the handed-out copies; the path cache stays and no
    // object is destroyed.
    void Reset();

    // Copies handed out and not given back (for tests and diagnostics).
    int HandedOutCount() const { return static_cast<int>(instanceResourceMap.size()); }

private:
    struct TemplatePool {
        Resource resource;
        ObjectPool<Handle> pool;
    };

    SceneObjectPool() = default;
    const Resource* Resolve(std::string_view resourcePath);
    TemplatePool& PoolOf(const Resource& resource);

    std::map<const engine::Template*, std::unique_ptr<TemplatePool>> pools;
    // Handed-out copies by instance id (never reused, unlike addresses) to their template.
    std::unordered_map<uint64_t, const engine::Template*> instanceResourceMap;
    std::map<std::string, Resource, std::less<>> pathResourceCache;
    // Map nodes kept from returns, so that a warm pool takes and gives back without allocating.
    std::vector<std::unordered_map<uint64_t, const engine::Template*>::node_type> spareNodes_;
};
