/*
 * Both directions of the record's JSON form run through one member list, so a key is spelled once
 * and reading and writing cannot drift apart.
 */
#include "meta/player/types/PlayerMetricsData.h"

#include "platform/json/Json.h"

namespace {

// Generic in the record, since reading hands it a mutable one and writing a const one.
constexpr auto PLAYER_METRICS_DATA_MEMBERS = [](auto& r, auto&& visit) {
    visit("shopOpenIndex", r.shopOpenIndex);
    visit("shopDuration", r.shopDuration);
    visit("shopLastSelectedItem", r.shopLastSelectedItem);
    visit("shopPurchasedPayloads", r.shopPurchasedPayloads);
    visit("shopSource", r.shopSource);
    visit("totalGoldCollected", r.totalGoldCollected);
    visit("totalGoldSpent", r.totalGoldSpent);
};

}  // namespace

void ReadJson(const json::Value& object, PlayerMetricsData& record) {
    json::ReadMembers(object, record, PLAYER_METRICS_DATA_MEMBERS);
}
void WriteJson(json::Value& object, const PlayerMetricsData& record) {
    json::WriteMembers(object, record, PLAYER_METRICS_DATA_MEMBERS);
}
