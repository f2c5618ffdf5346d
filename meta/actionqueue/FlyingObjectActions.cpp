/*
 * Builds flyers paused, lets them go and completes the queued step when none is left to wait for.
 * Each Create hands its flyers to Keep, which has the module make them and lists them in
 * spawnedObjects; each Start calls Release, which subscribes to the module and resumes them. From
 * then on the module's event drives the work: OnArrived strikes flyers off the list, and an empty
 * list completes the action. The listener holds a raw pointer to the action, so Unsubscribe runs
 * both in End and in the destructor.
 */
#include "meta/actionqueue/FlyingObjectActions.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/config/ConfigManager.h"
#include "core/random/RandomUtils.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "gameui/flying/CurrencyFlyingObjectData.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "ui/framework/UIManager.h"

namespace {

using ArrivalHandler = FlyingObjectModule::FlyingObjectEvent::Listener;

// The currency record of `id`, or null after logging why there is none.
const CurrencyConfigComponent* CurrencyRecord(const std::string& id, const char* action) {
    ConfigEntity* config = ConfigManager::GetConfig(id);
    if (config == nullptr || !config->hasCurrencyConfig()) {
        engine::Log::Error(fmt::format("{}: no currency record \"{}\"; no flyer is made", action, id));
        return nullptr;
    }
    return &config->currencyConfig();
}

}  // namespace

// --- FlyingObjectsAction ---------------------------------------------------------------------------

FlyingObjectsAction::~FlyingObjectsAction() { Unsubscribe(); }

FlyingObjectModule* FlyingObjectsAction::Module() {
    // The flag is set on a miss too, so an action that found no module does not look again.
    if (!lookedUp_) {
        lookedUp_ = true;
        module_ = UIManager::GetModule<FlyingObjectModule>();
    }
    return module_.get();
}

void FlyingObjectsAction::Keep(std::shared_ptr<FlyingObjectData> data) {
    FlyingObjectModule* module = Module();
    if (module == nullptr || !data) return;
    module->CreateFlyingObject(data, true);
    spawnedObjects.push_back(std::move(data));
}

bool FlyingObjectsAction::Arrived(const FlyingObjectData& data) const {
    return arrival_ == Arrival::Reached ? data.isReached : data.isDestroyed;
}

// Must choose by the same rule as Arrived: Release drops flyers by the flag, OnArrived by this
// event.
FlyingObjectModule::FlyingObjectEvent* FlyingObjectsAction::Awaited(FlyingObjectModule& module) const {
    return arrival_ == Arrival::Reached ? &module.OnFlyingObjectReached : &module.OnFlyingObjectDestroyed;
}

void FlyingObjectsAction::Release() {
    // An arrival before the subscription below raised no event for this action, so the flags are
    // checked here; such a flyer would otherwise be waited for without end.
    std::erase_if(spawnedObjects, [this](const auto& data) { return Arrived(*data); });
    FlyingObjectModule* module = module_.get();
    if (module == nullptr) {
        spawnedObjects.clear();  // the module and its listed flights are gone
        return;
    }
    // Subscribes before the first resume, because a flyer may arrive inside ResumeFlyingObject and
    // its event would be missed.
    if (!subscribed_) {
        Awaited(*module)->Add(ArrivalHandler::Bind<&FlyingObjectsAction::OnArrived>(this));
        subscribed_ = true;
    }
    // A copy: a flyer that arrives in its first step leaves the list at once.
    const std::vector<std::shared_ptr<FlyingObjectData>> kept = spawnedObjects;
    for (const auto& data : kept)
        if (!Arrived(*data)) module->ResumeFlyingObject(data);
}

void FlyingObjectsAction::CompleteWhenNoneLeft() {
    // The last arrival can come while Release is still resuming, which completes the action
    // through OnArrived; the IsCompleted test keeps the following call in Start from raising
    // Completed twice.
    if (spawnedObjects.empty() && !IsCompleted()) CompleteAction();
}

