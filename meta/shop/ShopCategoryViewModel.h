#pragma once
// One category of the shop's list, placed under the shop popup's scroll content: its id (by which
// the popup scrolls to it), its shown name and its products, each a list element made from the
// product's own template. A triggered or timed product is an element only while its meta entity
// carries the listed flag; the element's data is then that entity, else the product's record.
#include <string>

#include "ecs/gen/ConfigFwd.gen.h"
#include "platform/ecs/EntityRef.h"
#include "ui/binding/ViewModelBase.h"

class ShopCategoryViewModel : public ViewModelBase {
public:
    // The category id.
    const std::string& ID() const { return id_; }
    void ID(std::string id);
    const std::string& Name() const { return name_; }
    const BindingList& Elements() const { return elements_; }

    // With the category's config entity (a ConfigEntity*); anything else shows nothing.
    void Initialize(BindingValue arg) override;
    void Destroy() override;

    BindingSource GetBindingMembers() const override;

    // The elements of `category`: each listed product of its bundles in order, with its template.
    static BindingList BuildElements(const ConfigEntity& category);

protected:
    void OnDestroy() override { Destroy(); }

private:
    std::string id_;
    std::string name_;
    BindingList elements_;
};
