#pragma once
// One entry of a reward list: shows the reward's name, sprite and amount (counted up from 0), and
// starts the reward's paused coins from the entry when the reward is collected.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/utils/OrderedMap.h"
#include "ecs/gen/MetaApi.gen.h"
#include "meta/itemchest/types/ItemRarity.h"
#include "platform/ecs/EntityRef.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SpriteAtlas.h"
#include "ui/binding/BindingTable.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/flying/FlyingObjectData.h"

class RewardViewModel : public ViewModelBase {
public:
    // The coins of one reward, created paused and started by Collect.
    using FlyingObjects = std::shared_ptr<std::vector<std::shared_ptr<FlyingObjectData>>>;

    // The value half of the (id, reward) pairs that reward lists carry. Shared between the lists
    // and the coin helpers, so the coins they record here are the ones Collect starts.
    class RewardData {
    public:
        double amount = 0.0;
        ecs::EntityRef<MetaEntity> itemEntity;
        ItemRarity rarity = ItemRarity::Common;
        FlyingObjects flyingObjects;
        bool randomBlueprint = false;
        bool HasRarity = false;

        RewardData() = default;
        RewardData(double value, FlyingObjects flyers)
            : amount(value), flyingObjects(std::move(flyers)) {}
        RewardData(MetaEntity* item, FlyingObjects flyers)
            : itemEntity(item), flyingObjects(std::move(flyers)) {}
        RewardData(ItemRarity itemRarity, FlyingObjects flyers)
            : rarity(itemRarity), flyingObjects(std::move(flyers)), HasRarity(true) {}
    };
    using RewardPair = std::pair<std::string, std::shared_ptr<RewardData>>;
    using RewardList = std::shared_ptr<std::vector<RewardPair>>;
    // Rewards by id in the order first added (currency id to its merged reward, for example).
    using RewardMap = std::shared_ptr<OrderedMap<std::string, std::shared_ptr<RewardData>>>;

    // The seconds the amount takes to count up to its target.
    static constexpr float AMOUNT_SECONDS = 0.3f;
    static constexpr const char* RANDOM_BLUEPRINT_SPRITE = "Currencies#Currencies_RandomBlueprint";
    // How far from the entry (in world units) every coin but the first starts.
    static constexpr float COIN_SPREAD = 0.3f;

    // Set in the template.
    bool showRandomBlueprint = false;
    bool animateText = true;

    // The list binder hands the pair as a boxed RewardPair; anything else is ignored.
    void Initialize(BindingValue arg) override;
    void Initialize(const RewardPair& pair);
    void Destroy() override;
    // Starts the reward's paused coins from this entry's position.
    void Collect();

    const std::string& Id() const { return Id_; }
    const std::string& Name() const { return Name_; }
    const std::string& Amount() const { return Amount_; }
    double AmountNumber() const { return AmountNumber_; }
    const std::optional<engine::Sprite>& Sprite() const { return Sprite_; }
    // The item entity, an (id, rarity) pair, or nothing.
    const BindingValue& ItemData() const { return ItemData_; }
    const std::shared_ptr<RewardData>& rewardData() const { return rewardData_; }
    int target() const { return target_; }

    static const BindingTable<RewardViewModel>& Table();
    BindingSource GetBindingMembers() const override { return BindingSource::Of(this, Table()); }

private:
    engine::Routine CountUp(int to);
    void ShowAmount(int value);

    std::string Id_;
    std::string Name_;
    std::string Amount_;
    double AmountNumber_ = 0.0;
    std::optional<engine::Sprite> Sprite_;
    BindingValue ItemData_;
    std::shared_ptr<RewardData> rewardData_;
    int target_ = 0;
    engine::RoutineHandle counting_;
};
