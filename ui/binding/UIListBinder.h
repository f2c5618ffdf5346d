#pragma once
// Shows a bound list as the rows of a list controller: one row per item, in order, made from the
// template the item chooses (by index or by template) or else template 0. Each row's view model
// is initialised with its item's data when the row is added and destroyed when it is removed.
#include <memory>
#include <string>

#include "core/list/ListController.h"
#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"

class UIListBinder : public UIBinderBase {
public:
    // An item shown with template number `index` of the controller.
    struct ListBindingIndexData {
        BindingValue data;
        int index = 0;
    };
    // An item shown with the template `resource`.
    struct ListBindingResourceData {
        BindingValue data;
        std::shared_ptr<const engine::Template> resource;
    };

    BindingProperty listBindingProperty;
    // Set in the scene.
    engine::ObjectRef<ListController> listController;
    // From a template: the path (as UIScenePaths.h reads it) of the controller's object, resolved
    // when the binder is first enabled without a controller.
    std::string listControllerPath;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const std::string& propertyName) override;

private:
    void Refresh();
    void Add(ListController& controller, const BindingValue& item);
};
