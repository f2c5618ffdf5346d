#pragma once
// The logging wrapper most of the system writes through. A line reads "[frame] [Class]message":
//   Dbg::Log<SaveService>("All data is saved ", LogColors::SAVE);   // in frame 812:
//   <color=#FF1493>[812] [SaveService]All data is saved </color>
// The calling class is named by the template argument; without one the tag is "[NoClass]".
// Informational lines (plain and coloured) print only while isLoggable is on; warnings and errors
// always print. The Async forms write -1 for the frame and may be called from any thread; the
// others read the frame counter and belong to the main thread.
#include <atomic>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "core/logging/ClassName.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

class Dbg {
public:
    // The switch of informational lines. Off at start; nothing in the game turns it on.
    static inline std::atomic<bool> isLoggable{false};

    template <class Caller = void, class M>
    static void Log(const M& message) {
        if (!isLoggable) return;
        Write(engine::LogLevel::Info, engine::Time::frameCount(), CurrentClass<Caller>(), MessageText(message), false,
              {});
    }
    template <class Caller = void, class M>
    static void Log(const M& message, std::string_view color) {
        if (!isLoggable) return;
        Write(engine::LogLevel::Info, engine::Time::frameCount(), CurrentClass<Caller>(), MessageText(message), true,
              color);
    }
    template <class Caller = void, class M>
    static void LogAsync(const M& message) {
        if (!isLoggable) return;
        Write(engine::LogLevel::Info, -1, CurrentClass<Caller>(), MessageText(message), false, {});
    }
    template <class Caller = void, class M>
    static void LogAsync(const M& message, std::string_view color) {
        if (!isLoggable) return;
        Write(engine::LogLevel::Info, -1, CurrentClass<Caller>(), MessageText(message), true, color);
    }
    template <class Caller = void, class M>
    static void LogWarning(const M& message) {
        Write(engine::LogLevel::Warning, engine::Time::frameCount(), CurrentClass<Caller>(), MessageText(message),
              false, {});
    }
    template <class Caller = void, class M>
    static void LogWarningAsync(const M& message) {
        Write(engine::LogLevel::Warning, -1, CurrentClass<Caller>(), MessageText(message), false, {});
    }
    template <class Caller = void, class M>
    static void LogError(const M& message) {
        Write(engine::LogLevel::Error, engine::Time::frameCount(), CurrentClass<Caller>(), MessageText(message), false,
              {});
    }
    template <class Caller = void, class M>
    static void LogErrorAsync(const M& message) {
        Write(engine::LogLevel::Error, -1, CurrentClass<Caller>(), MessageText(message), false, {});
    }

    // Kept for callers of the framework; it has nothing to set up.
    static void Init() {}

    // The tag of the calling class: "[SaveService]", or "[NoClass]" when no class is named.
    template <class Caller = void>
    static const std::string& CurrentClass() {
        static const std::string tag =
            std::is_void_v<Caller> ? std::string("[NoClass]") : "[" + ClassTagName<Caller>() + "]";
        return tag;
    }

    // The text form of a message: strings as they are, a null message (nullptr, a null char
    // pointer) as empty text, anything else as fmt formats it.
    template <class M>
    static std::string MessageText(const M& message) {
        if constexpr (std::is_same_v<M, std::nullptr_t>) {
            return {};
        } else if constexpr (std::is_convertible_v<const M&, const char*>) {
            const char* text = message;
            return text ? std::string(text) : std::string();
        } else if constexpr (std::is_convertible_v<const M&, std::string_view>) {
            return std::string(std::string_view(message));
        } else {
            return fmt::format("{}", message);
        }
    }

private:
    template <class Caller>
    static std::string ClassTagName() {
        if constexpr (std::is_void_v<Caller>)
            return {};
        else
            return logging::ClassName<Caller>();
    }

    static void Write(engine::LogLevel level, int frame, std::string_view classTag, std::string_view text, bool colored,
                      std::string_view color);
};
