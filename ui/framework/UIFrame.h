#pragma once
// A frame over the properties class T: its four states (hidden, appearing, shown, disappearing),
// the hooks derived frames override, its widgets and its transitions.
//
// Hooks, in the order they run:
//   OnInitialized      once, inside Initialize: the object was just deactivated; manager is set,
//                      the transition controller and the widgets do not exist yet
//   OnPropertiesSet    first at every Show, with Properties() already new; the "Properties."
//                      notifications and the widgets' OnPropertiesSet follow
//   OnBeforeAppear     at Show from hidden or disappearing (the object may still be inactive);
//                      the widgets' OnBeforeAppear follows
//   OnAfterEnabled     right after the object is activated, before the appear transitions
//   OnAfterAppear      when every appear transition has finished; the widgets' OnAfterAppear and
//                      the caller's onShowed follow
//   OnBeforeDisappear  at Hide while active, after the widgets' OnBeforeDisappear
//   OnAfterDisappear   when every disappear transition has finished: the object is inactive and
//                      the widgets have had OnAfterDisappear; then the frame counts as hidden and
//                      the caller's onHide runs
// A frame without transitions appears and disappears whole inside Show and Hide.
#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "core/logging/ClassName.h"
#include "platform/engine/SceneObject.h"
#include "ui/framework/IUIWidget.h"
#include "ui/framework/TransitionController.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIFrameworkErrors.h"

template <class T>
class UIFrame : public UIBase {
    static_assert(std::is_base_of_v<IUIProperties, T> && std::is_default_constructible_v<T>,
                  "a frame's properties class is an IUIProperties made without arguments");

public:
    using PropertiesType = T;

    // The properties of the current showing (none before the first show).
    const std::shared_ptr<T>& Properties() const { return properties; }
    std::shared_ptr<IUIProperties> CurrentProperties() const override { return properties; }

    engine::SceneObject& Instance() override { return sceneObject(); }

    void Initialize(UIControlModule& controlModule) override {
        manager = &controlModule;
        sceneObject().SetActive(false);
        OnInitialized();
        transitionController = std::make_unique<TransitionController>(sceneObject());
        for (IUIWidget* w : sceneObject().template GetBehavioursInChildren<IUIWidget>(true)) RegisterWidget(*w);
    }

    void Show(std::shared_ptr<IUIProperties> newProperties, std::function<void()> onShowed) override {
        RequireInitialized("Show");
        properties = TakeProperties(newProperties);
        OnPropertiesSet();
        for (const auto& field : T::Fields().declared()) OnPropertyChanged("Properties." + field.name);
        const std::shared_ptr<IUIProperties> given = properties;
        for (IUIWidget* w : WidgetSnapshot()) w->OnPropertiesSet(*this, given);
        if (isActive && !isActiveButWillChange) return;

        isActive = true;
        isActiveButWillChange = false;
        OnBeforeAppear();
        for (IUIWidget* w : WidgetSnapshot()) w->OnBeforeAppear(*this, given);
        sceneObject().SetActive(true);
        OnAfterEnabled();
        transitionController->AnimateAppear([this, onShowed = std::move(onShowed)] {
            OnAfterAppear();
            const std::shared_ptr<IUIProperties> current = properties;
            for (IUIWidget* w : WidgetSnapshot()) w->OnAfterAppear(*this, current);
            if (onShowed) onShowed();
        });
    }

    void Hide(std::function<void()> onHide) override {
        RequireInitialized("Hide");
        if (!isActive) return;
        const std::shared_ptr<IUIProperties> current = properties;
        for (IUIWidget* w : WidgetSnapshot()) w->OnBeforeDisappear(*this, current);
        OnBeforeDisappear();
        isActiveButWillChange = true;
        transitionController->AnimateDisappear([this, onHide = std::move(onHide)] {
            sceneObject().SetActive(false);
            const std::shared_ptr<IUIProperties> last = properties;
            for (IUIWidget* w : WidgetSnapshot()) w->OnAfterDisappear(*this, last);
            OnAfterDisappear();
            isActive = false;
            isActiveButWillChange = false;
            if (onHide) onHide();
        });
    }

    // Under `parent` keeping the world position; the last child when `index` is 0 or less, else at `index`.
    void SetParent(engine::SceneObject* parent, int index) override {
        sceneObject().SetParent(parent, true);
        if (index > 0)
            sceneObject().SetSiblingIndex(index);
        else
            sceneObject().SetAsLastSibling();
    }

    std::shared_ptr<IUIProperties> GetDefaultPropertyClone() const override {
        return defaultProperties ? defaultProperties->Clone() : nullptr;
    }

    void RegisterTransition(ITransition& transition) {
        RequireInitialized("RegisterTransition");
        transitionController->RegisterTransition(transition);
    }
    void UnregisterTransition(ITransition& transition) {
        RequireInitialized("UnregisterTransition");
        transitionController->UnregisterTransition(transition);
    }
    void RegisterWidget(IUIWidget& widget) {
        widgets.push_back(&widget);
        widget.OnRegistered(*this);
    }
    // A widget not registered is ignored.
    void UnregisterWidget(IUIWidget& widget) {
        auto it = std::find(widgets.begin(), widgets.end(), &widget);
        if (it == widgets.end()) return;
        widgets.erase(it);
        widget.OnUnregistered(*this);
    }

    // Hidden: neither; appearing or shown: active; disappearing: both.
    bool IsActive() const { return isActive; }
    bool IsActiveButWillChange() const { return isActiveButWillChange; }
    TransitionController* GetTransitionController() const { return transitionController.get(); }
    const std::vector<IUIWidget*>& Widgets() const { return widgets; }

    // A new T at creation; copied for every show through GetDefaultPropertyClone.
    std::shared_ptr<T> defaultProperties = std::make_shared<T>();

protected:
    virtual void OnInitialized() {}
    virtual void OnPropertiesSet() {}
    virtual void OnBeforeAppear() {}
    virtual void OnAfterAppear() {}
    virtual void OnAfterEnabled() {}
    virtual void OnBeforeDisappear() {}
    virtual void OnAfterDisappear() {}

    std::shared_ptr<T> properties;
    bool isActive = false;
    bool isActiveButWillChange = false;
    UIControlModule* manager = nullptr;
    std::unique_ptr<TransitionController> transitionController;
    std::vector<IUIWidget*> widgets;

private:
    static std::shared_ptr<T> TakeProperties(const std::shared_ptr<IUIProperties>& given) {
        if (!given) return nullptr;
        auto taken = std::dynamic_pointer_cast<T>(given);
        if (!taken)
            throw InvalidCastException(fmt::format("Properties of class {} cannot be taken as {}",
                                                   logging::ShortClassName(typeid(*given)), logging::ClassName<T>()));
        return taken;
    }
    // Widgets may unregister from inside their own callbacks.
    std::vector<IUIWidget*> WidgetSnapshot() const { return widgets; }
    void RequireInitialized(const char* operation) const {
        if (!transitionController)
            throw FrameNotInitializedException(
                fmt::format("{} on frame \"{}\" before its control module initialised it", operation, id));
    }
};
