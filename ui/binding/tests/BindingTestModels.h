/*
 * Supplies two view models, a popup's properties and a bare frame whose members are reached by
 * name. The view models and the frame answer GetBindingMembers with themselves paired with their
 * class's table, a function-local static shared by all instances. A change is stored first and
 * then announced by name: Set does this for a view model's field, Show for the frame's properties.
 * Names in tables and notifications are plain strings, so they have to be kept equal by hand.
 */
#pragma once
// The view models and the frame the binder tests bind to.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/SpriteAtlas.h"
#include "ui/binding/BindingTable.h"
#include "ui/binding/UITemplateBinders.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIProperties.h"

// Each value but None is a single bit, so a sum stands for a set: 3 is Walk and Run together.
enum class Moves {
    None = 0,
    Walk = 1,
    Run = 2,
    Jump = 4
};
template <>
inline constexpr bool IsFlagsEnumeration<Moves> = true;

// A view model with one member of each kind the binders read; Set raises the notification.
class ShopViewModel : public ViewModelBase {
public:
    int gold = 0;
    double maxGold = 0;
    float ratio = 0;
    std::string title;
    bool open = false;
    Moves moves = Moves::None;
    std::optional<engine::Color> tint;
    std::optional<engine::Sprite> icon;
    BindingList items;
    BindingTemplate badge;
    std::string badgePath;
    BindingValue anything;  // any values at all
    BindingValue other;

    // What Initialize received, and how often Destroy ran.
    std::vector<BindingValue> initializedWith;
    int destroyed = 0;

    // Being static, it has no pointer to member, so Table() enters it as a property through a
    // lambda that ignores its object.
    static int Version() { return 3; }

    // Assigns before it notifies, so a listener that reads the member during the call finds the
    // new value. It notifies even when the value is unchanged. Nothing ties name to field: for
    // gold the caller has to pass "Gold", as in Table().
    template <class F, class V>
    void Set(F& field, V value, const std::string& name) {
        field = std::move(value);
        OnPropertyChanged(name);
    }

    void Initialize(BindingValue arg) override { initializedWith.push_back(std::move(arg)); }
    void Destroy() override { ++destroyed; }

    static const BindingTable<ShopViewModel>& Table() {
        static const BindingTable<ShopViewModel> table =
            BindingTable<ShopViewModel>()
                .Field("Gold", &ShopViewModel::gold)
                .Field("MaxGold", &ShopViewModel::maxGold)
                .Field("Ratio", &ShopViewModel::ratio)
                .Field("Title", &ShopViewModel::title)
                .Field("Open", &ShopViewModel::open)
                .Field("Moves", &ShopViewModel::moves)
                .Field("Tint", &ShopViewModel::tint)
                .Field("Icon", &ShopViewModel::icon)
                .Field("Items", &ShopViewModel::items)
                .Field("Badge", &ShopViewModel::badge)
                .Field("BadgePath", &ShopViewModel::badgePath)
                .Field("Anything", &ShopViewModel::anything)
                .Field("Other", &ShopViewModel::other)
                .Property("Version", [](const ShopViewModel&) { return Version(); });
        return table;
    }
    BindingSource GetBindingMembers() const override { return BindingSource::Of(this, Table()); }
};

// A view model of another class, whose table takes over the shop's and redefines one member.
class SaleViewModel : public ShopViewModel {
public:
    std::string Gold() const { return "sale"; }
    static const BindingTable<SaleViewModel>& SaleTable() {
        // Gold is entered after Inherit, so the name that gave the int field now gives the text
        // "sale"; the other names still reach the shop's members.
        static const BindingTable<SaleViewModel> table =
            BindingTable<SaleViewModel>().Inherit(ShopViewModel::Table()).Property("Gold", &SaleViewModel::Gold);
        return table;
    }
    // Without this override a sale would be bound through the shop's table, and Gold would read
    // the int.
    BindingSource GetBindingMembers() const override { return BindingSource::Of(this, SaleTable()); }
};

class RewardProperties : public UIPropertiesBase<RewardProperties, UIPopupProperties> {
public:
    std::string title;
    int amount = 0;
    Moves moves = Moves::None;
    static const UIPropertyTable& Fields() {
        static const UIPropertyTable table(&UIPopupProperties::Fields(),
                                           {UIPropertyField::Of("title", &RewardProperties::title),
                                            UIPropertyField::Of("amount", &RewardProperties::amount),
                                            UIPropertyField::Of("moves", &RewardProperties::moves)});
        return table;
    }
};

// The least of a frame: shown with properties, it notifies "Properties." and each field its class declares.
class RewardFrame : public UIBase, public IBindingSource {
public:
    int coins = 7;

    engine::SceneObject& Instance() override { return sceneObject(); }
    void Initialize(UIControlModule&) override {}
    void Show(std::shared_ptr<IUIProperties> properties, std::function<void()>) override {
        // Stored before the loop, so a listener that asks for CurrentProperties while being
        // notified gets the new object.
        properties_ = std::move(properties);
        // Announces Properties.title, Properties.amount and Properties.moves, whatever object was
        // passed, even a null one.
        for (const auto& field : RewardProperties::Fields().declared()) OnPropertyChanged("Properties." + field.name);
    }
    void Hide(std::function<void()>) override {}
    void SetParent(engine::SceneObject*, int) override {}
    std::shared_ptr<IUIProperties> GetDefaultPropertyClone() const override {
        return std::make_shared<RewardProperties>();
    }
    // Null until the first Show; Hide leaves the last properties in place.
    std::shared_ptr<IUIProperties> CurrentProperties() const override { return properties_; }

    BindingSource GetBindingMembers() const override {
        static const BindingTable<RewardFrame> table = BindingTable<RewardFrame>().Field("Coins", &RewardFrame::coins);
        return BindingSource::Of(this, table);
    }

private:
    std::shared_ptr<IUIProperties> properties_;
};
