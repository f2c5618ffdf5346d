/*
 * Moves currency amounts over time and on request, through components on the meta context. A
 * change to a rechargeable amount makes the start system add or remove CurrencyRecharge; while
 * that component exists, the recharge system gathers frame time in it and credits units through
 * ReplaceCurrency, which the start system reacts to in turn. Energy refills go through
 * CurrencyExtensions, and infinite currencies count down separately. The two timer systems do
 * nothing until Initialize has fetched their group.
 */
#include "meta/currency/CurrencySystems.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/config/ConfigManager.h"
#include "core/constants/Constants.h"
#include "core/gameservices/ITimeService.h"
#include "core/random/RandomUtils.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "gameui/flying/CurrencyFlyingObjectData.h"
#include "meta/currency/CurrencyExtensions.h"
#include "platform/engine/Random.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/framework/UIManager.h"

namespace {

// The configuration of a currency entity when it has a recharge record, else none.
ConfigEntity* RechargeConfig(const MetaEntity& entity) {
    // The currency's unique id is also the key of its configuration record.
    if (!entity.hasUniqueId()) return nullptr;
    ConfigEntity* config = ConfigManager::GetConfig(entity.uniqueId().id);
    return config != nullptr && config->hasCurrencyRechargeConfig() ? config : nullptr;
}

}  // namespace

// --- StartCurrencyRechargeSystem -------------------------------------------------------------------

StartCurrencyRechargeSystem::StartCurrencyRechargeSystem(Contexts& contexts)
    : ecs::ReactiveSystem<MetaEntity>(
          contexts.meta(), ecs::Added(ecs::AllOf(MetaMatcher::Currency(), MetaMatcher::CurrencyRechargable()))) {}

bool StartCurrencyRechargeSystem::Filter(MetaEntity& /*entity*/) { return true; }

void StartCurrencyRechargeSystem::Execute(std::vector<MetaEntity*>& entities) {
    for (MetaEntity* entity : entities) {
        // The entity was collected when its amount changed and may have lost the component since.
        if (!entity->hasCurrency()) continue;
        ConfigEntity* config = RechargeConfig(*entity);
        if (config == nullptr) continue;
        const float cap = CurrencyExtensions::GetRechargeCap(*entity, *config);
        if (entity->currency().amount < cap) {
            // Adding only when absent keeps the progress of a running recharge; a new one starts
            // at 0 seconds.
            if (!entity->hasCurrencyRecharge())
                entity->AddCurrencyRecharge(0.0f, config->currencyRechargeConfig().duration);
        } else if (entity->hasCurrencyRecharge()) {
            entity->RemoveCurrencyRecharge();
        }
    }
}

// --- CurrencyRechargeSystem ------------------------------------------------------------------------

CurrencyRechargeSystem::CurrencyRechargeSystem(Contexts& contexts) : meta_(contexts.meta()) {}

void CurrencyRechargeSystem::Initialize() {
    group_ = &meta_.GetGroup(ecs::AllOf(MetaMatcher::Currency(), MetaMatcher::CurrencyRecharge()));
}

void CurrencyRechargeSystem::Execute() {
    if (group_ == nullptr || group_->count() == 0) return;
    const float delta = GameServices::Time()->DeltaTime();
    // Looping over the buffer rather than the group lets the body remove the component that makes
    // an entity a member.
    for (MetaEntity* entity : group_->GetEntities(buffer_)) {
        if (!entity->hasCurrencyRecharge()) continue;
        CurrencyRechargeComponent& recharge = entity->currencyRecharge();
        const float old = recharge.current;
        // Written in place so that listeners are not called every frame.
        recharge.current += delta;
        // Copied out, as the Replace below may run listeners and the later steps should not depend
        // on the reference.
        const float current = recharge.current;
        const float duration = recharge.duration;
        // Notifies when the whole second changes: 1.9 to 2.1 does, 2.1 to 2.4 does not.
        if (std::trunc(old) != std::trunc(current)) entity->ReplaceCurrencyRecharge(current, duration);
        // A duration of 0 or less adds no units.
        if (duration <= 0.0f || current < duration) continue;
        ConfigEntity* config = RechargeConfig(*entity);
        if (config == nullptr) continue;
        // After a long frame several units can be due: 125 seconds at a duration of 60 give 2
        // units and leave 5 seconds.
        const float remainder = std::fmod(current, duration);
        const float units = std::floor(current / duration);
        const float cap = CurrencyExtensions::GetRechargeCap(*entity, *config);
        // With 4 held, 2 units due and a cap of 5, the result is 5 and the surplus unit is
        // dropped.
        const double amount = std::min(entity->currency().amount + units, static_cast<double>(cap));
        entity->ReplaceCurrency(amount);
        // Below the cap the leftover seconds count towards the next unit; at the cap they are
        // discarded with the recharge.
        if (cap > amount)
            entity->ReplaceCurrencyRecharge(remainder, duration);
        else
            entity->RemoveCurrencyRecharge();
    }
}

