/*
 * Turns shop config and player state into bindable properties, and turns a buy action into a
 * purchase request. Initialize reads the bound value, fills the backing fields and, in the view
 * models that follow live data, registers listeners whose callbacks recompute those fields and
 * announce them through OnPropertyChanged. Listeners sit either on entities created here, which
 * Destroy destroys, or on existing product and purchase entities, from which Destroy only removes
 * the listener. A purchase ends as a PurchaseCurrencyShopProduct component on a new meta entity;
 * no currency is deducted here.
 */
#include "meta/shop/ShopViewModels.h"

#include <algorithm>
#include <memory>

#include "core/config/ConfigManager.h"
#include "core/gameutils/SpriteLoader.h"
#include "core/gameutils/TimeHelper.h"
#include "core/utils/NumberExtensions.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "gameui/flying/FlyingObjectHelper.h"
#include "gameui/shortcuts/UIHelper.h"
#include "gameui/shortcuts/UIViews.h"
#include "meta/currency/CurrencyExtensions.h"
#include "meta/shop/ShopCategoryViewModel.h"
#include "meta/shop/ShopExtensions.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Template.h"
#include "ui/binding/UIListBinder.h"

namespace {

MetaContext& Meta() { return Contexts::sharedInstance().meta(); }

// The product id a view model is initialised with, as text.
std::string ProductIdOf(const BindingValue& arg) {
    // As gives a pointer that is null when the value cannot be read as text, so such an argument
    // becomes an empty id instead of a null dereference.
    const std::string* id = arg.As<std::string>();
    return id != nullptr ? *id : std::string();
}

// True only for a counter above 0. A missing entity, a missing counter and a counter of 0 all mean
// the normal price applies.
bool HasFreePurchase(const std::string& productId) {
    const MetaEntity* entity = ShopExtensions::GetProductEntity(productId);
    return entity != nullptr && entity->hasFreePurchaseCounter() && entity->freePurchaseCounter().value > 0;
}

}  // namespace

// --- ShopViewModel ---------------------------------------------------------------------------------

BindingList ShopViewModel::BuildElements() {
    // Each call builds a new vector, so a list handed out earlier is not altered by a rebuild.
    auto elements = std::make_shared<std::vector<BindingValue>>();
    for (ConfigEntity* category : Contexts::sharedInstance().config().GetEntities(ConfigMatcher::ShopCategory())) {
        if (!category->shopCategory().bundles) continue;
        bool listed = false;
        // One listed product is enough to keep the category, so the scan stops at the first hit:
        // with three ids of which the second is listed, the third is never looked up. Ids without
        // a config are passed over.
        for (const std::string& productId : *category->shopCategory().bundles) {
            ConfigEntity* product = ConfigManager::GetConfig(productId);
            if (product != nullptr && ShopExtensions::IsProductListed(*product)) {
                listed = true;
                break;
            }
        }
        if (!listed) continue;
        UIListBinder::ListBindingResourceData element;
        element.data = category;
        // A category without a prefab is still added, only with its resource left at the default.
        if (category->hasPrefab()) element.resource = engine::Template::Load(category->prefab().path);
        elements->push_back(std::move(element));
    }
    return elements;
}

// populateElements has to be set before this runs, because it is read only here. When it is off,
// Elements stays unset and neither purchases nor product removals are listened to; the lock and
// the badge listeners are registered either way.
void ShopViewModel::Initialize(BindingValue) {
    MetaContext& meta = Meta();
    if (populateElements) {
        UpdateElements();
        // The purchases entity belongs to the meta context, so it is remembered separately from
        // the entities created below: Destroy must take this listener off it and leave the entity
        // alive.
        if (MetaEntity* purchases = meta.purchasedProductsEntity()) {
            purchases->AddPurchasedProductsListener(static_cast<IPurchasedProductsListener*>(this));
            purchases_ = purchases;
        }
        MetaEntity* removed = meta.CreateEntity();
        removed->AddAnyShopProductRemovedListener(static_cast<IAnyShopProductRemovedListener*>(this));
        removedListener_ = removed;
    }
    // One entity carries the three listeners that both kinds of screen need, so destroying that
    // single entity ends all three subscriptions.
    MetaEntity* listeners = meta.CreateEntity();
    listeners->AddAnyCurrencyListener(static_cast<IAnyCurrencyListener*>(this));
    listeners->AddAnyFreePurchaseCounterListener(static_cast<IAnyFreePurchaseCounterListener*>(this));
    listeners->AddAnyPlayerLevelListener(static_cast<IAnyPlayerLevelListener*>(this));
    listeners_ = listeners;
    UpdateLock();
}

