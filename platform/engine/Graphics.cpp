/*
 * Maps fixed layer names to numbers by exact match, and finds an object's sorting group by walking
 * up its parents.
 */
#include "platform/engine/Graphics.h"

namespace engine {

int LayerMask::NameToLayer(std::string_view name) {
    if (name == "Default") return 0;
    if (name == "TransparentFX") return 1;
    if (name == "Ignore Raycast") return 2;
    if (name == "Water") return 4;
    if (name == "UI") return 5;
    return -1;
}

const SortingGroup* SortingGroup::Of(const SceneObject& object) {
    if (enabledCount_ <= 0) return nullptr;
    // A disabled group is passed over for an enabled one further up.
    for (const SceneObject* o = &object; o; o = o->parent())
        if (const auto* group = o->GetBehaviour<SortingGroup>(); group && group->isActiveAndEnabled()) return group;
    return nullptr;
}

}  // namespace engine
