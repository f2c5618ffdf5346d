#pragma once
// UI controls: buttons, sliders and text input fields. A control is interactable when its own flag is set, it is
// enabled and active, and its canvas groups are interactable (CanvasGroup::EffectiveInteractable).
// Main thread only.
#include <string>

#include "platform/engine/EventSystem.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UiEvent.h"

namespace engine {

class RectTransform;

class Selectable : public Behaviour {
public:
    bool interactable = true;
    // The graphic the control shows itself with (the event system hits that one); may be none.
    ObjectRef<Graphic> targetGraphic;

    bool IsInteractable() const;

protected:
    void Awake() override;
};

// A button: a click on it (pointer down and up on it, see EventSystem.h) runs `onClick` when it is
// interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    using ButtonClickedEvent = UiEvent<>;
    ButtonClickedEvent onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // Runs the click as a pointer would (nothing when not interactable).
    void Press();
};

// A value between minValue and maxValue, shown by a fill rect whose horizontal extent follows the
// normalised value (its anchorMax.x is set to it, anchorMin.x to 0).
class Slider : public Selectable {
public:
    using SliderEvent = UiEvent<float>;
    SliderEvent onValueChanged;
    // The UI rect that shows the fill (null: nothing to lay out); kept through its object.
    RectTransform* fillRect() const;
    void fillRect(RectTransform* rect);
    // From a template: the fill rect's object, looked up as a persistent call's target is
    // (UiEvent.h), when the slider wakes without a fill rect.
    std::string fillRectPath;

    float minValue() const { return minValue_; }
    // The value is clamped again into the new range (without a notification).
    void minValue(float v);
    float maxValue() const { return maxValue_; }
    void maxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void wholeNumbers(bool v);

    float value() const { return value_; }
    // Clamped to [minValue, maxValue] (rounded when wholeNumbers; a value that is not a number
    // counts as minValue); onValueChanged runs when the stored value changes.
    void value(float v);
    void SetValueWithoutNotify(float v);
    // (value - min) / (max - min); 0 when the range is empty.
    float normalizedValue() const;
    void normalizedValue(float v);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    void UpdateFill();

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    ObjectRef<SceneObject> fillObject_;
};

class Text;

// A text input field: the text typed or set, with a notification when it changes (by the player's
// typing or by text(v)) and when editing ends. The field that holds the focus (the event system's
// selection) takes each frame's typed text (Input::inputString) at its caret, and the editing keys:
// "backspace", "delete", "left", "right", "home", "end"; "return" (or "keypad enter") submits.
// A click on it gives it the focus; it takes input from the next frame on. Its text component, when it has one, shows the text, with a
// "|" at the caret while focused.
class InputField : public Selectable, public IPointerClickHandler {
public:
    using InputFieldEvent = UiEvent<std::string>;
    InputFieldEvent onValueChanged;
    InputFieldEvent onEndEdit;
    InputFieldEvent onSubmit;
    // 0: no limit.
    int characterLimit = 0;
    ObjectRef<Text> textComponent;
    // From a template: the text component's object, looked up as a persistent call's target is.
    std::string textComponentPath;

    const std::string& text() const { return text_; }
    // Cut to characterLimit; onValueChanged runs when the stored text changes.
    void text(std::string v);
    void SetTextWithoutNotify(std::string v);
    // The end of an edit (focus lost or the return key): onEndEdit with the text.
    void EndEdit();

    // A byte offset into the text, on a character boundary; set values are clamped to the text.
    int caretPosition() const { return caret_; }
    void caretPosition(int position);
    // Whether the field holds the focus and takes input (interactable).
    bool isFocused() const;
    // Gives the field the focus (the current event system's selection); nothing without one.
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Insert(const std::string& typed);
    void Edit(std::string next, int caret);
    void ShowText();
    std::string text_;
    int caret_ = 0;
    int focusFrame_ = -1;
};

}  // namespace engine