void ShopViewModel::UpdateElements() {
    Elements_ = BuildElements();
    OnPropertyChanged("Elements");
}

// A missing shop config gives an unlock level of 0 and a missing player level counts as 0, so
// without a config the shop is unlocked. The bound is inclusive: with an unlock level of 5, a
// player at level 4 is locked out and one at level 5 gets in.
void ShopViewModel::UpdateLock() {
    const ConfigEntity* shop = Contexts::sharedInstance().config().shopConfigEntity();
    UnlockLevel_ = shop != nullptr ? shop->shopConfig().unlockLevel : 0;
    MetaContext& meta = Meta();
    const int level = meta.hasPlayerLevel() ? meta.playerLevel().currentLevel : 0;
    IsUnlocked_ = level >= UnlockLevel_;
    OnPropertyChanged("UnlockLevel");
    OnPropertyChanged("IsUnlocked");
}

// The badge has two independent causes: holding at least one of either key, or a free purchase
// waiting on a product that some category contains. The keys are checked first because that needs
// no walk over the categories, which is skipped once a key has set the badge.
void ShopViewModel::UpdateNotification() {
    MetaContext& meta = Meta();
    bool badge = false;
    for (const char* key : {NORMAL_KEY, GOLDEN_KEY}) {
        // The entity and its currency component are confirmed before GetCurrency is asked for the
        // amount, so a key the player has no record of counts as none held.
        if (ShopExtensions::GetProductEntity(key) != nullptr && ShopExtensions::GetProductEntity(key)->hasCurrency() &&
            CurrencyExtensions::GetCurrency(meta, key) > 0)
            badge = true;
    }
    if (!badge) {
        // Fetched once ahead of the loop, since every product with a free purchase is compared
        // with the same categories.
        const auto categories = Contexts::sharedInstance().config().GetEntities(ConfigMatcher::ShopCategory());
        for (MetaEntity* entity :
             meta.GetEntities(ecs::AllOf(MetaMatcher::FreePurchaseCounter(), MetaMatcher::UniqueId()))) {
            if (entity->freePurchaseCounter().value <= 0) continue;
            const std::string& id = entity->uniqueId().id;
            for (ConfigEntity* category : categories) {
                const auto& bundles = category->shopCategory().bundles;
                // A free counter alone does not light the badge; the product id must also be in a
                // category's bundles. A product with a counter of 2 that no category names leaves
                // the badge off.
                if (bundles && std::find(bundles->begin(), bundles->end(), id) != bundles->end()) badge = true;
            }
            if (badge) break;
        }
    }
    HasNotification_ = badge;
    OnPropertyChanged("HasNotification");
}

void ShopViewModel::OpenShopPopup(const std::string& source) {
    // The source is captured by value, so the callback does not depend on the caller's string
    // still existing when the popup asks for its properties.
    UIViews::Popup::Shop().Show([source](std::shared_ptr<ShopPopupProperties> p) {
        p->source = source;
        return p;
    });
}

void ShopViewModel::OnPurchasedProducts(
    MetaEntity*, const std::shared_ptr<OrderedMap<std::string, std::vector<engine::DateTime>>>&) {
    // The changed purchases are not read from the argument. The whole list is rebuilt, because a
    // purchase can change which products are listed and so whether a category still has one.
    UpdateElements();
}
void ShopViewModel::OnAnyShopProductRemoved(MetaEntity*) { UpdateElements(); }
void ShopViewModel::OnAnyCurrency(MetaEntity*, double) { UpdateNotification(); }
void ShopViewModel::OnAnyFreePurchaseCounter(MetaEntity*, int) { UpdateNotification(); }
void ShopViewModel::OnAnyPlayerLevel(MetaEntity*, int) { UpdateLock(); }

