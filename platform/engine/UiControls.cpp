/*
 * Implements the controls' behaviour: pointer clicks, slider values and text editing. Slider
 * changes go through Set, which clamps, stores, lays out the fill and then notifies. InputField
 * changes go through SetTextWithoutNotify, which cuts the text, puts the caret back on a valid
 * offset and redraws; text(v) and Edit add the notification. In both, listeners run after the new
 * state is stored. Focus is not kept in the field but read from the event system's selection.
 */
#include "platform/engine/UiControls.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/engine/Canvas.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::EffectiveInteractable(sceneObject());
}

void Selectable::Awake() {
    // A graphic assigned before waking is kept; otherwise the one on the same object is used.
    if (!targetGraphic) targetGraphic = GetBehaviour<Graphic>();
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) { Press(); }

void Button::Press() {
    if (IsInteractable()) onClick.Invoke(&sceneObject());
}

// Goes through Set even when the value stays the same, because the fill depends on the range too.
// With a value of 0.5, lowering the maximum from 1 to 0.25 in the same way leaves 0.25.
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
    // std::clamp would pass a NaN through, so it is caught first.
    const float t = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    value(minValue_ + (maxValue_ - minValue_) * t);
}

void Slider::Set(float v, bool notify) {
    // The bounds may be given in reverse, and std::clamp needs them ordered. With minValue 10 and
    // maxValue 0, a value of 5 is accepted and its normalised value is 0.5.
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    float clamped = std::isnan(v) ? minValue_ : std::clamp(v, lo, hi);
    if (wholeNumbers_) clamped = std::round(clamped);
    // Reached when minValue itself is NaN. A stored NaN would differ from itself and count as a
    // change on every call.
    if (std::isnan(clamped)) clamped = 0.0f;
    const bool changed = clamped != value_;
    value_ = clamped;
    UpdateFill();
    if (changed && notify) onValueChanged.Invoke(&sceneObject(), value_);
}

void Slider::UpdateFill() {
    RectTransform* fill = fillRect();
    if (!fill) return;
    // Only the horizontal anchors move; the vertical ones are written back as they were.
    fill->anchorMin({0.0f, fill->anchorMin().y});
    fill->anchorMax({normalizedValue(), fill->anchorMax().y});
}

void Slider::Awake() {
    Selectable::Awake();
    // A fill rect set in code before waking takes precedence over the path.
    if (!fillRect() && !fillRectPath.empty()) {
        if (SceneObject* o = PersistentCalls::FindTarget(sceneObject(), fillRectPath)) fillRect(RectTransform::Of(*o));
        if (!fillRect()) Log::Error(fmt::format("Slider \"{}\": no fill rect at \"{}\"", name(), fillRectPath));
    }
}

void Slider::OnEnable() { UpdateFill(); }

namespace {

// In UTF-8, each byte of a character after its first has the bit form 10xxxxxx.
bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

// The offset `at` moved back to the start of the character it falls in.
std::size_t CharacterStart(const std::string& text, std::size_t at) {
    // The end of the text is itself a valid offset. In "aé", which is three bytes, offset 2 falls
    // inside the second character and moves back to 1.
    at = std::min(at, text.size());
    while (at > 0 && at < text.size() && Continuation(text[at])) --at;
    return at;
}

}  // namespace

void InputField::SetTextWithoutNotify(std::string v) {
    // The limit is compared with the size in bytes, and the cut moves back so that no character is
    // split: a limit of 2 turns "aé" into "a".
    if (characterLimit > 0 && v.size() > static_cast<std::size_t>(characterLimit))
        v.resize(CharacterStart(v, static_cast<std::size_t>(characterLimit)));
    text_ = std::move(v);
    // The new text may be shorter, or have its character boundaries elsewhere, so the old caret is
    // fitted to it again.
    caretPosition(caret_);
    ShowText();
}

void InputField::text(std::string v) {
    // Compared after the cut, so text that the limit reduces to what was already there brings no
    // notification.
    const std::string before = text_;
    SetTextWithoutNotify(std::move(v));
    if (text_ != before) onValueChanged.Invoke(&sceneObject(), text_);
}

void InputField::EndEdit() { onEndEdit.Invoke(&sceneObject(), text_); }

void InputField::caretPosition(int position) {
    // A negative position must become 0 before the cast, or it would wrap to a huge offset and
    // land at the end.
    const std::size_t at = position < 0 ? 0 : static_cast<std::size_t>(position);
    caret_ = static_cast<int>(CharacterStart(text_, at));
    ShowText();
}

