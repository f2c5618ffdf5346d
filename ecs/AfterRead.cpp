/*
 * Parses the raw texts of a freshly read component or record and stores the results in the same
 * object. List and map texts are cut up by Split and Trim, whose views point into the raw fields,
 * and numbers go through ParseNumber; script texts are handed to OrvelScript. Problems found here
 * end in Fail, which throws json::ReadException. The overloads that build maps or lists fill a
 * local first and assign it last, so a throw leaves the parsed field as it was.
 */
#include "ecs/AfterRead.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

#include "core/script/OrvelScript.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "platform/json/Json.h"

namespace {

using ScriptCalls = std::vector<OrvelScriptFunctionPtr>;

// Empty text gives a null pointer, not an empty list, so readers of the resulting field must check
// it before use.
std::shared_ptr<ScriptCalls> ParseCalls(const std::string& text) {
    if (text.empty()) return nullptr;
    return std::make_shared<ScriptCalls>(OrvelScript::ParseFunctions(text));
}

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Returns one piece more than there are separators, keeping empty ones: "a,,b" gives "a", "" and
// "b", and empty text gives one empty piece. Index 0 is therefore valid without a check. The
// pieces are views, so the text must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// Being noreturn, it lets callers dereference an optional or iterator right after the check that
// calls it.
[[noreturn]] void Fail(const std::string& what) { throw json::ReadException(what); }

// Numbers in the invariant form: an optional sign, digits, and for floats a "." part and an exponent
// (finite: "nan" and "inf" are refused).
template <class T>
T ParseNumber(std::string_view text, const char* what) {
    std::string_view digits = Trim(text);
    // std::from_chars skips no blanks and rejects a leading "+", so both are removed beforehand.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    T value{};
    const char* end = digits.data() + digits.size();
    const auto [ptr, error] = std::from_chars(digits.data(), end, value);
    // The end check catches trailing characters: "12x" parses as 12 but stops at "x". A value
    // outside T's range arrives as an error code.
    if (digits.empty() || error != std::errc() || ptr != end) {
        Fail("\"" + std::string(text) + "\" is not " + what);
    }
    if constexpr (std::is_floating_point_v<T>) {
        // std::from_chars accepts "inf" and "nan" for floating types, so they need this separate
        // refusal.
        if (!std::isfinite(value)) Fail("\"" + std::string(text) + "\" is not " + what + ": not a finite number");
    }
    return value;
}

}  // namespace

void AfterRead(ChestConfigComponent& component) { component.contentFunctions = ParseCalls(component.content); }

// For example, "10: 1.5+gold, 2+gem" becomes key 10 with the options (1.5, "gold") and (2, "gem");
// blanks around numbers and currencies are trimmed.
void AfterRead(CurrencyShopProductConfig& component) {
    if (!component.cost) Fail("cost is missing");
    auto costMap = std::make_shared<OrderedMap<int, std::vector<CurrencyShopProductConfig::CostData>>>();
    for (const std::string& entry : *component.cost) {
        const auto pieces = Split(entry, ':');
        if (pieces.size() < 2) Fail("cost \"" + entry + "\" has no \":\"");
        const int units = ParseNumber<int>(pieces[0], "a whole number of units");
        std::vector<CurrencyShopProductConfig::CostData> options;
        for (std::string_view option : Split(pieces[1], ',')) {
            const auto parts = Split(option, '+');
            if (parts.size() < 2) Fail("price \"" + std::string(option) + "\" has no \"+\"");
            CurrencyShopProductConfig::CostData data;
            data.currencyAmount = ParseNumber<double>(parts[0], "a price");
            data.currencyId = std::string(Trim(parts[1]));
            options.push_back(std::move(data));
        }
        // Duplicates are compared as parsed numbers, so "5" and "+5" clash.
        if (!costMap->emplace(units, std::move(options)).second) {
            Fail("cost gives the unit count " + std::to_string(units) + " twice");
        }
    }
    component.costMap = std::move(costMap);
}

