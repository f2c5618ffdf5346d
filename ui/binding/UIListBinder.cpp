/*
 * Rebuilds the controller's rows from a bound list. Enabling finds the controller and draws; a
 * notification naming the member clears the rows and adds them all again, with no comparing of old
 * and new items. Add picks the template and hooks the row's view model to the row's creation and
 * removal. Disabling clears the rows.
 */
#include "ui/binding/UIListBinder.h"

#include "core/logging/Dbg.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/framework/UIScenePaths.h"

void UIListBinder::OnEnable() {
    UIBinderBase::OnEnable();
    // A controller already set wins over the path, and one found by path is kept, so later enables
    // skip the search.
    if (!listController && !listControllerPath.empty())
        if (engine::SceneObject* o = FindUIObject(sceneObject(), listControllerPath))
            listController = o->GetBehaviour<ListController>();
    Refresh();
}

void UIListBinder::OnDisable() {
    if (ListController* controller = listController.get()) controller->ClearList();
    UIBinderBase::OnDisable();
}

void UIListBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const std::string& propertyName) {
    if (propertyName == listBindingProperty.name) Refresh();
}

void UIListBinder::Refresh() {
    const BindingValue value = listBindingProperty.GetPropertyValue(viewModel());
    const BindingList* list = value.AsList();
    // A value that is not a list leaves the present rows alone, whereas an empty list goes on and
    // clears them.
    if (list == nullptr) return;
    ListController* controller = listController.get();
    if (controller == nullptr) {
        Dbg::LogError<UIListBinder>("No list controller set on " + sceneObject().name());
        return;
    }
    controller->ClearList();
    // The list may be the view model's own: copy it first, as rows initialised below may change it.
    const std::vector<BindingValue> items = **list;
    for (const BindingValue& item : items) Add(*controller, item);
}

void UIListBinder::Add(ListController& controller, const BindingValue& item) {
    ListController::ListElementHandle* handle = nullptr;
    const BindingValue* data = &item;
    if (const auto* byIndex = item.As<ListBindingIndexData>()) {
        // With 3 templates the indexes 0 to 2 pass; -1 or 3 is logged and gives no row, while the
        // items after it are still added.
        if (byIndex->index < 0 || byIndex->index >= static_cast<int>(controller.templates.size())) {
            Dbg::LogError<UIListBinder>("No row template " + std::to_string(byIndex->index) + " on " +
                                        controller.sceneObject().name());
            return;
        }
        handle = &controller.AddElementWithIndex(byIndex->index);
        // The row's view model gets the wrapped data, not the wrapper that chose the template.
        data = &byIndex->data;
    } else if (const auto* byResource = item.As<ListBindingResourceData>()) {
        if (byResource->resource == nullptr) {
            Dbg::LogError<UIListBinder>("A list item without a row template on " + controller.sceneObject().name());
            return;
        }
        handle = &controller.AddElementWithResource(byResource->resource);
        data = &byResource->data;
    } else {
        if (controller.templates.empty()) {
            Dbg::LogError<UIListBinder>("No row template on " + controller.sceneObject().name());
            return;
        }
        handle = &controller.AddElement();
    }
    // The captured pointer leads into the copy of the items local to Refresh, so it is good only
    // while Refresh runs.
    handle->OnCreate<ViewModelBase>([data](ViewModelBase* vm) {
        if (vm != nullptr) vm->Initialize(*data);
    });
    handle->OnDestroy([](engine::SceneObject* row) {
        if (ViewModelBase* vm = row != nullptr ? row->GetBehaviour<ViewModelBase>() : nullptr) vm->Destroy();
    });
}
