/*
 * Turns boxed event values and tracking statuses into the text used in logs and event parameters.
 */
#include "services/analytics/AnalyticsValue.h"
#include "services/analytics/IAttService.h"

#include <fmt/format.h>

std::string AnalyticsValueExtensions::ToText(const AnalyticsValue& value) {
    // std::visit must be able to call the visitor with whichever type is held, so a type added to
    // AnalyticsValue needs an overload here.
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(int32_t v) const { return std::to_string(v); }
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(float v) const { return fmt::format("{}", v); }
        // No rounding to two decimals happens here: 0.126 stays "0.126", where the attribution
        // adapter's ParameterText gives "0.13".
        std::string operator()(double v) const { return fmt::format("{}", v); }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(const engine::DateTime& v) const { return v.ToString(); }
    };
    return std::visit(Visitor{}, value);
}

const char* AttStatusName(AttStatus status) {
    switch (status) {
        case AttStatus::NOT_DETERMINED:
            return "NOT_DETERMINED";
        case AttStatus::RESTRICTED:
            return "RESTRICTED";
        case AttStatus::DENIED:
            return "DENIED";
        case AttStatus::AUTHORIZED:
            return "AUTHORIZED";
    }
    // Reached only by a number outside the four enumerators, for example one cast to AttStatus.
    return "NOT_DETERMINED";
}