void AfterRead(DailyRewardConfigComponent& component) {
    if (!component.chestRewardPool) Fail("chestRewardPool is missing");
    if (!component.dayRewardPool) Fail("dayRewardPool is missing");
    auto chestPools = std::make_shared<std::vector<ScriptCalls>>();
    // Unlike the day pools below, no text is skipped, so each list keeps the position of its text.
    for (const std::string& text : *component.chestRewardPool) chestPools->push_back(OrvelScript::ParseFunctions(text));
    auto dayPools = std::make_shared<OrderedMap<int, std::vector<ScriptCalls>>>();
    for (const auto& [day, texts] : *component.dayRewardPool) {
        std::vector<ScriptCalls> pools;
        for (const std::string& text : texts) {
            if (text.empty() || text == "-") continue;
            pools.push_back(OrvelScript::ParseFunctions(text));
        }
        // A day whose texts were all skipped still gets an entry, with an empty list.
        dayPools->insert_or_assign(day, std::move(pools));
    }
    component.chestRewardPoolList = std::move(chestPools);
    component.dayRewardPoolList = std::move(dayPools);
}

void AfterRead(ItemChestConfigComponent& component) {
    if (!component.weights) Fail("weights are missing");
    // Looked up ahead of the loop because every other row needs the rarity order, wherever
    // "rarities" stands in the map.
    auto rarityNames = component.weights->find("rarities");
    if (rarityNames == component.weights->end()) Fail("weights have no \"rarities\"");
    std::vector<ItemRarity> rarities;
    for (const std::string& name : rarityNames->second) {
        const auto rarity = ItemRarityFromName(name);
        if (!rarity) Fail("\"" + name + "\" is no item rarity");
        rarities.push_back(*rarity);
    }
    auto weightMap = std::make_shared<OrderedMap<int, OrderedMap<ItemRarity, float>>>();
    for (const auto& [key, texts] : *component.weights) {
        // This key is not a number and would fail the parse below.
        if (key == "rarities") continue;
        // Keeps rarities[i] in range. A shorter row is allowed: with three rarities and two
        // weights, the third rarity gets no entry in that table.
        if (texts.size() > rarities.size()) Fail("weights \"" + key + "\" has more entries than rarities");
        OrderedMap<ItemRarity, float> table;
        for (std::size_t i = 0; i < texts.size(); ++i)
            table.insert_or_assign(rarities[i], ParseNumber<float>(texts[i], "a weight"));
        weightMap->insert_or_assign(ParseNumber<int>(key, "a whole-number key"), std::move(table));
    }
    component.weightMap = std::move(weightMap);
}

void AfterRead(ShopProductConfigComponent& component) {
    component.contentFunctions = ParseCalls(component.content);
    component.triggerFunctions = ParseCalls(component.trigger);
}

void AfterRead(TagComponent& component) {
    if (!component.tags) Fail("tags are missing");
    auto tagList = std::make_shared<std::vector<std::string>>();
    // Each piece is copied into its own string, so tagList does not depend on the raw text. " a, b
    // ,," gives "a", "b", "" and "", and empty text gives one empty tag.
    for (std::string_view piece : Split(Trim(*component.tags), ',')) tagList->emplace_back(Trim(piece));
    component.tagList = std::move(tagList);
}

void AfterRead(TaskConfigComponent& component) {
    // An empty script leaves taskFunction untouched, whereas an empty rewardScript sets
    // rewardFunctions to null.
    if (!component.script.empty()) component.taskFunction = OrvelScript::ParseFunction(component.script);
    component.rewardFunctions = ParseCalls(component.rewardScript);
}

void AfterRead(TimedShopProductConfigComponent& component) {
    if (component.refreshCron.empty()) return;
    try {
        component.refreshCronExpression = cron::CronExpression::Parse(component.refreshCron);
    } catch (const cron::CronFormatException& error) {
        // Rethrown as json::ReadException, so a bad cron text reaches the caller as the same type
        // as other unreadable members.
        Fail(error.what());
    }
}

void AfterRead(PlayerLevelConfigComponentData& record) { record.rewardFunctions = ParseCalls(record.reward); }

void AfterRead(TasksConfigComponentRewardData& record) { record.rewards = ParseCalls(record.rewardScript); }