// The references are reset after use, and each is checked for null first, so this can run both by
// a direct call and again through OnDestroy. It also copes with references that Initialize never
// set when populateElements was off.
void ShopViewModel::Destroy() {
    if (MetaEntity* listeners = listeners_.get()) listeners->Destroy();
    listeners_.reset();
    if (MetaEntity* removed = removedListener_.get()) removed->Destroy();
    removedListener_.reset();
    if (MetaEntity* purchases = purchases_.get(); purchases != nullptr && purchases->hasPurchasedProductsListener())
        purchases->RemovePurchasedProductsListener(static_cast<IPurchasedProductsListener*>(this));
    purchases_.reset();
    // This empties the shared vector itself rather than dropping the handle, so whoever still
    // holds the same list sees it empty too.
    if (Elements_) Elements_->clear();
}

BindingSource ShopViewModel::GetBindingMembers() const {
    // The table is a function-local static: it is built on the first call and shared by all
    // instances, while Of pairs it with this one. The names here must match the strings passed to
    // OnPropertyChanged, or a change is announced under a name no property has.
    static const BindingTable<ShopViewModel> table = BindingTable<ShopViewModel>()
                                                         .Property("HasNotification", &ShopViewModel::HasNotification)
                                                         .Property("IsUnlocked", &ShopViewModel::IsUnlocked)
                                                         .Property("UnlockLevel", &ShopViewModel::UnlockLevel)
                                                         .Property("Elements", &ShopViewModel::Elements);
    return BindingSource::Of(this, table);
}

// --- ShopProductViewModel --------------------------------------------------------------------------

void ShopProductViewModel::Initialize(BindingValue arg) {
    // The argument is tried as a config entity first, then as a meta entity whose unique id leads
    // to the config. If neither gives a product, the method returns before touching a field, so
    // earlier values stay and nothing is announced.
    ConfigEntity* product = nullptr;
    if (ConfigEntity* const* config = arg.As<ConfigEntity*>()) {
        product = *config;
    } else if (MetaEntity* const* meta = arg.As<MetaEntity*>(); meta != nullptr && *meta != nullptr) {
        if ((*meta)->hasUniqueId() && ConfigManager::HasConfig((*meta)->uniqueId().id))
            product = ConfigManager::GetConfig((*meta)->uniqueId().id);
    }
    if (product == nullptr) return;
    Id_ = ShopExtensions::IdOf(*product);
    Name_ = product->hasInfo() ? product->info().name : std::string();
    Description_ = product->hasInfo() ? product->info().description : std::string();
    Type_ = product->hasCurrencyShopProductConfig() ? PurchaseType::Currency : PurchaseType::None;
    IsTimed_ = product->hasTimedShopProductConfig();
    // A new list is made on each call, so it exists but is empty for a product without rewards,
    // and the filter never alters the config's own reward list.
    Rewards_ = std::make_shared<std::vector<RewardViewModel::RewardPair>>();
    if (const auto rewards = ShopExtensions::GetProductRewards(*product); rewards && rewards->allRewards) {
        for (const auto& reward : *rewards->allRewards)
            if (std::find(filterOutRewards.begin(), filterOutRewards.end(), reward.first) == filterOutRewards.end())
                Rewards_->push_back(reward);
    }
    // Taken after filtering, so it matches the first entry of Rewards. With rewards A and B and A
    // in filterOutRewards, the first reward is B; if nothing is left, it is a default pair.
    FirstReward_ = Rewards_->empty() ? RewardViewModel::RewardPair{} : Rewards_->front();
    for (const char* name : {"Id", "Name", "Description", "Type", "IsTimed", "Rewards", "FirstReward"})
        OnPropertyChanged(name);
}

BindingSource ShopProductViewModel::GetBindingMembers() const {
    static const BindingTable<ShopProductViewModel> table =
        BindingTable<ShopProductViewModel>()
            .Property("Id", &ShopProductViewModel::Id)
            .Property("Name", &ShopProductViewModel::Name)
            .Property("Description", &ShopProductViewModel::Description)
            .Property("Type", &ShopProductViewModel::Type)
            .Property("IsTimed", &ShopProductViewModel::IsTimed)
            .Property("Rewards", &ShopProductViewModel::Rewards)
            .Property("FirstReward", &ShopProductViewModel::FirstReward);
    return BindingSource::Of(this, table);
}

// --- CurrencyShopProductViewModel ------------------------------------------------------------------

