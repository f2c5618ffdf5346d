/*
 * Turns JSON text into a tree of nodes and copies that tree into the scene. Load fetches the text
 * and hands it to Parse, which checks the structure and expands nested templates, so a finished
 * Template needs no further files. Component members are stored as raw JSON; their types and
 * values are checked when Instantiate has Build run the factory found in the behaviour registry.
 * Component types must therefore be registered before Instantiate, not before Parse. Structural
 * errors reject the whole template, while a component error that Build catches is logged and the
 * rest of the tree is still built.
 */
#include "platform/engine/Template.h"

#include <algorithm>
#include <set>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/Animation.h"
#include "platform/engine/CanvasTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/engine/JsonLimits.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics2DTemplates.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/RendererTemplates.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Resources.h"

namespace engine {

using Json = nlohmann::ordered_json;

// Matching is exact, including case. On failure `out` keeps its earlier value.
bool ParseWrapMode(std::string_view text, WrapMode& out) {
    static const std::pair<std::string_view, WrapMode> NAMES[] = {{"Default", WrapMode::Default},
                                                                  {"Once", WrapMode::Once},
                                                                  {"Loop", WrapMode::Loop},
                                                                  {"PingPong", WrapMode::PingPong},
                                                                  {"ClampForever", WrapMode::ClampForever}};
    for (const auto& [name, mode] : NAMES)
        if (name == text) {
            out = mode;
            return true;
        }
    return false;
}

// ---- fields ------------------------------------------------------------------------------------

namespace {
// Marked noreturn because callers go straight on to use the value after their check.
[[noreturn]] void WrongType(std::string_view key, const char* expected) {
    throw TemplateException(fmt::format("member \"{}\" is not {}", key, expected));
}

float ReadFloat(const Json& v, std::string_view key) {
    if (!v.is_number()) WrongType(key, "a number");
    const auto f = JsonNumberAsFloat(v.get<double>());
    if (!f) WrongType(key, "a finite float");
    return *f;
}

// The size test must come before the indexing, since reading past the end of a const JSON array is
// undefined. With size 2, z keeps its default and the caller takes only x and y.
Vector3 ReadVector(const Json& v, std::string_view key, size_t size) {
    if (!v.is_array() || v.size() != size)
        WrongType(key, size == 3 ? "an array of 3 numbers" : "an array of 2 numbers");
    Vector3 out;
    out.x = ReadFloat(v[0], key);
    out.y = ReadFloat(v[1], key);
    if (size == 3) out.z = ReadFloat(v[2], key);
    return out;
}
}  // namespace

// Only a missing key gives the fallback. A key that is present with null counts as a wrong type
// and throws, and the other readers here behave the same way.
float TemplateFields::Float(std::string_view key, float fallback) const {
    const auto it = json_.find(key);
    return it == json_.end() ? fallback : ReadFloat(*it, key);
}

int TemplateFields::Int(std::string_view key, int fallback) const {
    const auto it = json_.find(key);
    if (it == json_.end()) return fallback;
    // 2.0 is refused because the parser stores it as floating point. 3000000000 passes the integer
    // test but is above INT32_MAX; without the range test get<int>() would narrow it silently.
    if (!it->is_number_integer() || *it < INT32_MIN || *it > INT32_MAX) WrongType(key, "a 32-bit integer");
    return it->get<int>();
}

bool TemplateFields::Bool(std::string_view key, bool fallback) const {
    const auto it = json_.find(key);
    if (it == json_.end()) return fallback;
    if (!it->is_boolean()) WrongType(key, "true or false");
    return it->get<bool>();
}

std::string TemplateFields::String(std::string_view key, std::string fallback) const {
    const auto it = json_.find(key);
    if (it == json_.end()) return fallback;
    if (!it->is_string()) WrongType(key, "a text");
    return it->get<std::string>();
}

Vector3 TemplateFields::Vector(std::string_view key, Vector3 fallback) const {
    const auto it = json_.find(key);
    return it == json_.end() ? fallback : ReadVector(*it, key, 3);
}

// ---- registry ----------------------------------------------------------------------------------

namespace {
// Builds a new map on each call, so Reset can restore the starting set whatever was registered or
// replaced since. The transparent std::less<> lets Find search by string_view without making a
// string.
std::map<std::string, BehaviourRegistry::Factory, std::less<>> EngineTypes() {
    std::map<std::string, BehaviourRegistry::Factory, std::less<>> types;
    types["Animation"] = [](SceneObject& o, const TemplateFields& f) {
        auto* a = o.AddBehaviour<Animation>();
        // Shared by the single-clip form, where the members sit on the component itself, and by
        // the entries of "clips".
        auto readClip = [](const TemplateFields& c, std::string name, AnimationClip& out) {
            out.name = std::move(name);
            out.length = c.Float("length", 0.0f);
            const std::string mode = c.String("wrapMode", "Default");
            if (!ParseWrapMode(mode, out.wrapMode))
                throw TemplateException(fmt::format("unknown wrap mode \"{}\"", mode));
        };
        // The behaviour's own clip is read when there is no "clips" list, or when "clip" or
        // "length" stands beside it. {"clips": [...]} alone leaves it untouched, and a "wrapMode"
        // beside the list does not change that; {"length": 1, "clips": [...]} fills both. Without
        // "clip" the clip takes the object's name.
        if (!f.Has("clips") || f.Has("clip") || f.Has("length")) readClip(f, f.String("clip", o.name()), a->clip());
        if (const auto clips = f.json().find("clips"); clips != f.json().end()) {
            if (!clips->is_array()) throw TemplateException("member \"clips\" is not an array");
            // Clips are added one by one, so those before a bad entry stay on the behaviour when
            // the exception ends the loop.
            for (const auto& c : *clips) {
                if (!c.is_object()) throw TemplateException("a clip of \"clips\" is not an object");
                const TemplateFields cf(c);
                if (!cf.Has("name")) throw TemplateException("a clip of \"clips\" has no \"name\"");
                AnimationClip clip;
                readClip(cf, cf.String("name"), clip);
                a->AddClip(std::move(clip));
            }
        }
    };
    types["ParticleSystem"] = [](SceneObject& o, const TemplateFields& f) {
        // The behaviour is added before its fields are read. If "loop" has the wrong type, the
        // duration already read stays and the later fields keep the behaviour's own defaults.
        auto* p = o.AddBehaviour<ParticleSystem>();
        p->main().duration = f.Float("duration", 5.0f);
        p->main().loop = f.Bool("loop", true);
        p->main().startLifetime = f.Float("startLifetime", 1.0f);
        p->main().playOnAwake = f.Bool("playOnAwake", false);
    };
    detail::AddCanvasBehaviourTypes(types);
    detail::AddPhysicsBehaviourTypes(types);
    detail::AddRendererBehaviourTypes(types);
    return types;
}

std::map<std::string, BehaviourRegistry::Factory, std::less<>>& Types() {
    // The initialiser runs once, so the reset hook is registered once, on first use of the
    // registry. The map is allocated and not deleted, which keeps it usable while other static
    // objects are being destroyed at exit.
    static auto& types = *[] {
        ResetRegistry::Register("engine.behaviourRegistry", [] { BehaviourRegistry::Reset(); });
        return new std::map<std::string, BehaviourRegistry::Factory, std::less<>>(EngineTypes());
    }();
    return types;
}
}  // namespace

void BehaviourRegistry::Register(std::string typeName, Factory factory) {
    // An empty factory is refused here because calling one in Build would throw
    // std::bad_function_call, which is not an engine exception and would escape the handler there.
    if (!factory) throw EngineMisuseException(fmt::format("BehaviourRegistry: no factory for \"{}\"", typeName));
    Types()[std::move(typeName)] = std::move(factory);
}

bool BehaviourRegistry::IsRegistered(std::string_view typeName) { return Find(typeName) != nullptr; }

// The pointer leads into the map. It stays valid when other types are registered, and sees the new
// factory if its own type is registered again, but Reset replaces the entries and leaves it
// dangling.
const BehaviourRegistry::Factory* BehaviourRegistry::Find(std::string_view typeName) {
    auto& types = Types();
    const auto it = types.find(typeName);
    return it == types.end() ? nullptr : &it->second;
}

void BehaviourRegistry::Reset() { Types() = EngineTypes(); }

// ---- parsing -----------------------------------------------------------------------------------

namespace {
// Templates named by the nested-template nodes being read, outermost first, to refuse a cycle.
using IncludeStack = std::vector<std::string>;

// Declared ahead because the two parsers call each other: an included file may itself hold nodes
// that include more files.
Template::Node ParseNode(const Json& j, const std::string& where, IncludeStack& including);

// A node {"name": ..., "template": path [, "active": bool]} is the named template's tree, renamed.
Template::Node ParseNestedNode(const Json& j, const std::string& where, IncludeStack& including) {
    const TemplateFields f(j);
    Template::Node n;
    std::string path;
    // The handler covers the included file as well, so messages show the chain of includes, such
    // as: Template "A"/Root: Template "B": member "name" is missing.
    try {
        static const std::set<std::string, std::less<>> NESTED_MEMBERS = {"name", "template", "active"};
        for (const auto& [key, value] : j.items())
            if (!NESTED_MEMBERS.count(key))
                throw TemplateException(fmt::format("member \"{}\" is not allowed beside \"template\"", key));
        // Checked separately because String would quietly give an empty text for a missing name.
        if (!j.contains("name")) throw TemplateException("member \"name\" is missing");
        path = f.String("template");
        // Only the chain of files now open is searched. If A includes B and B includes A, the
        // stack is {A, B} and the second A is refused, while two sibling nodes may both include B
        // because it is popped in between. Paths are compared as plain text.
        if (std::find(including.begin(), including.end(), path) != including.end())
            throw TemplateException(fmt::format("nested template \"{}\" includes itself", path));
        const auto text = Resources::LoadText(path);
        if (!text) throw TemplateException(fmt::format("nested template \"{}\" is missing", path));
        if (!JsonNestingWithin(*text))
            throw TemplateException(fmt::format("nested template \"{}\" is nested too deeply", path));
        const Json nested = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
        if (nested.is_discarded())
            throw TemplateException(fmt::format("nested template \"{}\" is not valid JSON", path));
        // An exception skips the pop. That does no harm because each handler on the way rethrows
        // until Parse, which owns the stack, is left.
        including.push_back(path);
        n = ParseNode(nested, fmt::format("Template \"{}\"", path), including);
        including.pop_back();
        // The name is replaced after the nested tree is parsed, while tag, transform, rect,
        // components and children stay those of the nested root. Its active flag also stays unless
        // this node states one.
        n.name = f.String("name");
        if (j.contains("active")) n.active = f.Bool("active", true);
    } catch (const TemplateException& e) {
        throw TemplateException(fmt::format("{}: {}", where, e.what()));
    }
    return n;
}

Template::Node ParseNode(const Json& j, const std::string& where, IncludeStack& including) {
    if (!j.is_object()) throw TemplateException(fmt::format("{}: a node is not an object", where));
    // Tested before the member check below, so a node with "template" is held to the shorter list
    // in ParseNestedNode; a "position" beside it is an error.
    if (j.contains("template")) return ParseNestedNode(j, where, including);
    Template::Node n;
    const TemplateFields f(j);
    try {
        static const std::set<std::string, std::less<>> NODE_MEMBERS = {
            "name", "tag", "active", "position", "rotation", "scale", "rect", "components", "children"};
        // Without this check a misspelt member would be ignored and its default used with no
        // message.
        for (const auto& [key, value] : j.items())
            if (!NODE_MEMBERS.count(key)) throw TemplateException(fmt::format("unknown member \"{}\"", key));
        if (!j.contains("name")) throw TemplateException("member \"name\" is missing");
        n.name = f.String("name");
        n.tag = f.String("tag", n.tag);
        n.active = f.Bool("active", true);
        n.position = f.Vector("position", n.position);
        n.rotation = f.Vector("rotation", n.rotation);
        n.scale = f.Vector("scale", n.scale);
        if (const auto r = j.find("rect"); r != j.end()) {
            if (!r->is_object()) throw TemplateException("member \"rect\" is not an object");
            // Set even for an empty "rect": {}, which then gives centred anchors and pivot and a
            // size of 100 by 100 from the defaults in Node.
            n.hasRect = true;
            static const std::set<std::string, std::less<>> RECT_MEMBERS = {"anchorMin", "anchorMax", "pivot",
                                                                            "sizeDelta", "anchoredPosition"};
            for (const auto& [key, value] : r->items())
                if (!RECT_MEMBERS.count(key)) throw TemplateException(fmt::format("unknown rect member \"{}\"", key));
            auto read2 = [&](const char* key, Vector2& out) {
                if (const auto v = r->find(key); v != r->end()) out = ReadVector(*v, key, 2).xy();
            };
            read2("anchorMin", n.anchorMin);
            read2("anchorMax", n.anchorMax);
            read2("pivot", n.pivot);
            read2("sizeDelta", n.sizeDelta);
            read2("anchoredPosition", n.anchoredPosition);
        }
        if (const auto cs = j.find("components"); cs != j.end()) {
            if (!cs->is_array()) throw TemplateException("member \"components\" is not an array");
            for (const auto& c : *cs) {
                // The contains test must come before c["type"], because indexing a const JSON
                // object with a missing key is undefined.
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    throw TemplateException("a component is not an object with a \"type\" text");
                // {"type": "VFXView", "delay": 0.2} becomes type "VFXView" with fields {"delay":
                // 0.2}. Neither the type name nor the remaining members are checked at this point.
                Template::Component comp{c["type"].get<std::string>(), Json::object()};
                for (const auto& [key, value] : c.items())
                    if (key != "type") comp.fields[key] = value;
                n.components.push_back(std::move(comp));
            }
        }
    } catch (const TemplateException& e) {
        throw TemplateException(fmt::format("{}: {}", where, e.what()));
    }
    // Children are parsed outside the try block because their errors already carry a full
    // location; inside it, each level would add another prefix. They also need n.name, which
    // extends the location to forms like Template "A"/Root.
    if (const auto ch = j.find("children"); ch != j.end()) {
        if (!ch->is_array())
            throw TemplateException(fmt::format("{}/{}: member \"children\" is not an array", where, n.name));
        for (const auto& c : *ch) n.children.push_back(ParseNode(c, where + "/" + n.name, including));
    }
    return n;
}
}  // namespace

std::shared_ptr<const Template> Template::Parse(std::string path, std::string_view text) {
    if (!JsonNestingWithin(text)) throw TemplateException(fmt::format("Template \"{}\" is nested too deeply", path));
    const Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) throw TemplateException(fmt::format("Template \"{}\" is not valid JSON", path));
    // Starting the stack with the template's own path catches a file that includes itself
    // directly.
    IncludeStack including{path};
    Node root = ParseNode(j, fmt::format("Template \"{}\"", path), including);
    // The constructor is private, so std::make_shared could not reach it.
    return std::shared_ptr<const Template>(new Template(std::move(path), std::move(root)));
}

