#pragma once
// The types that component fields hold, beside the value types and the catalogue's records
// (ecs/gen/Records.gen.h): enumerations, small records of state, and the objects (views, cameras,
// grids) that components only point at. Records that the saved data contain have JSON forms
// (ReadJson/WriteJson, found by the JSON rules through argument-dependent lookup).
#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/utils/OrderedMap.h"
#include "ecs/ValueTypes.h"

// One parsed script call (core/script); components only hold them.
class AbstractOrvelScriptFunction;
using OrvelScriptFunctionPtr = std::shared_ptr<AbstractOrvelScriptFunction>;

// The hero's upgradable stats.
enum class StatType : int { Hit = 0, Health = 1, MaxHealth = 2 };

namespace Easing {
// The easing curves: Lerp, then In, Out, InOut and OutIn of each family in this order.
enum class EaseType : int {
    Lerp = 0,
    QuadIn, QuadOut, QuadInOut, QuadOutIn,
    CubicIn, CubicOut, CubicInOut, CubicOutIn,
    QuartIn, QuartOut, QuartInOut, QuartOutIn,
    QuintIn, QuintOut, QuintInOut, QuintOutIn,
    SineIn, SineOut, SineInOut, SineOutIn,
    ExpoIn, ExpoOut, ExpoInOut, ExpoOutIn,
    CircIn, CircOut, CircInOut, CircOutIn,
    ElasticIn, ElasticOut, ElasticInOut, ElasticOutIn,
    BackIn, BackOut, BackInOut, BackOutIn,
    BounceIn, BounceOut, BounceInOut, BounceOutIn,
};
}  // namespace Easing

// The rarity of an item drawn from an item chest.
enum class ItemRarity : int {
    Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Legendary = 4, Epic2 = 5, Epic3 = 6, Epic4 = 7,
    Epic5 = 8, Legendary2 = 9, Legendary3 = 10, Legendary4 = 11, Legendary5 = 12,
};
// The enumerator named `name` exactly (case-sensitive), or none.
std::optional<ItemRarity> ItemRarityFromName(std::string_view name);

// Objects that components point at without owning them; the code that makes them defines them.
class ContextUIObject;     // the context widget shown for an entity (a UI behaviour)
class ICameraController;   // the camera behaviour held by the unique Camera component
class ViewController;      // the behaviour that shows an entity in the world
class IObjectGridView;     // a board geometry of the object grid

// The price of finishing a named timer at once.
struct TimerSkipData {
    std::string currencyId;
    double currencyAmount = 0.0;
    bool operator==(const TimerSkipData&) const = default;
};
void ReadJson(const nlohmann::ordered_json& object, TimerSkipData& record);
void WriteJson(nlohmann::ordered_json& object, const TimerSkipData& record);

// One named timer of a game entity. Held by reference, so the timer system updates it in place.
struct TimerData {
    float current = 0.0f;
    float duration = 0.0f;
    bool offline = false;
    std::optional<TimerSkipData> skipData;
    bool operator==(const TimerData&) const = default;
};
void ReadJson(const nlohmann::ordered_json& object, TimerData& record);
void WriteJson(nlohmann::ordered_json& object, const TimerData& record);

// A float range (the camera bounds' zoom range). Held by reference.
class MinMax {
public:
    float min = 0.0f;
    float max = 0.0f;
    MinMax() = default;
    MinMax(float min_, float max_) : min(min_), max(max_) {}
    bool operator==(const MinMax&) const = default;
};
void ReadJson(const nlohmann::ordered_json& object, MinMax& record);
void WriteJson(nlohmann::ordered_json& object, const MinMax& record);

// The shop and gold metrics of the player, changed in place and saved whole.
struct PlayerMetricsData {
    int shopOpenIndex = 0;
    float shopDuration = 0.0f;
    std::string shopLastSelectedItem;
    std::string shopPurchasedPayloads;
    std::string shopSource;
    double totalGoldCollected = 0.0;
    double totalGoldSpent = 0.0;
    bool operator==(const PlayerMetricsData&) const = default;
};
void ReadJson(const nlohmann::ordered_json& object, PlayerMetricsData& record);
void WriteJson(nlohmann::ordered_json& object, const PlayerMetricsData& record);

// One context widget assigned to a game entity (AssignedContextUIsComponent::ContextUIData).
struct ContextUIData {
    std::string pathToPrefab;
    std::string uid;
    bool operator==(const ContextUIData&) const = default;
};
void ReadJson(const nlohmann::ordered_json& object, ContextUIData& record);
void WriteJson(nlohmann::ordered_json& object, const ContextUIData& record);

// A text that is not a cron expression of five fields.
class CronFormatException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// A cron expression in the standard five-field form (minute, hour, day of month, month, day of
// week), split into its fields. Finding occurrences is the schedule code's work.
class CronExpression {
public:
    // Throws CronFormatException unless `text` has exactly five fields separated by blanks.
    static std::shared_ptr<CronExpression> Parse(std::string_view text);

    const std::string& text() const { return text_; }
    const std::array<std::string, 5>& fields() const { return fields_; }

private:
    std::string text_;
    std::array<std::string, 5> fields_;
};
