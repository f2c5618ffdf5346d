/*
 * Teaches the template system to build the binders: for each type name it registers a function
 * that copies the JSON fields into the binder. Property names and object paths are stored as plain
 * text and nothing is looked up here. The two helpers check the shape of nested lists and objects
 * and throw a TemplateException that tells what is malformed.
 */
#include "ui/binding/BindingBehaviours.h"

#include <string>
#include <vector>

#include "platform/engine/EngineErrors.h"
#include "platform/engine/Template.h"
#include "ui/binding/UIColorBinders.h"
#include "ui/binding/UIFillBinders.h"
#include "ui/binding/UIListBinder.h"
#include "ui/binding/UIStateBinder.h"
#include "ui/binding/UITextBinder.h"
#include "ui/binding/UIViewModelBinders.h"

namespace {

using engine::TemplateException;
using engine::TemplateFields;

// Turns a JSON array of strings into a vector, keeping its order; an empty array gives an empty
// vector. One entry of another kind rejects the whole list. The key serves only for the error
// text.
std::vector<std::string> Strings(const nlohmann::ordered_json& list, const char* key) {
    if (!list.is_array()) throw TemplateException(std::string("\"") + key + "\" is not a list of names");
    std::vector<std::string> out;
    for (const auto& item : list) {
        if (!item.is_string()) throw TemplateException(std::string("\"") + key + "\" holds a value that is not a name");
        out.push_back(item.get<std::string>());
    }
    return out;
}

UIBinderState ReadState(const nlohmann::ordered_json& item) {
    if (!item.is_object()) throw TemplateException("\"states\" holds an entry that is not an object");
    const TemplateFields entry(item);
    UIBinderState state;
    state.stateId.idBool = entry.Bool("bool", false);
    // The template has one "int" key for both integer and enumeration states, so the number goes
    // into both ids. An entry {"int": 2} yields idBool false, idInt 2 and idEnum 2.
    state.stateId.idInt = entry.Int("int", 0);
    state.stateId.idEnum = entry.Int("int", 0);
    state.stateId.idString = entry.String("string");
    // Without "objects" the state is still valid and its list of paths stays empty.
    if (entry.Has("objects")) state.activeSceneObjectPaths = Strings(item.at("objects"), "objects");
    return state;
}

}  // namespace

void RegisterBindingBehaviours() {
    using engine::BehaviourRegistry;
    BehaviourRegistry::Register<UITextBinder>("UITextBinder", [](UITextBinder& b, const TemplateFields& f) {
        // Names are appended in list order, so in ["Cost", "Properties.title"] "Cost" comes first.
        // Leaving "bind" out is allowed and adds no property.
        if (f.Has("bind"))
            for (auto& name : Strings(f.json().at("bind"), "bind")) b.bindProperties.emplace_back(std::move(name));
        // The binder's present format is passed as the fallback, so a template without "format"
        // keeps it.
        b.format = f.String("format", b.format);
    });
    BehaviourRegistry::Register<UIImageFillBinder>("UIImageFillBinder",
                                                   [](UIImageFillBinder& b, const TemplateFields& f) {
                                                       b.currentBindingProperty.name = f.String("current");
                                                       b.maxBindingProperty.name = f.String("max");
                                                   });
    BehaviourRegistry::Register<UIImageSpriteBinder>(
        "UIImageSpriteBinder",
        [](UIImageSpriteBinder& b, const TemplateFields& f) { b.spriteBindingProperty.name = f.String("bind"); });
    BehaviourRegistry::Register<UIImageNormalizedFillBinder>(
        "UIImageNormalizedFillBinder", [](UIImageNormalizedFillBinder& b, const TemplateFields& f) {
            b.normalizedBindingProperty.name = f.String("bind");
        });
    BehaviourRegistry::Register<UIListBinder>("UIListBinder", [](UIListBinder& b, const TemplateFields& f) {
        b.listBindingProperty.name = f.String("bind");
        b.listControllerPath = f.String("listController");
    });
    BehaviourRegistry::Register<UIStateBinder>("UIStateBinder", [](UIStateBinder& b, const TemplateFields& f) {
        b.stateBindingProperty.name = f.String("bind");
        if (!f.Has("states")) return;
        const auto& list = f.json().at("states");
        // Checked before the loop because the JSON library can also iterate an object, visiting
        // its values, or a lone number, visiting it once; either would otherwise pass as a list.
        if (!list.is_array()) throw TemplateException("\"states\" is not a list");
        for (const auto& item : list) b.states.push_back(ReadState(item));
    });
    BehaviourRegistry::Register<UIViewModelBinder>("UIViewModelBinder",
                                                   [](UIViewModelBinder& b, const TemplateFields& f) {
                                                       b.bindingProperty.name = f.String("bindingProperty");
                                                       b.targetViewModelPath = f.String("targetViewModel");
                                                   });
}