std::shared_ptr<const Template> Template::Load(std::string_view path) {
    const auto text = Resources::LoadText(path);
    // Returns null without logging here, whereas malformed text below is logged before null is
    // returned.
    if (!text) return nullptr;
    try {
        return Parse(std::string(path), *text);
    } catch (const TemplateException& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

// ---- instantiation -----------------------------------------------------------------------------

SceneObject* Template::Instantiate(SceneObject* parent) const {
    Engine& engine = Engine::Current();
    // The scope has to open before the first object is created and stay open until the root has
    // been made inactive.
    InstantiationScope scope(engine);
    SceneObject* root = Build(root_, parent);
    // Applies whatever the root node's own "active" says; for the nodes below it, Build follows
    // the flag.
    root->SetActive(false);
    return root;
}

SceneObject* Template::Build(const Node& node, SceneObject* parent) const {
    SceneObject* o = Engine::Current().CreateObject(node.name, parent);
    o->tag(node.tag);
    o->transform().localPosition(node.position);
    o->transform().localEulerAngles(node.rotation);
    o->transform().localScale(node.scale);
    if (node.hasRect) {
        // Ensure comes after the plain transform values are set, and the rect's own values are
        // then written over them.
        auto& r = RectTransform::Ensure(*o);
        r.anchorMin(node.anchorMin);
        r.anchorMax(node.anchorMax);
        r.pivot(node.pivot);
        r.sizeDelta(node.sizeDelta);
        r.anchoredPosition(node.anchoredPosition);
        // x and y are read back as they stand after the rect values were applied, and only z comes
        // from the node. With "position": [5, 6, 7] the 7 is used and the 5 and 6 are not.
        r.localPosition({r.localPosition().x, r.localPosition().y, node.position.z});
    }
    // Components are created in file order and before any child object, so a factory cannot find
    // the node's children yet.
    for (const auto& c : node.components) {
        const BehaviourRegistry::Factory* factory = BehaviourRegistry::Find(c.type);
        if (!factory) {
            Log::Error(fmt::format("Template \"{}\": no behaviour type \"{}\" on \"{}\"", path_, c.type, node.name));
            continue;
        }
        // A behaviour that was added before its factory threw stays on the object with the fields
        // read so far, and the next component is still tried.
        try {
            (*factory)(*o, TemplateFields(c.fields));
        } catch (const EngineException& e) {
            Log::Error(
                fmt::format("Template \"{}\": component \"{}\" on \"{}\": {}", path_, c.type, node.name, e.what()));
        }
    }
    for (const auto& child : node.children) Build(child, o);
    if (!node.active) o->SetActive(false);
    return o;
}

}  // namespace engine
