#include "meta/shop/ShopCategoryViewModel.h"

#include <utility>

void ShopCategoryViewModel::ID(std::string id) {
    id_ = std::move(id);
    OnPropertyChanged("ID");
}

BindingSource ShopCategoryViewModel::GetBindingMembers() const {
    static const BindingTable<ShopCategoryViewModel> table =
        BindingTable<ShopCategoryViewModel>().Property("ID", &ShopCategoryViewModel::ID);
    return BindingSource::Of(this, table);
}
