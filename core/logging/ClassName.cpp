#include "core/logging/ClassName.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace logging {

std::string ShortClassName(std::string_view demangled) {
    // Drop every bracketed group (template arguments, function parameters of local classes), so
    // that the last "::" left separates the class from whatever encloses it.
    std::string flat;
    flat.reserve(demangled.size());
    int angle = 0;
    int round = 0;
    for (char c : demangled) {
        if (c == '<')
            ++angle;
        else if (c == '>' && angle > 0)
            --angle;
        else if (c == '(')
            ++round;
        else if (c == ')' && round > 0)
            --round;
        else if (angle == 0 && round == 0)
            flat.push_back(c);
    }
    const std::size_t colon = flat.rfind("::");
    std::string name = colon == std::string::npos ? flat : flat.substr(colon + 2);
    // "struct Foo" / "class Foo" spellings and stray blanks.
    const std::size_t blank = name.find_last_of(' ');
    if (blank != std::string::npos) name = name.substr(blank + 1);
    return name;
}

namespace {
std::string FromMangled(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    if (status != 0 || !demangled) return ShortClassName(std::string_view(mangled));
    return ShortClassName(std::string_view(demangled.get()));
}
}  // namespace

std::string ShortClassName(const std::type_info& type) { return FromMangled(type.name()); }

std::string ShortClassName(const std::type_index& type) { return FromMangled(type.name()); }

}  // namespace logging
