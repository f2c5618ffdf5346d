/*
 * Records the calls made on frames, widgets and transitions as lines of one shared journal, so
 * that a test can compare their exact order across objects. The test owns the journal and hands
 * out a raw pointer to it, and an object without one stays silent. The numbered class templates
 * turn a runtime number into a distinct C++ type, for layers that key frames by class. The fake
 * transition keeps the completion callback of an appear or disappear until the test calls Finish,
 * so the state in the middle of an animation can be checked.
 */
#pragma once
// Frames, widgets and a transition that write what happens to them to one journal, for the tests
// of the frame cycle.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "ui/framework/ITransition.h"
#include "ui/framework/IUIWidget.h"
#include "ui/framework/UIPanel.h"
#include "ui/framework/UIPopup.h"
#include "ui/framework/UIProperties.h"

namespace ui_testing {

using Journal = std::vector<std::string>;

class TestPopupProperties : public UIPropertiesBase<TestPopupProperties, UIPopupProperties> {
public:
    std::string title;
    int count = 0;

    static const UIPropertyTable& Fields() {
        // Built once, on the first call, and chained to the base class's table, so a lookup can
        // reach the inherited popup fields as well as these two.
        static const UIPropertyTable table(&UIPopupProperties::Fields(),
                                           {UIPropertyField::Of("title", &TestPopupProperties::title),
                                            UIPropertyField::Of("count", &TestPopupProperties::count)});
        return table;
    }
};

// Records its hooks; "enabled" tells whether the object was active at OnAfterEnabled.
template <class Base>
class Recording : public Base {
public:
    // Not owned. It must outlive the frame, because hooks may still write while the frame is torn
    // down.
    Journal* journal = nullptr;

protected:
    void Write(const std::string& line) {
        if (journal) journal->push_back(line);
    }
    void OnInitialized() override { Write("OnInitialized"); }
    void OnPropertiesSet() override { Write("OnPropertiesSet"); }
    void OnBeforeAppear() override { Write("OnBeforeAppear"); }
    void OnAfterEnabled() override {
        // The base is a template parameter, so its members are found only through this->.
        Write(std::string("OnAfterEnabled ") + (this->sceneObject().activeSelf() ? "active" : "inactive"));
    }
    void OnAfterAppear() override { Write("OnAfterAppear"); }
    void OnBeforeDisappear() override { Write("OnBeforeDisappear"); }
    void OnAfterDisappear() override {
        Write(std::string("OnAfterDisappear ") + (this->sceneObject().activeSelf() ? "active" : "inactive"));
    }
};

class RecordingPopup : public Recording<UIPopup<TestPopupProperties>> {
protected:
    // The id goes in front because focus moves between popups that share a journal; the hooks
    // recorded in the base template carry no id.
    void OnFocus() override { Write(id + " OnFocus"); }
    void OnFocusLost() override { Write(id + " OnFocusLost"); }
};

class RecordingPanel : public Recording<UIPanel<>> {};

// Distinct classes of the recording frames: a layer holds one frame per class.
template <int N>
class NumberedPopup final : public RecordingPopup {};
template <int N>
class NumberedPanel final : public RecordingPanel {};

template <class Base, template <int> class Numbered, int... N>
Base* AddNumbered(engine::SceneObject& o, int n, std::integer_sequence<int, N...>) {
    // The fold below compares n with each N in turn and adds a behaviour only on a match; the
    // other steps pass the pointer on. With n = 2 just the class numbered 2 is added, and a number
    // outside the sequence leaves the result null.
    Base* made = nullptr;
    ((made = n == N ? static_cast<Base*>(o.AddBehaviour<Numbered<N>>()) : made), ...);
    return made;
}
// Valid numbers run from 0 to 7; a test that needs more frames in one layer has to raise this.
inline constexpr int NUMBERED_CLASSES = 8;
inline RecordingPopup* AddNumberedPopup(engine::SceneObject& o, int n) {
    return AddNumbered<RecordingPopup, NumberedPopup>(o, n, std::make_integer_sequence<int, NUMBERED_CLASSES>{});
}
inline RecordingPanel* AddNumberedPanel(engine::SceneObject& o, int n) {
    return AddNumbered<RecordingPanel, NumberedPanel>(o, n, std::make_integer_sequence<int, NUMBERED_CLASSES>{});
}

class RecordingWidget : public engine::Behaviour, public IUIWidget {
public:
    Journal* journal = nullptr;

    void OnRegistered(UIBase&) override { Write("widget OnRegistered"); }
    void OnPropertiesSet(UIBase&, const std::shared_ptr<IUIProperties>&) override { Write("widget OnPropertiesSet"); }
    void OnBeforeAppear(UIBase&, const std::shared_ptr<IUIProperties>&) override { Write("widget OnBeforeAppear"); }
    void OnAfterAppear(UIBase&, const std::shared_ptr<IUIProperties>&) override { Write("widget OnAfterAppear"); }
    void OnBeforeDisappear(UIBase&, const std::shared_ptr<IUIProperties>&) override {
        Write("widget OnBeforeDisappear");
    }
    void OnAfterDisappear(UIBase&, const std::shared_ptr<IUIProperties>&) override { Write("widget OnAfterDisappear"); }
    void OnUnregistered(UIBase&) override { Write("widget OnUnregistered"); }

private:
    void Write(const std::string& line) {
        if (journal) journal->push_back(line);
    }
};

// A transition that finishes when the test says so (Finish), or at once when `immediate`.
class FakeTransition : public engine::Behaviour, public ITransition {
public:
    Journal* journal = nullptr;
    std::string label = "transition";
    bool manual = false;
    bool immediate = false;

    bool ManualRegistration() const override { return manual; }
    void OnRegistered() override { Write(label + " registered"); }
    void AnimateAppear(std::function<void()> onComplete) override { Start("appear", std::move(onComplete)); }
    void AnimateDisappear(std::function<void()> onComplete) override { Start("disappear", std::move(onComplete)); }
    void CancelTransition() override {
        // The callback is dropped without being called, so a later Finish does nothing.
        Write(label + " cancelled");
        pending_ = nullptr;
    }
    void OnUnregistered() override { Write(label + " unregistered"); }

    bool Running() const { return static_cast<bool>(pending_); }
    void Finish() {
        // The callback is moved out and the member cleared before the call, so Running() is
        // already false inside it and a new run started from it is not wiped afterwards.
        auto done = std::move(pending_);
        pending_ = nullptr;
        if (done) done();
    }
    // The completion of the run in progress, kept to call it late (as a faulty transition would).
    std::function<void()> Completion() const { return pending_; }

private:
    void Start(const char* what, std::function<void()> onComplete) {
        Write(label + " " + what);
        // An immediate run calls back before AnimateAppear or AnimateDisappear returns and never
        // counts as running.
        if (immediate)
            onComplete();
        else
            pending_ = std::move(onComplete);
    }
    void Write(const std::string& line) {
        if (journal) journal->push_back(line);
    }
    std::function<void()> pending_;
};

}  // namespace ui_testing
