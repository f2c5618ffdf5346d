#pragma once
// Small templates of the fighters' views for tests: "Prefabs/<name>" with an arrow, a body that
// flips and a character slot, a collider of the given radius, and characters whose animator has
// the parameters "moving", "mounted" and the trigger "attack".
#include <string>

#include "platform/engine/testing/HeadlessEngine.h"

namespace views_testing {

inline void WriteFighterTemplate(engine::testing::HeadlessEngine& harness, const std::string& name,
                                 const std::string& controller, float radius) {
    harness.WriteResource("Prefabs/" + name + ".json",
                          R"({"name": ")" + name + R"(", "components": [
        {"type": ")" + controller +
                              R"(", "directionGo": "Arrow", "container": "Body", "characterContainer": "Body/Slot"},
        {"type": "CircleCollider2D", "radius": )" +
                              std::to_string(radius) + R"(}],
      "children": [{"name": "Arrow", "active": false}, {"name": "Body", "children": [{"name": "Slot"}]}]})");
}

// `path` as "Prefabs/Characters/GreenBlob"; `view` "HeroView" or "MinionView".
inline void WriteCharacterTemplate(engine::testing::HeadlessEngine& harness, const std::string& path,
                                   const std::string& view) {
    const std::string name = path.substr(path.rfind('/') + 1);
    harness.WriteResource(path + ".json", R"({"name": ")" + name + R"(", "components": [
        {"type": ")" + view + R"(", "anim": "Rig", "movingBool": "moving", "hasMountBool": "mounted",
         "harvestTrigger": "attack"}],
      "children": [{"name": "Rig", "components": [{"type": "Animator", "parameters": [
        {"name": "moving", "type": "Bool"}, {"name": "mounted", "type": "Bool"}, {"name": "attack", "type": "Trigger"}]}]}]})");
}

}  // namespace views_testing
