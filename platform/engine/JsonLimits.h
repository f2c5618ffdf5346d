#pragma once
// The limits every JSON reader of the project applies: platform/json's and the engine's own (stored
// preferences). They live here, below both, so the two read by one rule.
#include <optional>
#include <string_view>

namespace engine {

// The deepest nesting of arrays and objects a JSON text may have; deeper text is refused before it
// is parsed, so that no reader or writer recurses further.
inline constexpr int JSON_MAX_DEPTH = 512;

// Whether no array or object in `text` is nested deeper than `maxDepth` (text inside strings does
// not count). One pass, no allocation; stops at the first bracket too deep.
bool JsonNestingWithin(std::string_view text, int maxDepth = JSON_MAX_DEPTH);

// A JSON number read as a float: the nearest float, or none when the number is not finite or lies
// beyond the largest float (numbers that round to it, such as its shortest text, are kept).
std::optional<float> JsonNumberAsFloat(double value);

}  // namespace engine
