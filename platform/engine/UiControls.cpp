#include "platform/engine/UiControls.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/engine/Canvas.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::EffectiveInteractable(sceneObject());
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetBehaviour<Graphic>();
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) { Press(); }

void Button::Press() {
    if (IsInteractable()) onClick.Invoke(&sceneObject());
}

void Slider::minValue(float v) {
    minValue_ = v;
    Set(value_, false);
}

void Slider::maxValue(float v) {
    maxValue_ = v;
    Set(value_, false);
}

void Slider::wholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, false);
}

RectTransform* Slider::fillRect() const {
    const SceneObject* o = fillObject_.get();
    return o ? RectTransform::Of(*o) : nullptr;
}

void Slider::fillRect(RectTransform* rect) {
    fillObject_ = rect ? &rect->sceneObject() : nullptr;
    UpdateFill();
}

void Slider::value(float v) { Set(v, true); }

void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    const float range = maxValue_ - minValue_;
    return range == 0.0f ? 0.0f : (value_ - minValue_) / range;
}

void Slider::normalizedValue(float v) {
    const float t = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    value(minValue_ + (maxValue_ - minValue_) * t);
}

void Slider::Set(float v, bool notify) {
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    float clamped = std::isnan(v) ? minValue_ : std::clamp(v, lo, hi);
    if (wholeNumbers_) clamped = std::round(clamped);
    if (std::isnan(clamped)) clamped = 0.0f;
    const bool changed = clamped != value_;
    value_ = clamped;
    UpdateFill();
    if (changed && notify) onValueChanged.Invoke(&sceneObject(), value_);
}

void Slider::UpdateFill() {
    RectTransform* fill = fillRect();
    if (!fill) return;
    fill->anchorMin({0.0f, fill->anchorMin().y});
    fill->anchorMax({normalizedValue(), fill->anchorMax().y});
}

void Slider::Awake() {
    Selectable::Awake();
    if (!fillRect() && !fillRectPath.empty()) {
        if (SceneObject* o = PersistentCalls::FindTarget(sceneObject(), fillRectPath)) fillRect(RectTransform::Of(*o));
        if (!fillRect()) Log::Error(fmt::format("Slider \"{}\": no fill rect at \"{}\"", name(), fillRectPath));
    }
}

void Slider::OnEnable() { UpdateFill(); }

void InputField::SetTextWithoutNotify(std::string v) {
    if (characterLimit > 0 && v.size() > static_cast<std::size_t>(characterLimit)) v.resize(characterLimit);
    text_ = std::move(v);
}

void InputField::text(std::string v) {
    const std::string before = text_;
    SetTextWithoutNotify(std::move(v));
    if (text_ != before) onValueChanged.Invoke(&sceneObject(), text_);
}

void InputField::EndEdit() { onEndEdit.Invoke(&sceneObject(), text_); }

}  // namespace engine
