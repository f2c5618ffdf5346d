/*
 * Fills a map from type name to factory, where each factory adds its behaviour to the object and
 * then copies template fields onto it. For the sprite and trail renderers a field's fallback is
 * the value the new behaviour already has, so their defaults live in those classes and not here.
 * The animator instead takes a list and throws TemplateException on a malformed entry.
 */
#include "platform/engine/RendererTemplates.h"

#include <fmt/format.h>

#include "platform/engine/Animator.h"
#include "platform/engine/CanvasTemplates.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/TrailRenderer.h"

namespace engine::detail {

void AddRendererBehaviourTypes(std::map<std::string, BehaviourRegistry::Factory, std::less<>>& types) {
    // {"sprite", "atlas", "color", "sortingLayer", "sortingOrder"}
    types["SpriteRenderer"] = [](SceneObject& o, const TemplateFields& f) {
        auto* r = o.AddBehaviour<SpriteRenderer>();
        // An "atlas" without a "sprite" has no effect, since both are read only here.
        if (f.Has("sprite")) r->sprite = Sprite{f.String("sprite"), f.String("atlas")};
        r->color = ReadColor(f, "color", r->color);
        r->sortingLayer = f.Int("sortingLayer", r->sortingLayer);
        r->sortingOrder = f.Int("sortingOrder", r->sortingOrder);
        r->enabled(f.Bool("enabled", r->enabled()));
    };
    // {"parameters": [{"name", "type": "Bool" or "Trigger"}, ...]}
    types["Animator"] = [](SceneObject& o, const TemplateFields& f) {
        auto* a = o.AddBehaviour<Animator>();
        const auto list = f.json().find("parameters");
        // A missing list is valid and leaves the animator without parameters from the template; a
        // list of the wrong kind throws.
        if (list == f.json().end()) return;
        if (!list->is_array()) throw TemplateException("member \"parameters\" is not an array");
        for (const auto& entry : *list) {
            // The animator is already on the object when this or a later check throws, and
            // parameters from earlier entries stay added to it.
            if (!entry.is_object()) throw TemplateException("a parameter of \"parameters\" is not an object");
            const TemplateFields p(entry);
            const std::string name = p.String("name");
            if (name.empty()) throw TemplateException("a parameter of \"parameters\" has no \"name\"");
            const std::string type = p.String("type");
            // The match is exact, so "bool" in lower case ends in the exception below.
            if (type == "Bool")
                a->AddParameter(name, Animator::ParameterType::Bool);
            else if (type == "Trigger")
                a->AddParameter(name, Animator::ParameterType::Trigger);
            else
                throw TemplateException(fmt::format("parameter \"{}\" has the unknown type \"{}\"", name, type));
        }
    };
    // {"time", "minVertexDistance", "emitting", "enabled"}
    types["TrailRenderer"] = [](SceneObject& o, const TemplateFields& f) {
        auto* t = o.AddBehaviour<TrailRenderer>();
        t->time = f.Float("time", t->time);
        t->minVertexDistance = f.Float("minVertexDistance", t->minVertexDistance);
        t->emitting(f.Bool("emitting", t->emitting()));
        t->enabled(f.Bool("enabled", t->enabled()));
    };
}

}  // namespace engine::detail