void FlyingObjectsAction::OnArrived(FlyingObjectModule* /*sender*/, const FlyingObjectEventArgs& args) {
    // The event also reports flyers of other actions; those match nothing here and leave the list
    // as it was.
    std::erase_if(spawnedObjects, [&args](const auto& data) { return data == args.data; });
    CompleteWhenNoneLeft();
}

void FlyingObjectsAction::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (FlyingObjectModule* module = module_.get())
        Awaited(*module)->Remove(ArrivalHandler::Bind<&FlyingObjectsAction::OnArrived>(this));
}

// --- CreateFlyingObjectAction ----------------------------------------------------------------------

void CreateFlyingObjectAction::Create() {
    const int count = std::min(amount_, MAX_FLYERS);
    if (count <= 0 || !data_ || Module() == nullptr) return;
    // When data_ returns null, Keep skips it, so fewer than count flyers may be waited for.
    for (int i = 0; i < count; ++i) Keep(data_());
}

void CreateFlyingObjectAction::Start() {
    Release();
    CompleteWhenNoneLeft();
}

// --- CreateCurrencyFlyingObjectAction --------------------------------------------------------------

void CreateCurrencyFlyingObjectAction::Create() {
    const int count = std::min(amount_, MAX_FLYERS);
    if (count <= 0 || Module() == nullptr) return;
    const CurrencyConfigComponent* record = CurrencyRecord(currencyId_, "CreateCurrencyFlyingObjectAction");
    if (record == nullptr) return;
    for (int i = 0; i < count; ++i) {
        const engine::Vector2 offset = RandomUtils::InsideUnitCircle();
        auto coin = std::make_shared<CurrencyFlyingObjectData>();
        coin->currencyId = currencyId_;
        // The coins share the whole amount, fractions included: 25 gives 10 coins of 2.5 each, 3
        // gives 3 coins of 1.
        coin->currencyAmount = static_cast<float>(static_cast<double>(amount_) / count);
        coin->assetPath = record->floatingImageAsset;
        coin->targetId = targetId_.empty() ? record->floatingImageTarget : targetId_;
        // The offset lies in the unit circle, so the coins start in a flat ellipse: around (0.5,
        // 0.5), x runs from 0.405 to 0.595 and y from 0.485 to 0.515.
        coin->startViewportPosition = {viewportPosition_.x + SPREAD_X * offset.x,
                                       viewportPosition_.y + SPREAD_Y * offset.y, 0.0f};
        Keep(std::move(coin));
    }
}

void CreateCurrencyFlyingObjectAction::Start() {
    Release();
    // The text starts unpaused and is not kept, so the action does not wait for it.
    if (FlyingObjectModule* module = Module()) {
        auto text = std::make_shared<TextFlyingObjectData>();
        text->startViewportPosition = {viewportPosition_.x, viewportPosition_.y, 0.0f};
        text->text = fmt::format(AMOUNT_TEXT, amount_);
        module->CreateFlyingObject(text, false);
    }
    CompleteWhenNoneLeft();
}

// --- CreateStarFlyingObjectAction ------------------------------------------------------------------

void CreateStarFlyingObjectAction::Create() {
    if (Module() == nullptr) return;
    const CurrencyConfigComponent* record = CurrencyRecord(STAR, "CreateStarFlyingObjectAction");
    if (record == nullptr) return;
    auto star = std::make_shared<CurrencyFlyingObjectData>();
    star->currencyId = STAR;
    star->currencyAmount = 1.0f;
    star->assetPath = record->floatingImageAsset;
    star->targetId = record->floatingImageTarget;
    star->startViewportPosition = {0.5f, 0.3f, 0.0f};
    star->xPercent = 0.72f;
    Keep(std::move(star));
}

void CreateStarFlyingObjectAction::Start() {
    Release();
    CompleteWhenNoneLeft();
}
