#include "core/script/OrvelScript.h"

#include <map>
#include <random>
#include <stdexcept>
#include <unordered_map>

#include <fmt/format.h>

#include "core/script/OrvelScriptProperty.h"
#include "core/script/ScriptErrors.h"
#include "core/logging/Dbg.h"
#include "platform/engine/ResetRegistry.h"

namespace {

// A process reset empties the registry; start-up registers the functions again.
std::map<std::string, OrvelScript::FunctionFactory, std::less<>>& Functions() {
    static std::map<std::string, OrvelScript::FunctionFactory, std::less<>> functions = [] {
        engine::ResetRegistry::Register("core.script-functions", [] { Functions().clear(); });
        return std::map<std::string, OrvelScript::FunctionFactory, std::less<>>();
    }();
    return functions;
}

bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Texts quoted in log lines are cut short: configuration texts can be long.
std::string Quote(std::string_view text) {
    constexpr std::size_t LIMIT = 120;
    if (text.size() <= LIMIT) return std::string(text);
    return std::string(text.substr(0, LIMIT)) + "...";
}

// Finds calls in one text. The closing ")" of every "(" is found once, up front, so scanning a
// text with many unclosed calls stays linear.
class CallScanner {
public:
    explicit CallScanner(std::string_view text) : text_(text), close_(text.size(), std::string_view::npos) {
        std::vector<std::size_t> open;
        for (std::size_t i = 0; i < text_.size(); ++i) {
            if (text_[i] == '(') {
                open.push_back(i);
            } else if (text_[i] == ')' && !open.empty()) {
                close_[open.back()] = i;
                open.pop_back();
            }
        }
    }

    std::optional<ScriptCall> Next(std::size_t from) const {
        for (std::size_t i = from; i < text_.size(); ++i) {
            if (text_[i] != '#') continue;
            std::size_t j = i + 1;
            while (j < text_.size() && IsWordChar(text_[j])) ++j;
            if (j == i + 1 || j >= text_.size() || text_[j] != '(') continue;
            const std::size_t k = close_[j];
            if (k == std::string_view::npos) continue;  // an unclosed call is not a call
            return ScriptCall{i, k + 1, text_.substr(i + 1, j - i - 1), text_.substr(j + 1, k - j - 1)};
        }
        return std::nullopt;
    }

private:
    std::string_view text_;
    std::vector<std::size_t> close_;
};

// "Func#" and a new random GUID (36 characters, hyphenated, lower case). Drawn from a generator of
// its own so that parsing leaves the game's random sequences alone.
std::string NewPlaceholder() {
    thread_local std::mt19937_64 generator{std::random_device{}()};
    const std::uint64_t hi = generator();
    const std::uint64_t lo = generator();
    unsigned char bytes[16];
    for (int i = 0; i < 8; ++i) {
        bytes[i] = static_cast<unsigned char>(hi >> (56 - 8 * i));
        bytes[8 + i] = static_cast<unsigned char>(lo >> (56 - 8 * i));
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // variant 1
    std::string text(OrvelScriptPropertyConverter::PLACEHOLDER_PREFIX);
    static constexpr char HEX[] = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += HEX[bytes[i] >> 4];
        text += HEX[bytes[i] & 0x0F];
    }
    return text;
}

OrvelScriptFunctionPtr ParseCall(const ScriptCall& call, int depth) {
    if (depth > OrvelScript::MAX_NESTING_DEPTH) {
        Dbg::LogError<OrvelScript>(fmt::format("Script call #{} is nested deeper than {} calls", call.name,
                                       OrvelScript::MAX_NESTING_DEPTH));
        return nullptr;
    }

    // Nested calls, from the left, become placeholders in double quotes. A placeholder holds no
    // call and no parenthesis, so the calls after it are those of the original body.
    std::string body;
    body.reserve(call.body.size());
    std::unordered_map<std::string, OrvelScriptFunctionPtr> nested;
    const CallScanner scanner(call.body);
    std::size_t pos = 0;
    while (auto inner = scanner.Next(pos)) {
        OrvelScriptFunctionPtr parsed = ParseCall(*inner, depth + 1);
        std::string placeholder = NewPlaceholder();
        body.append(call.body.substr(pos, inner->begin - pos));
        body += '"';
        body += placeholder;
        body += '"';
        nested.emplace(std::move(placeholder), std::move(parsed));
        pos = inner->end;
    }
    body.append(call.body.substr(pos));

    OrvelScriptFunctionPtr function;
    try {
        function = OrvelScript::CreateFunction(call.name, body);
    } catch (const ScriptParseError& e) {
        Dbg::LogError<OrvelScript>(fmt::format("Script call #{} could not be read: {}", call.name, e.what()));
        return nullptr;
    }
    if (!function) {
        Dbg::LogError<OrvelScript>(fmt::format("Script function not found: {}", call.name));
        return nullptr;
    }

    if (!nested.empty()) {
        ScriptFields fields;
        function->DeclareFields(fields);
        for (ScriptField& field : fields.Entries()) {
            if (!field.IsScriptProperty() || !*field.isFunction || field.functionId->empty()) continue;
            auto found = nested.find(*field.functionId);
            if (found != nested.end()) *field.function = found->second;
        }
    }
    return function;
}

}  // namespace

void OrvelScript::AddFunction(const std::string& functionId, FunctionFactory functionType) {
    if (!functionType) throw std::invalid_argument("OrvelScript::AddFunction needs a function class for " + functionId);
    Functions().emplace(functionId, std::move(functionType));  // first registration wins
}

bool OrvelScript::HasFunction(std::string_view functionId) { return Functions().find(functionId) != Functions().end(); }

OrvelScriptFunctionPtr OrvelScript::CreateFunction(std::string_view id, std::string_view parametersString) {
    auto found = Functions().find(id);
    if (found == Functions().end()) return nullptr;
    OrvelScriptFunctionPtr function = found->second();
    if (!function) return nullptr;
    std::string parameters;
    parameters.reserve(parametersString.size() + 2);
    parameters += '{';
    parameters += parametersString;
    parameters += '}';
    function->Populate(parameters);
    return function;
}

OrvelScriptFunctionPtr OrvelScript::ParseFunction(std::string_view text) {
    const auto call = CallScanner(text).Next(0);
    if (!call) {
        Dbg::LogError<OrvelScript>(fmt::format("No script call found in: {}", Quote(text)));
        return nullptr;
    }
    return ParseCall(*call, 0);
}

std::vector<OrvelScriptFunctionPtr> OrvelScript::ParseFunctions(std::string_view text) {
    std::vector<OrvelScriptFunctionPtr> functions;
    const CallScanner scanner(text);
    std::size_t pos = 0;
    while (auto call = scanner.Next(pos)) {
        functions.push_back(ParseCall(*call, 0));
        pos = call->end;
    }
    return functions;
}

std::optional<ScriptCall> OrvelScript::FindCall(std::string_view text, std::size_t from) {
    return CallScanner(text).Next(from);
}
