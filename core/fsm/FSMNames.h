#pragma once
// How the state machine names states and events in its log lines and errors. A state or event type
// gets readable names from a function found beside it by argument-dependent lookup:
//   std::string_view FSMStateName(StartupState state);
//   std::string_view FSMEventName(StartupStateEvent event);
// Without one an enumeration value is written as its number.
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

namespace fsm_detail {

template <class T>
concept HasStateName = requires(const T& value) {
    { FSMStateName(value) } -> std::convertible_to<std::string_view>;
};
template <class T>
concept HasEventName = requires(const T& value) {
    { FSMEventName(value) } -> std::convertible_to<std::string_view>;
};

template <class T>
std::string DefaultName(const T& value) {
    if constexpr (std::is_enum_v<T>)
        return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    else if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return std::string(std::string_view(value));
    else if constexpr (std::is_arithmetic_v<T>)
        return fmt::format("{}", value);
    else
        return "?";
}

template <class T>
std::string StateName(const T& state) {
    if constexpr (HasStateName<T>)
        return std::string(std::string_view(FSMStateName(state)));
    else
        return DefaultName(state);
}

template <class T>
std::string EventName(const T& event) {
    if constexpr (HasEventName<T>)
        return std::string(std::string_view(FSMEventName(event)));
    else
        return DefaultName(event);
}

}  // namespace fsm_detail