void CurrencyShopProductViewModel::Initialize(BindingValue arg) {
    const std::string productId = ProductIdOf(arg);
    // A row's binders run before the row is given its product: no id yet, nothing to show.
    if (productId.empty()) return;
    ConfigEntity* product = ConfigManager::GetConfig(productId);
    if (product == nullptr) return;
    // Only the number of units is taken from the cost lookup here; the element view model finds
    // the index of the price within those units itself.
    CurrentOption_ = {product, ShopExtensions::GetShopCurrencyCost(*product).first};
    // One row is made for each key of the cost map, the key being the number of units. Keys 1 and
    // 10 give the options (product, 1) and (product, 10).
    CurrencyOptions_ = std::make_shared<std::vector<BindingValue>>();
    if (product->hasCurrencyShopProductConfig() && product->currencyShopProductConfig().costMap)
        for (const auto& entry : *product->currencyShopProductConfig().costMap)
            CurrencyOptions_->push_back(ShopProductOption{product, entry.first});
    // NotFree is the starting point and remains for a product with no entity or no counter. With a
    // counter, a value of 1 gives Free and 0 gives Recharging.
    FreeState_ = FreeStatus::NotFree;
    if (MetaEntity* entity = ShopExtensions::GetProductEntity(productId)) {
        entity->AddFreePurchaseCounterListener(static_cast<IFreePurchaseCounterListener*>(this));
        entity_ = entity;
        if (entity->hasFreePurchaseCounter())
            FreeState_ = entity->freePurchaseCounter().value > 0 ? FreeStatus::Free : FreeStatus::Recharging;
    }
    OnPropertyChanged("CurrentOption");
    OnPropertyChanged("CurrencyOptions");
    OnPropertyChanged("FreeState");
}

void CurrencyShopProductViewModel::OnFreePurchaseCounter(MetaEntity*, int value) {
    // The callback reports a counter, so the product has free purchases and the state can only
    // move between Free and Recharging, not back to NotFree.
    FreeState_ = value > 0 ? FreeStatus::Free : FreeStatus::Recharging;
    OnPropertyChanged("FreeState");
}

void CurrencyShopProductViewModel::Destroy() {
    // The entity is the product's own and is used elsewhere, so only this listener is removed. The
    // component is checked first, as the entity may no longer carry it.
    if (MetaEntity* entity = entity_.get(); entity != nullptr && entity->hasFreePurchaseCounterListener())
        entity->RemoveFreePurchaseCounterListener(static_cast<IFreePurchaseCounterListener*>(this));
    entity_.reset();
}

BindingSource CurrencyShopProductViewModel::GetBindingMembers() const {
    static const BindingTable<CurrencyShopProductViewModel> table =
        BindingTable<CurrencyShopProductViewModel>()
            .Property("CurrentOption", &CurrencyShopProductViewModel::CurrentOption)
            .Property("CurrencyOptions", &CurrencyShopProductViewModel::CurrencyOptions)
            .Property("FreeState", &CurrencyShopProductViewModel::FreeState);
    return BindingSource::Of(this, table);
}

// --- CurrencyShopProductElementViewModel -----------------------------------------------------------

void CurrencyShopProductElementViewModel::Initialize(BindingValue arg) {
    const ShopProductOption* option = arg.As<ShopProductOption>();
    // Without a usable option product_ stays as it was, null on a new view model, and Update,
    // CreateRequest and Purchase all return early on null.
    if (option == nullptr || option->first == nullptr) return;
    product_ = option->first;
    units_ = option->second;
    Update();
    MetaEntity* listener = Meta().CreateEntity();
    listener->AddAnyCurrencyListener(static_cast<IAnyCurrencyListener*>(this));
    listener_ = listener;
}

