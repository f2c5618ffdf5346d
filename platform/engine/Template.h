#pragma once
// Templates: trees of scene objects kept as JSON under resources/ ("Prefabs/VFX/SmokePuff") and
// copied into the scene on demand. A node is an object:
//   {"name": "SmokePuff", "tag": "Untagged", "active": true,
//    "position": [x, y, z], "rotation": [x, y, z] (euler degrees), "scale": [x, y, z],
//    "rect": {"anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y], "sizeDelta": [x, y],
//             "anchoredPosition": [x, y]},            (a UI rect in place of the plain transform;
//                                                      of "position" it then takes z only)
//    "components": [{"type": "VFXView", "delay": 0.2}, ...],
//    "children": [ ...nodes... ]}
// A node may instead name another template, whose tree is built in its place under this node's name:
//   {"name": "StartPopup", "template": "Prefabs/UI/Popups/StartPopup", "active": false}
// ("active" optional, nothing else beside it; a missing template or one that includes itself is an error).
// Every member is optional except "name"; any other member is an error. A component is created by its type name from the
// behaviour registry, which also reads its other members as the behaviour's fields.
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/EngineErrors.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace engine {

// A component's members in a template, read with their types checked; a member of the wrong type
// throws TemplateException naming it. A missing member gives the default.
class TemplateFields {
public:
    explicit TemplateFields(const nlohmann::ordered_json& json) : json_(json) {}

    bool Has(std::string_view key) const { return json_.contains(key); }
    float Float(std::string_view key, float fallback) const;
    int Int(std::string_view key, int fallback) const;
    bool Bool(std::string_view key, bool fallback) const;
    std::string String(std::string_view key, std::string fallback = {}) const;
    Vector3 Vector(std::string_view key, Vector3 fallback) const;
    const nlohmann::ordered_json& json() const { return json_; }

private:
    const nlohmann::ordered_json& json_;
};

// Behaviour types that templates can name. The engine's own ("Animation", "ParticleSystem", the UI
// canvas types of CanvasTemplates.cpp, the 2D colliders, and "SpriteRenderer", "Animator" and
// "TrailRenderer" of RendererTemplates.cpp) are there from the start; each upper library has one
// registration function that the program calls in a fixed order at start-up (tests call the ones
// they need). Reset with the process state.
class BehaviourRegistry {
public:
    // Adds the behaviour to the object and sets its fields from the template's members.
    using Factory = std::function<void(SceneObject&, const TemplateFields&)>;

    // Registers `typeName`, replacing an earlier registration of the same name.
    static void Register(std::string typeName, Factory factory);
    // A default-constructed T whose fields `read` sets (nothing when empty).
    template <class T>
    static void Register(std::string typeName, std::function<void(T&, const TemplateFields&)> read = {}) {
        Register(std::move(typeName), [read = std::move(read)](SceneObject& o, const TemplateFields& f) {
            T* b = o.AddBehaviour<T>();
            if (read) read(*b, f);
        });
    }
    static bool IsRegistered(std::string_view typeName);
    static const Factory* Find(std::string_view typeName);
    // Back to the engine's own types only.
    static void Reset();
};

class Template {
public:
    struct Component {
        std::string type;
        nlohmann::ordered_json fields;  // the members other than "type"
    };
    struct Node {
        std::string name;
        std::string tag = "Untagged";
        bool active = true;
        Vector3 position{};
        Vector3 rotation{};
        Vector3 scale = Vector3::one();
        bool hasRect = false;
        Vector2 anchorMin{0.5f, 0.5f};
        Vector2 anchorMax{0.5f, 0.5f};
        Vector2 pivot{0.5f, 0.5f};
        Vector2 sizeDelta{100.0f, 100.0f};
        Vector2 anchoredPosition{};
        std::vector<Component> components;
        std::vector<Node> children;
    };

    // The template at a resource path, or none: refused or missing paths without a message of
    // their own (the resource layer logs a refused one), malformed files with an error naming the
    // path and what is wrong.
    static std::shared_ptr<const Template> Load(std::string_view path);
    // From JSON text; `path` names it in messages. Throws TemplateException when malformed.
    static std::shared_ptr<const Template> Parse(std::string path, std::string_view text);

    const std::string& path() const { return path_; }
    const Node& root() const { return root_; }

    // A deep copy under `parent` (null: the top level of the active scene). The whole tree is
    // built inside an instantiation scope, so every behaviour has its fields before it wakes; the
    // copy's root is left inactive, so nothing wakes until the caller activates it. A component
    // whose type is not registered is left out, and one whose fields do not read keeps the
    // defaults of the fields not read yet; both with an error naming the template and the type.
    SceneObject* Instantiate(SceneObject* parent = nullptr) const;

private:
    Template(std::string path, Node root) : path_(std::move(path)), root_(std::move(root)) {}
    SceneObject* Build(const Node& node, SceneObject* parent) const;

    std::string path_;
    Node root_;
};

}  // namespace engine
