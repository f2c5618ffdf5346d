#pragma once
// One category of the shop's list, placed under the shop popup's scroll content. For now it
// carries only its id, by which the popup scrolls to it; its name and products come with the shop
// catalogue.
#include <string>

#include "ui/binding/ViewModelBase.h"

class ShopCategoryViewModel : public ViewModelBase {
public:
    // The category id.
    const std::string& ID() const { return id_; }
    void ID(std::string id);

    BindingSource GetBindingMembers() const override;

private:
    std::string id_;
};