// Recomputes the price and the balance together and announces every property. It runs at
// Initialize, on any currency change and just before a paid purchase, so index_, currencyId_ and
// price_ always come from the same lookup.
void CurrencyShopProductElementViewModel::Update() {
    if (product_ == nullptr) return;
    const auto [units, index] = ShopExtensions::GetShopCurrencyCost(*product_, units_);
    index_ = index;
    // A negative index means no price was found. The currency id is cleared, which makes known
    // false below, so the option counts as unaffordable even though its price is 0 and 0 is not
    // less than 0.
    if (index < 0) {
        currencyId_.clear();
        price_ = 0.0;
    } else {
        // The index is a position in the price list of the units returned with it, so both results
        // of the lookup are used together here.
        const auto& option = product_->currencyShopProductConfig().costMap->at(units)[static_cast<std::size_t>(index)];
        currencyId_ = option.currencyId;
        price_ = option.currencyAmount;
    }
    MetaContext& meta = Meta();
    // A currency without an entity or currency component is treated as 0 held and never
    // affordable. For a known one the comparison is inclusive: 50 held pays a price of 50, 49 does
    // not.
    const bool known = !currencyId_.empty() && ShopExtensions::GetProductEntity(currencyId_) != nullptr &&
                       ShopExtensions::GetProductEntity(currencyId_)->hasCurrency();
    const double held = known ? CurrencyExtensions::GetCurrency(meta, currencyId_) : 0.0;
    IsHardCurrency_ = currencyId_ == ShopExtensions::HARD_CURRENCY;
    CurrentCost_ = NumberExtensions::FormatString(price_, false);
    CostCurrency_ = currencyId_.empty() ? std::string() : UIHelper::GetCurrencyRichText(currencyId_);
    CurrentAmount_ = NumberExtensions::FormatString(held, false);
    OpenAmount_ = units_;
    CanAfford_ = known && held >= price_;
    for (const char* name :
         {"IsHardCurrency", "CurrentCost", "CostCurrency", "CurrentAmount", "OpenAmount", "CanAfford"})
        OnPropertyChanged(name);
}

void CurrencyShopProductElementViewModel::CreateRequest() const {
    if (product_ == nullptr) return;
    // The request names the product, the units and the position of the price, not the amount, so
    // the code that handles it has to look the price up again.
    Meta().CreateEntity()->AddPurchaseCurrencyShopProduct(ShopExtensions::IdOf(*product_), units_, index_);
}

void CurrencyShopProductElementViewModel::OpenConfirmation() {
    // The caller must have checked that product_ is not null. Everything the popup needs is copied
    // into locals first, because naming a member inside the lambda would capture this, and the
    // popup could then reach a view model that is already gone.
    ConfigEntity* product = product_;
    const int units = units_;
    const int index = index_;
    const std::string name = product->hasInfo() ? product->info().name : std::string();
    const std::string image = product->hasInfo() ? product->info().image : std::string();
    RewardViewModel::RewardList rewards;
    // The rewards are looked up only when the product has no image name. They come straight from
    // the product, without the filterOutRewards setting of ShopProductViewModel.
    if (image.empty())
        if (const auto data = ShopExtensions::GetProductRewards(*product)) rewards = data->allRewards;
    std::optional<engine::Sprite> sprite;
    if (!image.empty())
        if (const engine::Sprite* loaded = SpriteLoader::GetSprite(image)) sprite = *loaded;
    const std::string currency = currencyId_;
    const double price = price_;
    const std::string productId = ShopExtensions::IdOf(*product);
    UIViews::Popup::ShopConfirmation().Show([=](std::shared_ptr<ShopConfirmationPopupProperties> p) {
        p->name = name;
        p->rewards = rewards;
        p->sprite = sprite;
        p->costCurrency = currency;
        p->costAmount = price;
        // Makes the same request as CreateRequest, but from captured copies, so confirming works
        // without this view model and buys the option that was shown.
        p->purchase = [productId, units, index] {
            Meta().CreateEntity()->AddPurchaseCurrencyShopProduct(productId, units, index);
        };
        return p;
    });
}

void CurrencyShopProductElementViewModel::Purchase(bool confirmIfHardCurrency) {
    if (product_ == nullptr) return;
    // A free purchase skips both the balance check and the confirmation, yet sends the same
    // request, with units and index included.
    if (!HasFreePurchase(ShopExtensions::IdOf(*product_))) {
        // Refreshes the balance and price first, so that the decisions below do not rest on values
        // from the last currency event.
        Update();
        if (!CanAfford_) {
            FlyingObjectHelper::ShowFlyingTextOnClick("Not enough \n" + currencyId_ + "s!",
                                                      engine::Vector3{0.0f, NOT_ENOUGH_OFFSET_Y, 0.0f});
            return;
        }
        if (IsHardCurrency_ && confirmIfHardCurrency) {
            OpenConfirmation();
            return;
        }
    }
    CreateRequest();
}

void CurrencyShopProductElementViewModel::OnAnyCurrency(MetaEntity*, double) { Update(); }