bool InputField::isFocused() const {
    const EventSystem* events = EventSystem::current();
    return events && events->currentSelectedGameObject() == &sceneObject() && IsInteractable();
}

void InputField::ActivateInputField() {
    if (EventSystem* events = EventSystem::current()) {
        // Noted only when the focus is gained; activating a field that already has it does not
        // make Update skip a frame.
        if (events->currentSelectedGameObject() != &sceneObject()) focusFrame_ = Time::frameCount();
        events->SetSelectedGameObject(&sceneObject());
    }
    ShowText();
}

void InputField::DeactivateInputField() {
    EventSystem* events = EventSystem::current();
    // Clears the selection only if it is this field, leaving another control's focus alone.
    if (events && events->currentSelectedGameObject() == &sceneObject()) events->SetSelectedGameObject(nullptr);
    ShowText();
}

void InputField::OnPointerClick(PointerEventData& /*eventData*/) {
    if (IsInteractable()) ActivateInputField();
}

void InputField::Awake() {
    Selectable::Awake();
    if (!textComponent && !textComponentPath.empty()) {
        if (SceneObject* o = PersistentCalls::FindTarget(sceneObject(), textComponentPath))
            textComponent = o->GetBehaviour<Text>();
        if (!textComponent) Log::Error(fmt::format("InputField \"{}\": no text at \"{}\"", name(), textComponentPath));
    }
    ShowText();
}

// The text goes in first because caretPosition clamps against the stored text.
void InputField::Edit(std::string next, int caret) {
    const std::string before = text_;
    SetTextWithoutNotify(std::move(next));
    caretPosition(caret);  // in place before the listeners hear of the change
    if (text_ != before) onValueChanged.Invoke(&sceneObject(), text_);
}

void InputField::Insert(const std::string& typed) {
    std::string printable;
    // Drops control characters. Bytes of multi-byte characters are 0x80 or above and pass.
    for (char c : typed)
        if (static_cast<unsigned char>(c) >= 0x20u && c != 0x7F) printable += c;
    if (printable.empty()) return;
    std::string next = text_;
    next.insert(static_cast<std::size_t>(caret_), printable);
    // With a limit of 3, typing "x" at caret 1 of "abc" makes "axbc", which is cut to "axb" with
    // the caret at 2.
    Edit(std::move(next), caret_ + static_cast<int>(printable.size()));
}

void InputField::Update() {
    // A field takes keys from the frame after it gained the focus: the key that moved the focus
    // here is not its own.
    if (!isFocused() || focusFrame_ == Time::frameCount()) {
        ShowText();
        return;
    }
    Insert(Input::inputString());
    // Read after Insert, which moves the caret past the typed text. The chain below then handles
    // at most one editing key per frame.
    const auto at = static_cast<std::size_t>(caret_);
    if (Input::GetKeyDown("backspace") && at > 0) {
        // Steps back over continuation bytes to remove a whole character: in "aé" with the caret
        // at 3, bytes 1 and 2 go and the caret ends at 1.
        std::size_t from = at - 1;
        while (from > 0 && Continuation(text_[from])) --from;
        std::string next = text_;
        next.erase(from, at - from);
        Edit(std::move(next), static_cast<int>(from));
    } else if (Input::GetKeyDown("delete") && at < text_.size()) {
        std::size_t to = at + 1;
        while (to < text_.size() && Continuation(text_[to])) ++to;
        std::string next = text_;
        next.erase(at, to - at);
        Edit(std::move(next), caret_);
    } else if (Input::GetKeyDown("left") && at > 0) {
        std::size_t from = at - 1;
        while (from > 0 && Continuation(text_[from])) --from;
        caretPosition(static_cast<int>(from));
    } else if (Input::GetKeyDown("right") && at < text_.size()) {
        std::size_t to = at + 1;
        while (to < text_.size() && Continuation(text_[to])) ++to;
        caretPosition(static_cast<int>(to));
    } else if (Input::GetKeyDown("home")) {
        caretPosition(0);
    } else if (Input::GetKeyDown("end")) {
        caretPosition(static_cast<int>(text_.size()));
    }
    // Tested after the edits, so the submitted text includes what was typed this frame.
    if (Input::GetKeyDown("return") || Input::GetKeyDown("keypad enter")) onSubmit.Invoke(&sceneObject(), text_);
    ShowText();
}

void InputField::ShowText() {
    Text* shown = textComponent.get();
    if (!shown) return;
    std::string display = text_;
    // The mark goes into the copy only and never becomes part of the stored text.
    if (isFocused()) display.insert(static_cast<std::size_t>(caret_), "|");
    shown->text = std::move(display);
}

}  // namespace engine
