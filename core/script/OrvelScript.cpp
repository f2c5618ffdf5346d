#include "core/script/OrvelScript.h"

#include "core/utils/Guid.h"

#include <algorithm>
#include <map>
#include <random>
#include <stdexcept>
#include <unordered_map>

#include <fmt/format.h>

#include "core/logging/Dbg.h"
#include "core/script/OrvelScriptProperty.h"
#include "core/script/ScriptErrors.h"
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

// Finds the calls of one text. One pass up front pairs every call's "(" with its closing ")", so
// that scanning a text with many unclosed calls stays linear. Only closed calls are kept, as
// offsets into the text, so the state grows with the number of calls, not with the text.
class CallScanner {
public:
    explicit CallScanner(std::string_view text) : text_(text) {
        // Open calls, innermost last, each with the count of plain "(" still open inside it;
        // `outside` counts the plain "(" still open outside every call.
        struct Open {
            std::size_t hash;
            std::size_t plain;
        };
        std::vector<Open> open;
        std::size_t outside = 0;
        std::size_t hash = std::string_view::npos;  // the "#" before the name being read
        for (std::size_t i = 0; i < text_.size(); ++i) {
            const char c = text_[i];
            if (c == '#') {
                hash = i;
                continue;
            }
            if (IsWordChar(c)) continue;
            if (c == '(') {
                if (hash != std::string_view::npos && i > hash + 1)
                    open.push_back({hash, 0});
                else
                    ++(open.empty() ? outside : open.back().plain);
            } else if (c == ')') {
                if (open.empty()) {
                    if (outside > 0) --outside;  // a ")" without its "(" closes nothing
                } else if (open.back().plain > 0) {
                    --open.back().plain;
                } else {
                    calls_.push_back({open.back().hash, i});
                    open.pop_back();
                }
            }
            hash = std::string_view::npos;
        }
        // Inner calls close first; Next looks calls up by where they start.
        std::sort(calls_.begin(), calls_.end(), [](const Closed& a, const Closed& b) { return a.hash < b.hash; });
    }

    // The first call whose "#" stands in [from, to); a call that starts inside a call's body ends
    // inside it too.
    std::optional<ScriptCall> Next(std::size_t from, std::size_t to) const {
        auto found = std::lower_bound(calls_.begin(), calls_.end(), from,
                                      [](const Closed& call, std::size_t at) { return call.hash < at; });
        if (found == calls_.end() || found->hash >= to) return std::nullopt;
        std::size_t open = found->hash + 1;
        while (text_[open] != '(') ++open;
        return ScriptCall{found->hash, found->close + 1, text_.substr(found->hash + 1, open - found->hash - 1),
                          text_.substr(open + 1, found->close - open - 1)};
    }

    std::string_view text() const { return text_; }

private:
    struct Closed {
        std::size_t hash;  // the "#"
        std::size_t close;  // the closing ")"
    };
    std::string_view text_;
    std::vector<Closed> calls_;
};

// "Func#" and a new random GUID.
std::string NewPlaceholder() { return std::string(OrvelScriptPropertyConverter::PLACEHOLDER_PREFIX) + Guid::NewV4(); }

// Parses one call found by `scanner`, its nested calls first. Positions are offsets into the
// scanner's text, so no level copies the body of the level above.
OrvelScriptFunctionPtr ParseCall(const CallScanner& scanner, const ScriptCall& call, int depth) {
    if (depth > OrvelScript::MAX_NESTING_DEPTH) {
        Dbg::LogError<OrvelScript>(
            fmt::format("Script call #{} is nested deeper than {} calls", call.name, OrvelScript::MAX_NESTING_DEPTH));
        return nullptr;
    }

    // Nested calls, from the left, become placeholders in double quotes. A placeholder holds no
    // call and no parenthesis, so the calls after it are those of the original body.
    const std::string_view text = scanner.text();
    const std::size_t bodyBegin = static_cast<std::size_t>(call.body.data() - text.data());
    const std::size_t bodyEnd = bodyBegin + call.body.size();
    std::string body;
    std::unordered_map<std::string, OrvelScriptFunctionPtr> nested;
    std::size_t pos = bodyBegin;
    while (auto inner = scanner.Next(pos, bodyEnd)) {
        OrvelScriptFunctionPtr parsed = ParseCall(scanner, *inner, depth + 1);
        std::string placeholder = NewPlaceholder();
        body.append(text.substr(pos, inner->begin - pos));
        body += '"';
        body += placeholder;
        body += '"';
        nested.emplace(std::move(placeholder), std::move(parsed));
        pos = inner->end;
    }
    body.append(text.substr(pos, bodyEnd - pos));

    OrvelScriptFunctionPtr function;
    try {
        function = OrvelScript::CreateFunction(call.name, body);
    } catch (const ScriptParseException& e) {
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
    const CallScanner scanner(text);
    const auto call = scanner.Next(0, text.size());
    if (!call) {
        Dbg::LogError<OrvelScript>(fmt::format("No script call found in: {}", Quote(text)));
        return nullptr;
    }
    return ParseCall(scanner, *call, 0);
}

std::vector<OrvelScriptFunctionPtr> OrvelScript::ParseFunctions(std::string_view text) {
    std::vector<OrvelScriptFunctionPtr> functions;
    const CallScanner scanner(text);
    std::size_t pos = 0;
    while (auto call = scanner.Next(pos, text.size())) {
        functions.push_back(ParseCall(scanner, *call, 0));
        pos = call->end;
    }
    return functions;
}

std::optional<ScriptCall> OrvelScript::FindCall(std::string_view text, std::size_t from) {
    return CallScanner(text).Next(from, text.size());
}
