// Feeds one console line to the console: cut into tokens (with the completion's extra token and a
// token replaced, as typing does), then run against declared commands and variables of every
// parameter type. Running must never crash, leak or hit undefined behaviour; a line that does not
// convert runs nothing, and a command that runs gets only values its parameter types hold (finite
// numbers).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "devtools/console/OrvelConsole.h"
#include "devtools/console/OrvelConsoleCommandAttribute.h"
#include "devtools/console/OrvelConsoleStatement.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "tools/fuzz/FuzzDataFolder.h"

namespace {

void Numbers(int count, float factor, double amount, bool flag, const std::string& text) {
    if (!std::isfinite(factor) || !std::isfinite(amount)) std::abort();
    (void)count, (void)flag, (void)text;
}

void Scale(float factor) {
    if (!std::isfinite(factor)) std::abort();
}

float speed = 1.0f;
float Speed() { return speed; }
void Speed(float value) {
    if (!std::isfinite(value)) std::abort();
    speed = value;
}
int level = 1;
int Level() { return level; }
void Level(int value) { level = value; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    fuzz::UseTemporaryDataFolder();
    new engine::Engine();  // the console's trigger lives in a scene; kept for the whole run
    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("numbers"), &Numbers,
                                             {"count", "factor", "amount", "flag", "text"});
    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("scale"), &Scale, {"factor"});
    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("fail"),
                                             [] { throw std::runtime_error("refused"); });
    OrvelConsoleDeclarations::DeclareVariable<float>(OrvelConsolePropertyAttribute("speed"), &Speed, &Speed);
    OrvelConsoleDeclarations::DeclareVariable<int>(OrvelConsolePropertyAttribute("level"), &Level, &Level);
    OrvelConsole::Instance().Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(bytes), size);
    orvel_console::Statement statement(line, true);
    for (const auto& token : statement.tokens) {
        if (statement.GetTokenAt(token.StartIndex()) == nullptr) std::abort();
        (void)token.Text();
    }
    (void)statement.Instruction();
    (void)statement.Arguments();
    statement.ReplaceToken(statement.Length() > 1 ? 1 : 0, "x y");
    OrvelConsole::Instance().Execute(line);
    OrvelConsole::Logger().Clear();  // the log of a long run stays small
    return 0;
}
