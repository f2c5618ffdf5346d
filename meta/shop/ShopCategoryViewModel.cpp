/*
 * Fills one shop category from its config entity: the id, the name and a list of product elements.
 * Each product id is looked up, filtered by whether it is listed, and paired with the data and
 * template its element needs. Bound views learn of the result through the change notices sent once
 * all three values are set.
 */
#include "meta/shop/ShopCategoryViewModel.h"

#include <memory>
#include <utility>

#include "core/config/ConfigManager.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "meta/shop/ShopExtensions.h"
#include "platform/engine/Template.h"
#include "ui/binding/UIListBinder.h"

// Changes the id alone; the name and elements stay those of the category given to Initialize.
void ShopCategoryViewModel::ID(std::string id) {
    id_ = std::move(id);
    OnPropertyChanged("ID");
}

BindingList ShopCategoryViewModel::BuildElements(const ConfigEntity& category) {
    auto elements = std::make_shared<std::vector<BindingValue>>();
    // A category without bundles gives an empty list, not a null one.
    if (!category.hasShopCategory() || !category.shopCategory().bundles) return elements;
    for (const std::string& productId : *category.shopCategory().bundles) {
        // An id without a record is reported by the lookup and left out.
        ConfigEntity* product = ConfigManager::GetConfig(productId);
        if (product == nullptr || !ShopExtensions::IsProductListed(*product)) continue;
        // Products with trigger functions or a timed config have state that changes during play,
        // so their element binds to the meta entity; the others bind straight to the config
        // record.
        const bool needsEntity = (product->hasShopProductConfig() && product->shopProductConfig().triggerFunctions) ||
                                 product->hasTimedShopProductConfig();
        UIListBinder::ListBindingResourceData element;
        if (needsEntity)
            element.data = ShopExtensions::GetProductEntity(productId);
        else
            element.data = product;
        // Without a prefab the element is still added, with its resource left unset.
        if (product->hasPrefab()) element.resource = engine::Template::Load(product->prefab().path);
        elements->push_back(std::move(element));
    }
    return elements;
}

void ShopCategoryViewModel::Initialize(BindingValue arg) {
    ConfigEntity* const* category = arg.As<ConfigEntity*>();
    if (category == nullptr || *category == nullptr) return;
    id_ = ShopExtensions::IdOf(**category);
    name_ = (*category)->hasInfo() ? (*category)->info().name : std::string();
    elements_ = BuildElements(**category);
    OnPropertyChanged("ID");
    OnPropertyChanged("Name");
    OnPropertyChanged("Elements");
}

void ShopCategoryViewModel::Destroy() {
    // Clears the shared list itself, so other holders of the pointer see it empty too.
    if (elements_) elements_->clear();
}

BindingSource ShopCategoryViewModel::GetBindingMembers() const {
    static const BindingTable<ShopCategoryViewModel> table =
        BindingTable<ShopCategoryViewModel>()
            .Property("ID", &ShopCategoryViewModel::ID)
            .Property("Name", &ShopCategoryViewModel::Name)
            .Property("Elements", &ShopCategoryViewModel::Elements);
    return BindingSource::Of(this, table);
}
