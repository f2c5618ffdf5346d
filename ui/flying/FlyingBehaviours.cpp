/*
 * Links the type names that templates use to the flying behaviours, each with a function that
 * copies template fields onto the behaviour. Optional fields fall back to the member's current
 * value, so a template that omits them keeps the class defaults. The module gets only paths here;
 * its Initialize later turns them into objects, so the fields must be applied first.
 */
#include "ui/flying/FlyingBehaviours.h"

#include "platform/engine/EngineErrors.h"
#include "platform/engine/Template.h"
#include "ui/flying/DefaultFlyingObject.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/flying/FlyingObjectTarget.h"
#include "ui/flying/TextFlyingObject.h"
#include "ui/flying/UIAnimatedProgressBar.h"

void RegisterFlyingBehaviours() {
    using engine::BehaviourRegistry;
    using engine::TemplateFields;
    BehaviourRegistry::Register<DefaultFlyingObject>(
        "DefaultFlyingObject", [](DefaultFlyingObject& b, const TemplateFields& f) {
            b.speed = f.Float("speed", b.speed);
            b.easeType = static_cast<Easing::EaseType>(f.Int("easeType", static_cast<int>(b.easeType)));
        });
    BehaviourRegistry::Register<TextFlyingObject>("TextFlyingObject", [](TextFlyingObject& b, const TemplateFields& f) {
        b.movementScale = f.Float("movementScale", b.movementScale);
        // The curve is parsed only when the template has it; otherwise the one set by the class
        // stays.
        if (f.Has("movementCurve"))
            b.movementCurve = engine::AnimationCurve::FromJson(f.json().at("movementCurve"), "movementCurve");
        if (f.Has("alphaCurve"))
            b.alphaCurve = engine::AnimationCurve::FromJson(f.json().at("alphaCurve"), "alphaCurve");
    });
    BehaviourRegistry::Register<FlyingObjectTarget>("FlyingObjectTarget",
                                                    [](FlyingObjectTarget& b, const TemplateFields& f) {
                                                        b.id = f.String("id");
                                                        b.dynamic = f.Bool("dynamic", false);
                                                    });
    BehaviourRegistry::Register<FlyingObjectModule>(
        "FlyingObjectModule", [](FlyingObjectModule& m, const TemplateFields& f) {
            // Used when the template names no layers: the empty path gives "Default" no node, so
            // its flights are parented to the target root.
            std::vector<FlyingObjectModule::LayerPath> layers{{"Default", ""}};
            if (f.Has("layers")) {
                const auto& list = f.json().at("layers");
                if (!list.is_array()) throw engine::TemplateException("\"layers\" is not a list");
                // A written list replaces the default entry, even when empty. A flight whose layer
                // is then missing from it still goes under the target root.
                layers.clear();
                for (const auto& entry : list) {
                    if (!entry.is_object())
                        throw engine::TemplateException("\"layers\" holds an entry that is not an object");
                    const TemplateFields layer(entry);
                    layers.push_back({layer.String("id"), layer.String("transform")});
                }
            }
            m.SetPaths(f.String("targetRoot"), f.String("uiCamera"), std::move(layers));
        });
    BehaviourRegistry::Register<UIAnimatedProgressBar>(
        "UIAnimatedProgressBar",
        [](UIAnimatedProgressBar& b, const TemplateFields& f) { b.speed = f.Float("speed", b.speed); });
}
