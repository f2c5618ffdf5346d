/*
 * Files each config entity under the strings of its Tag component's list, which GetTags supplies
 * to the base index; a null list yields no keys.
 */
#include "ecs/events/TagEntityIndex.h"

#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"

TagEntityIndex::TagEntityIndex(ConfigContext& context)
    : EntityIndex(Contexts::TagEntityIndex, context.GetGroup(ConfigMatcher::Tag()),
                  KeysGetter(&TagEntityIndex::GetTags)) {}

std::vector<std::string> TagEntityIndex::GetTags(ConfigEntity& entity, ecs::IComponent* component) {
    const auto* tag = dynamic_cast<const TagComponent*>(component);
    if (tag == nullptr) tag = &entity.tag();
    if (!tag->tagList) return {};
    return *tag->tagList;
}
