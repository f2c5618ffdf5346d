#pragma once
// The boxed values of analytics events and the ordered parameter dictionary they travel in.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>

#include <nlohmann/ordered_map.hpp>

#include "platform/engine/DateTime.h"

using AnalyticsValue =
    std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, engine::DateTime>;
// Parameters keep the order in which they were set.
using AnalyticsEventData = nlohmann::ordered_map<std::string, AnalyticsValue>;
// A global payload provider: computes a value at the moment an event is sent.
using PayloadProvider = std::function<AnalyticsValue()>;
using PayloadTable = nlohmann::ordered_map<std::string, PayloadProvider>;

class AnalyticsValueExtensions {
public:
    // The default text form: ints in decimal, bools "True"/"False", texts unchanged, floats in the
    // shortest form that reads back, date-times in their default form, no value as "".
    static std::string ToText(const AnalyticsValue& value);
};
