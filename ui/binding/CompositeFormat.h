#pragma once
// The composite text format of the binders: literal text with placeholders {index[,alignment][:format]}
// filled from a list of values; "{{" and "}}" write a brace. Numbers are written in the invariant
// culture: without a format in their shortest form; with a standard format (D, N, F, P, E, G, R
// or X, each with an optional precision) or a custom one built of 0, #, the decimal point, the
// group separator, % and literal text (a second section after ';' for negative values).
// Texts ignore the format, booleans read True and False, enumerations their integer value,
// nothing the empty text. A malformed format is logged and shown as it stands.
#include <string>
#include <string_view>
#include <vector>

#include "ui/binding/BindingValue.h"

class CompositeFormat {
public:
    // `format` with every placeholder replaced by its value.
    static std::string Format(std::string_view format, const std::vector<BindingValue>& values);
    // Format, then every backslash followed by the letter n becomes a line break.
    static std::string FormatWithLineBreaks(std::string_view format, const std::vector<BindingValue>& values);
    // FormatWithLineBreaks into `out`, reusing its storage (for texts redrawn often).
    static void FormatWithLineBreaksInto(std::string& out, std::string_view format,
                                         const std::vector<BindingValue>& values);
    // One value under a placeholder's format (empty: none); false for a format the value's type
    // does not take.
    static bool ToText(const BindingValue& value, std::string_view valueFormat, std::string& out);
};
