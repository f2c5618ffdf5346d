// Feeds one console line, split at blanks into a command id and its arguments, to the typed-argument
// conversion of declared commands with int, float, double, bool and string parameters. A line that
// does not convert throws OrvelConsoleArgumentException and runs nothing; a command that runs gets
// only values its parameter types hold (finite numbers).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "devtools/console/OrvelConsoleCommandAttribute.h"
#include "devtools/console/OrvelConsoleErrors.h"
#include "platform/engine/Log.h"

namespace {

void Numbers(int count, float factor, double amount, bool flag, std::string text) {
    if (!std::isfinite(factor) || !std::isfinite(amount)) std::abort();
    (void)count, (void)flag, (void)text;
}

void Scale(float factor) {
    if (!std::isfinite(factor)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("numbers"), &Numbers,
                                             {"count", "factor", "amount", "flag", "text"});
    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("scale"), &Scale, {"factor"});
    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("plain"), [] {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(bytes), size);
    std::vector<std::string> tokens(1);
    for (char c : line) {
        if (c == ' ')
            tokens.emplace_back();
        else
            tokens.back() += c;
    }
    const OrvelConsoleCommandDeclaration* command = OrvelConsoleDeclarations::FindCommand(tokens.front());
    if (command == nullptr) return 0;
    tokens.erase(tokens.begin());
    try {
        command->invoke(tokens);
    } catch (const OrvelConsoleArgumentException&) {}
    return 0;
}
