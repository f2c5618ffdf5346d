/*
 * Fills the transition and button behaviours from the JSON fields of a template. Registration ties
 * a type name to a reader function, which receives the behaviour and its component's fields.
 * Mostly a member's present value is passed as the fallback, so a key left out keeps the class
 * default. Nested timing blocks go through DataOf, and the eased types share ReadEase, which picks
 * the reader for its values by overload.
 */
#include "ui/transitions/TransitionBehaviours.h"

#include <string_view>

#include "platform/engine/Template.h"
#include "ui/transitions/UIAnimationTransition.h"
#include "ui/transitions/UIButton.h"
#include "ui/transitions/UIFadeTransition.h"
#include "ui/transitions/UIScaleTransition.h"
#include "ui/transitions/UISlideTransition.h"

namespace {

using engine::TemplateFields;

// Eases are stored as the enum's integer, so renumbering EaseType changes what existing templates
// play; 2 gives QuadOut, for example.
Easing::EaseType EaseOf(const TemplateFields& f, std::string_view key, Easing::EaseType fallback) {
    return static_cast<Easing::EaseType>(f.Int(key, static_cast<int>(fallback)));
}

// Starts from a fresh TransitionData, so a missing block gives duration 0, delay 0 and the Lerp
// ease, and the caller's assignment replaces whatever the member held before.
TransitionData DataOf(const TemplateFields& f, std::string_view key) {
    TransitionData d;
    if (!f.Has(key)) return d;
    const TemplateFields data(f.json().at(std::string(key)));
    d.duration = data.Float("duration", d.duration);
    d.delay = data.Float("delay", d.delay);
    d.transitionType = static_cast<TransitionType>(data.Int("transitionType", static_cast<int>(d.transitionType)));
    d.easeType = EaseOf(data, "easeType", d.easeType);
    // Read whatever the transition type is; the run evaluates it only for TransitionType::Curve.
    if (data.Has("curve")) d.curve = engine::AnimationCurve::FromJson(data.json().at("curve"), "curve");
    return d;
}

void Read(const TemplateFields& f, std::string_view key, float& value) { value = f.Float(key, value); }
void Read(const TemplateFields& f, std::string_view key, engine::Vector3& value) { value = f.Vector(key, value); }
// A point as [x, y] (the engine's fields read three numbers only).
void Read(const TemplateFields& f, std::string_view key, engine::Vector2& value) {
    if (!f.Has(key)) return;
    const auto& list = f.json().at(std::string(key));
    // Checked before the conversion so that a wrong shape, such as [0, 1, 2], is reported with the
    // field's key.
    if (!list.is_array() || list.size() != 2 || !list[0].is_number() || !list[1].is_number())
        throw engine::TemplateException("\"" + std::string(key) + "\" must be an array of 2 numbers");
    value = {list[0].get<float>(), list[1].get<float>()};
}

// T selects the Read overload for the start and target values: a number for fade, two numbers for
// slide, three for scale.
template <class T>
void ReadEase(UIEaseTransition<T>& t, const TemplateFields& f) {
    t.isManualRegistration = f.Bool("isManualRegistration", t.isManualRegistration);
    t.appear = f.Bool("appear", t.appear);
    Read(f, "appearStart", t.appearStart);
    Read(f, "appearTarget", t.appearTarget);
    t.appearData = DataOf(f, "appearData");
    t.disappear = f.Bool("disappear", t.disappear);
    Read(f, "disappearStart", t.disappearStart);
    Read(f, "disappearTarget", t.disappearTarget);
    t.disappearData = DataOf(f, "disappearData");
}

}  // namespace

void RegisterTransitionBehaviours() {
    using engine::BehaviourRegistry;
    BehaviourRegistry::Register<UIFadeTransition>("UIFadeTransition", ReadEase<float>);
    BehaviourRegistry::Register<UISlideTransition>("UISlideTransition", ReadEase<engine::Vector2>);
    BehaviourRegistry::Register<UIScaleTransition>("UIScaleTransition", ReadEase<engine::Vector3>);
    BehaviourRegistry::Register<UIAnimationTransition>(
        "UIAnimationTransition", [](UIAnimationTransition& t, const TemplateFields& f) {
            t.isManualRegistration = f.Bool("isManualRegistration", t.isManualRegistration);
            t.appearClipName = f.String("appearClipName");
            t.disappearClipName = f.String("disappearClipName");
        });
    // The target is not a template field; Awake falls back to the button's own object.
    BehaviourRegistry::Register<UIButton>("UIButton", [](UIButton& b, const TemplateFields& f) {
        b.downScale = f.Vector("downScale", b.downScale);
        b.downTime = f.Float("downTime", b.downTime);
        b.downEasing = EaseOf(f, "downEasing", b.downEasing);
        b.upTime = f.Float("upTime", b.upTime);
        b.upEasing = EaseOf(f, "upEasing", b.upEasing);
        b.effectType = f.String("effectType", b.effectType);
    });
}