// --- AddEnergySystem -------------------------------------------------------------------------------

AddEnergySystem::AddEnergySystem(Contexts& contexts)
    : ecs::ReactiveSystem<MetaEntity>(contexts.meta(), ecs::Added(MetaMatcher::AddEnergy())), meta_(contexts.meta()) {}

bool AddEnergySystem::Filter(MetaEntity& /*entity*/) { return true; }

AddEnergySystem::Flyers AddEnergySystem::FlyersOf(double amount) {
    // A refill of 50 gives 20 flyers carrying 2.5 each; one of 5 gives 5 flyers carrying 1 each.
    const double count = std::min(amount, static_cast<double>(MAX_FLYERS));
    // Written as a negated comparison so that NaN also yields no flyers.
    if (!(count > 0)) return {};
    return {static_cast<int>(std::ceil(count)), amount / count};
}

void AddEnergySystem::Execute(std::vector<MetaEntity*>& entities) {
    const char* energy = Constants::Currency::ENERGY;
    ConfigEntity* config = ConfigManager::GetConfig(energy);
    for (MetaEntity* request : entities) {
        if (!request->hasAddEnergy()) continue;
        // Must be a copy, because the request that owns the component is destroyed on the next
        // line.
        const AddEnergyComponent refill = request->addEnergy();
        // Destroyed before any outcome is known, so a request that cannot be paid is dropped, not
        // retried.
        request->Destroy();
        double amount = refill.amount;
        if (amount <= 0) {
            if (config == nullptr || !config->hasCurrencyRechargeConfig()) continue;
            // This is the configured base maximum, without the extras that GetRechargeCap adds.
            amount = config->currencyRechargeConfig().max;
        }
        if (refill.costCurrency.empty()) {
            // A free refill passes no event data and so sends no economy event.
            CurrencyExtensions::AddCurrency(meta_, energy, amount);
        } else if (CurrencyExtensions::CanAfford(meta_, refill.costCurrency, refill.cost)) {
            const CurrencyEventData data(EVENT_TYPE, energy);
            // The result can be ignored: false for an infinite cost currency means nothing was
            // deducted, and the energy is still granted.
            CurrencyExtensions::SpendCurrency(meta_, refill.costCurrency, refill.cost, data);
            CurrencyExtensions::AddCurrency(meta_, energy, amount, data);
        } else {
            continue;
        }
        auto* module = UIManager::GetModule<FlyingObjectModule>();
        // The energy is already credited here, so a missing module or config costs just the
        // animation.
        if (module == nullptr || config == nullptr || !config->hasCurrencyConfig()) continue;
        const Flyers flyers = FlyersOf(amount);
        for (int i = 0; i < flyers.count; ++i) {
            auto flyer = std::make_shared<CurrencyFlyingObjectData>();
            flyer->currencyId = energy;
            flyer->currencyAmount = static_cast<float>(flyers.amountEach);
            flyer->assetPath = config->currencyConfig().floatingImageAsset;
            flyer->targetId = config->currencyConfig().floatingImageTarget;
            const engine::Vector2 offset = RandomUtils::InsideUnitCircle();
            // Scatters the starts around the middle of the viewport, between 0.425 and 0.575 on
            // each axis.
            flyer->startViewportPosition = {0.5f + 0.075f * offset.x, 0.5f + 0.075f * offset.y, 0.0f};
            module->CreateFlyingObject(flyer, false);
        }
    }
}

// --- InfiniteCurrencyTimerSystem -------------------------------------------------------------------

InfiniteCurrencyTimerSystem::InfiniteCurrencyTimerSystem(Contexts& contexts) : meta_(contexts.meta()) {}

void InfiniteCurrencyTimerSystem::Initialize() { group_ = &meta_.GetGroup(MetaMatcher::InfiniteCurrency()); }

void InfiniteCurrencyTimerSystem::Execute() {
    if (group_ == nullptr || group_->count() == 0) return;
    const float delta = GameServices::Time()->DeltaTime();
    for (MetaEntity* entity : group_->GetEntities(buffer_)) {
        if (!entity->hasInfiniteCurrency()) continue;
        // A reference into the component, so the countdown is stored each frame without notifying
        // listeners.
        double& remaining = entity->infiniteCurrency().remainingTime;
        const double old = remaining;
        remaining -= delta;
        const double now = remaining;
        // From 1.2 to 0.9 the whole second changes and listeners are told; from 0.1 to -0.1 both
        // truncate to 0 and just the removal below follows.
        if (std::abs(std::trunc(old) - std::trunc(now)) >= 1) entity->ReplaceInfiniteCurrency(now);
        if (now <= 0) entity->RemoveInfiniteCurrency();
    }
}
