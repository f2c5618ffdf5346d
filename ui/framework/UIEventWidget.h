#pragma once
// A widget that raises its events around the frame's appear and disappear, for handlers wired on
// the scene object (persistent calls in a template) or added in code. An event without handlers
// does nothing.
// In a template: {"type": "UIEventWidget", "onAfterAppear": [{"target": "..", "type": "T", "method": "M"}]}.
#include "platform/engine/Behaviour.h"
#include "platform/engine/UiEvent.h"
#include "ui/framework/IUIWidget.h"

class UIEventWidget : public engine::Behaviour, public IUIWidget {
public:
    engine::UiEvent<> onBeforeAppear;
    engine::UiEvent<> onAfterAppear;
    engine::UiEvent<> onBeforeDisappear;
    engine::UiEvent<> onAfterDisappear;

    void OnRegistered(UIBase&) override {}
    void OnPropertiesSet(UIBase&, const std::shared_ptr<IUIProperties>&) override {}
    void OnBeforeAppear(UIBase&, const std::shared_ptr<IUIProperties>&) override { Raise(onBeforeAppear); }
    void OnAfterAppear(UIBase&, const std::shared_ptr<IUIProperties>&) override { Raise(onAfterAppear); }
    void OnBeforeDisappear(UIBase&, const std::shared_ptr<IUIProperties>&) override { Raise(onBeforeDisappear); }
    void OnAfterDisappear(UIBase&, const std::shared_ptr<IUIProperties>&) override { Raise(onAfterDisappear); }
    void OnUnregistered(UIBase&) override {}

private:
    void Raise(const engine::UiEvent<>& event) { event.Invoke(&sceneObject()); }
};
