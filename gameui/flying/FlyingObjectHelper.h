#pragma once
// Starts the game's flying objects on the flying-object module of the user interface: coin bursts,
// the paused coins of rewards (started later by RewardViewModel::Collect) and floating texts.
// Without the module every operation does nothing (the module lookup logs its miss).
#include <string>

#include "gameui/rewards/RewardHelper.h"
#include "gameui/rewards/RewardViewModel.h"
#include "platform/engine/Math.h"

class FlyingObjectHelper {
public:
    static constexpr const char* DEFAULT_FLYING_TEXT = "Prefabs/UI/FlyingObjects/DefaultFlyingText";
    static constexpr const char* CURRENCY_SPENT_FLYING_TEXT = "Prefabs/UI/FlyingObjects/CurrencySpentFlyingText";
    // The most coins of one burst and of one reward.
    static constexpr double MAX_BURST_COINS = 12.0;
    static constexpr float MAX_REWARD_COINS = 20.0f;
    // How far (in viewport units) from the start point a burst's coins start.
    static constexpr float BURST_SPREAD = 0.075f;

    // A running burst of ⌈min(amount, 12)⌉ coins of `currency` (none for amount ≤ 0) that share
    // the amount, from around a viewport point, on `layer`. Nothing for a currency without
    // configuration.
    static void CreateCurrencyFlyingObjects(engine::Vector2 startViewportPosition, const std::string& currency,
                                            double amount, const std::string& layer, float scale);
    // The same burst from the module's registered target `startId`.
    static void CreateCurrencyFlyingObjects(const std::string& startId, const std::string& currency, double amount,
                                            const std::string& layer, float scale);

    // Paused coins of one reward, stored in `data.flyingObjects`: ⌈min(amount, 20)⌉ coins that
    // share the amount for a currency id, none for anything else.
    static void CreateFlyingObject(const std::string& id, RewardViewModel::RewardData& data);
    // The same for every reward of a list, of a map in its order, or of a reward set (its
    // currencies first, then its items). Absent collections and rewards are skipped.
    static void CreateFlyingObjects(const RewardViewModel::RewardList& rewards);
    static void CreateFlyingObjects(const RewardViewModel::RewardMap& rewards);
    static void CreateFlyingObjects(const RewardHelper::RewardData& rewards);

    // A running text flight at the world point under the pointer (the last finger reported this
    // frame, else the screen's centre) plus `offset`, placed through the user-interface camera.
    // Nothing without a camera entity, a user-interface camera or the module (the module lookup
    // logs its miss).
    static void ShowFlyingTextOnClick(const std::string& text, engine::Vector3 offset);
    // The same with the spent-currency text's template.
    static void ShowCurrencySpentFlyingText(const std::string& text, engine::Vector3 offset);

private:
    static void ShowFlyingText(const std::string& text, engine::Vector3 offset, const char* assetPath);
};