void CurrencyShopProductElementViewModel::Destroy() {
    // This entity was created in Initialize only to carry the listener, so it is destroyed whole
    // instead of having the listener removed.
    if (MetaEntity* listener = listener_.get()) listener->Destroy();
    listener_.reset();
}

BindingSource CurrencyShopProductElementViewModel::GetBindingMembers() const {
    using VM = CurrencyShopProductElementViewModel;
    static const BindingTable<VM> table = BindingTable<VM>()
                                              .Property("IsHardCurrency", &VM::IsHardCurrency)
                                              .Property("CurrentCost", &VM::CurrentCost)
                                              .Property("CostCurrency", &VM::CostCurrency)
                                              .Property("CurrentAmount", &VM::CurrentAmount)
                                              .Property("OpenAmount", &VM::OpenAmount)
                                              .Property("CanAfford", &VM::CanAfford);
    return BindingSource::Of(this, table);
}

// --- Countdowns ------------------------------------------------------------------------------------

void TimedShopProductViewModel::Initialize(BindingValue arg) {
    const std::string productId = ProductIdOf(arg);
    if (!ConfigManager::HasConfig(productId)) return;
    MetaEntity* entity = ShopExtensions::GetProductEntity(productId);
    if (entity == nullptr) return;
    entity->AddTimedShopProductListener(static_cast<ITimedShopProductListener*>(this));
    entity_ = entity;
    // Calls the callback directly to fill the text at once, instead of leaving it empty until the
    // next change of the component.
    if (entity->hasTimedShopProduct()) OnTimedShopProduct(entity, entity->timedShopProduct().remainingTime);
}

void TimedShopProductViewModel::OnTimedShopProduct(MetaEntity*, float remainingTime) {
    RemainingTime_ = TimeHelper::FormatTime(remainingTime);
    OnPropertyChanged("RemainingTime");
}

void TimedShopProductViewModel::Destroy() {
    if (MetaEntity* entity = entity_.get(); entity != nullptr && entity->hasTimedShopProductListener())
        entity->RemoveTimedShopProductListener(static_cast<ITimedShopProductListener*>(this));
    entity_.reset();
}

BindingSource TimedShopProductViewModel::GetBindingMembers() const {
    static const BindingTable<TimedShopProductViewModel> table =
        BindingTable<TimedShopProductViewModel>().Property("RemainingTime", &TimedShopProductViewModel::RemainingTime);
    return BindingSource::Of(this, table);
}

void RefreshingShopProductViewModel::Initialize(BindingValue arg) {
    MetaEntity* entity = ShopExtensions::GetProductEntity(ProductIdOf(arg));
    if (entity == nullptr) return;
    entity->AddRefreshingShopProductListener(static_cast<IRefreshingShopProductListener*>(this));
    entity_ = entity;
    // As with the timed product, the current component is passed through the callback so the first
    // text and later ones are formed in the same way.
    if (entity->hasRefreshingShopProduct())
        OnRefreshingShopProduct(entity, entity->refreshingShopProduct().checkTimer,
                                entity->refreshingShopProduct().nextRefreshDate);
}

void RefreshingShopProductViewModel::OnRefreshingShopProduct(MetaEntity*, double,
                                                             const engine::DateTime& nextRefreshDate) {
    // The time left is worked out from the refresh date and the current UTC time, and the check
    // timer is ignored. A date 90 seconds ahead passes 90 to FormatTime. The text is a snapshot
    // that changes only when this callback runs.
    RemainingTime_ = TimeHelper::FormatTime((nextRefreshDate - engine::Clock::UtcNow()).TotalSeconds());
    OnPropertyChanged("RemainingTime");
}

void RefreshingShopProductViewModel::Destroy() {
    if (MetaEntity* entity = entity_.get(); entity != nullptr && entity->hasRefreshingShopProductListener())
        entity->RemoveRefreshingShopProductListener(static_cast<IRefreshingShopProductListener*>(this));
    entity_.reset();
}

BindingSource RefreshingShopProductViewModel::GetBindingMembers() const {
    static const BindingTable<RefreshingShopProductViewModel> table =
        BindingTable<RefreshingShopProductViewModel>().Property("RemainingTime",
                                                                &RefreshingShopProductViewModel::RemainingTime);
    return BindingSource::Of(this, table);
}
