/*
 * Fills placeholders such as {0,6:F1} in a format text with boxed values. FormatInto walks the
 * text and hands each value to ToText, which picks a path by the value's kind. Numbers that carry
 * a format of their own become a Decimal, and FormatNumber sends that to a one-letter standard
 * form or to a custom pattern of digit placeholders. Rounding works on the decimal digits before a
 * sign is chosen, so a number that rounds to zero loses its minus. A false result on the way makes
 * FormatInto log an error and give back the format unchanged.
 */
#include "ui/binding/CompositeFormat.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

#include "core/logging/Dbg.h"

namespace {

constexpr int MAX_ALIGNMENT = 100000;

// A non-negative decimal number as digits and a decimal exponent: value = 0.d1d2d3... x 10^exponent.
// No digits means zero.
struct Decimal {
    // 12.5 is held as "125" with exponent 2, and 0.05 as "5" with exponent -1. The first digit is
    // never zero, which the rounding and exponent arithmetic below rely on.
    std::string digits;
    int exponent = 0;
    bool negative = false;
};

Decimal FromInteger(std::int64_t v) {
    Decimal d;
    d.negative = v < 0;
    // Negating in unsigned arithmetic also gives the right magnitude for the smallest int64, whose
    // positive counterpart does not fit the signed type.
    std::uint64_t magnitude = d.negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    d.digits = magnitude == 0 ? "" : std::to_string(magnitude);
    d.exponent = static_cast<int>(d.digits.size());
    return d;
}

// Fifteen significant digits of a double (as the invariant culture writes formatted numbers),
// trailing zeros dropped.
Decimal FromDouble(double v) {
    // Needs a finite number, because the text of an infinity or NaN has no exponent to split at;
    // ToText keeps those away. 12.5 prints as 1.25000000000000e+01, so the digits become "125" and
    // the exponent 1 + 1 = 2.
    Decimal d;
    d.negative = std::signbit(v);
    v = std::fabs(v);
    if (v == 0) return d;
    const std::string text = fmt::format("{:.14e}", v);  // d.dddddddddddddde[+-]xx
    const auto e = text.find('e');
    d.digits = text.substr(0, 1) + text.substr(2, e - 2);
    d.exponent = std::atoi(text.c_str() + e + 1) + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.exponent = 0;
    return d;
}

// Rounds half away from zero to `decimals` places after the point.
void RoundToDecimals(Decimal& d, int decimals) {
    // The number of leading digits that survive. For 12.345 at two decimals it is 2 + 2 = 4; the
    // dropped '5' rounds up and "1235" remains.
    const int keep = d.exponent + decimals;
    if (keep >= static_cast<int>(d.digits.size())) return;
    // The number is too small to reach half a unit of the last place: 0.004 at one decimal has
    // keep = -2 + 1 = -1 and becomes zero. At keep = 0 the first digit still decides, so 0.06
    // gives 0.1.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        for (; i >= 0 && d.digits[i] == '9'; --i) d.digits[i] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            // The carry ran past the first digit and needs a new one: 9.96 at one decimal goes
            // from "99" to "00" to "100" with exponent 2, which is 10.
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.exponent = 0;
}

// Rounds half away from zero to `significant` digits.
void RoundToSignificant(Decimal& d, int significant) {
    // This makes `keep` equal to `significant`. The count of decimals may be negative, which
    // rounds before the point: 12345 to three digits gives 12300.
    if (!d.digits.empty()) RoundToDecimals(d, significant - d.exponent);
}

std::string IntegerDigits(const Decimal& d) {
    if (d.exponent <= 0 || d.digits.empty()) return "0";
    std::string out = d.digits.substr(0, std::min<std::size_t>(d.exponent, d.digits.size()));
    // The digits may lack their trailing zeros, so these are put back up to the point: "12" with
    // exponent 4 gives 1200.
    out.append(d.exponent - out.size(), '0');
    return out;
}

std::string FractionDigits(const Decimal& d, int decimals) {
    std::string out;
    for (int i = 0; i < decimals; ++i) {
        // A negative index is a zero between the point and the first digit: 0.05 has exponent -1,
        // so two decimals read indexes -1 and 0 and give "05".
        const int index = d.exponent + i;
        out += index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0';
    }
    return out;
}

std::string Grouped(const std::string& integer) {
    std::string out;
    const int n = static_cast<int>(integer.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes where a multiple of three digits remains, so 1234567 gets one with six left
        // and one with three left.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += integer[i];
    }
    return out;
}

bool IsZero(const Decimal& d) { return d.digits.empty(); }

std::string Fixed(Decimal d, int decimals, bool grouped) {
    RoundToDecimals(d, decimals);
    // The sign is chosen after rounding, so -0.004 at two decimals is written 0.00.
    std::string out = IsZero(d) || !d.negative ? "" : "-";
    const std::string integer = IntegerDigits(d);
    out += grouped ? Grouped(integer) : integer;
    if (decimals > 0) out += "." + FractionDigits(d, decimals);
    return out;
}

std::string Exponential(Decimal d, int decimals, char e, int minExponentDigits) {
    RoundToSignificant(d, decimals + 1);
    std::string out = d.negative && !IsZero(d) ? "-" : "";
    // Decimal has the point before the first digit and this notation has it after, hence one less.
    // 12345.678 with two decimals and three exponent digits gives 1.23E+004.
    const int exponent = IsZero(d) ? 0 : d.exponent - 1;
    out += IsZero(d) ? '0' : d.digits[0];
    if (decimals > 0) {
        out += '.';
        for (int i = 1; i <= decimals; ++i) out += i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
    }
    std::string digits = std::to_string(std::abs(exponent));
    if (static_cast<int>(digits.size()) < minExponentDigits) digits.insert(0, minExponentDigits - digits.size(), '0');
    out += e;
    out += exponent < 0 ? '-' : '+';
    return out + digits;
}

// The general form: fixed notation for exponents from -5 up to the precision, else exponential,
// with trailing zeros dropped.
std::string General(Decimal d, int significant, char e) {
    RoundToSignificant(d, significant);
    if (IsZero(d)) return "0";
    const int exponent = d.exponent - 1;
    if (exponent >= -5 && exponent < significant) {
        // Just enough places for the digits that remain, so the rounding inside Fixed changes
        // nothing: "12" with exponent -3 needs 2 + 3 = 5 and gives 0.00012.
        const int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.exponent);
        return Fixed(d, decimals, false);
    }
    // 1234.5 at three significant digits ends up here, as its exponent 3 is not below 3, and gives
    // 1.23E+03.
    std::string out = d.negative ? "-" : "";
    out += d.digits[0];
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    std::string digits = std::to_string(std::abs(exponent));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    out += e;
    out += exponent < 0 ? '-' : '+';
    return out + digits;
}

// The shortest text that reads back as the same number.
template <class F>
std::string Shortest(F v) {
    // fmt would write these as nan and inf, so they are spelled out first.
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    std::string out = fmt::format("{}", v);
    for (char& c : out)
        if (c == 'e') c = 'E';
    return out;
}

struct Custom {
    std::string prefix, suffix;
    int minInteger = 0;  // '0's before the point
    int minFraction = 0;  // '0's after it
    int maxFraction = 0;  // '0's and '#'s after it
    bool grouped = false;
    bool percent = false;
    bool placeholders = false;  // any digit placeholder or decimal point
};

// One section of a custom format: literal text before the first digit placeholder and after the
// last one, the placeholders in between.
Custom ParseCustom(std::string_view section) {
    Custom c;
    bool seenDigit = false, afterPoint = false;
    // Literal text waits here because its side is not known yet: the first placeholder or point
    // moves it to the prefix, and what is left at the end becomes the suffix.
    std::string pendingLiteral;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char ch = section[i];
        std::string literal;
        if (ch == '0' || ch == '#') {
            if (!seenDigit) c.prefix += pendingLiteral;
            pendingLiteral.clear();
            seenDigit = true;
            if (afterPoint) {
                ++c.maxFraction;
                // A '0' also forces the places before it, so ".#0" sets minFraction to 2.
                if (ch == '0') c.minFraction = c.maxFraction;
            } else if (ch == '0') {
                ++c.minInteger;
            }
            continue;
        }
        if (ch == '.' && !afterPoint) {
            afterPoint = true;
            if (!seenDigit) c.prefix += pendingLiteral;
            pendingLiteral.clear();
            seenDigit = true;
            continue;
        }
        if (ch == ',') {
            // A bare comma is not printed. After a digit placeholder and before the point it turns
            // on grouping, as in "#,##0"; elsewhere it is dropped.
            if (seenDigit && !afterPoint) c.grouped = true;
            continue;
        }
        if (ch == '%') {
            c.percent = true;
            literal = "%";
        } else if (ch == '\\' && i + 1 < section.size()) {
            // The escaped character is skipped by the loop, so it cannot act as a placeholder. A
            // backslash at the very end is plain text.
            literal = section[++i];
        } else if (ch == '\'' || ch == '"') {
            const auto end = section.find(ch, i + 1);
            literal = section.substr(i + 1, (end == std::string_view::npos ? section.size() : end) - i - 1);
            // An unclosed quote takes the rest of the section as text and ends the loop.
            i = end == std::string_view::npos ? section.size() : end;
        } else {
            literal = ch;
        }
        pendingLiteral += literal;
    }
    c.placeholders = seenDigit;
    if (seenDigit)
        c.suffix = pendingLiteral;
    else
        c.prefix = pendingLiteral;
    return c;
}

std::string FormatCustom(Decimal d, std::string_view format) {
    const auto split = format.find(';');
    // The second section replaces the minus sign: -5 in "0;(0)" gives (5).
    const bool negativeSection = split != std::string_view::npos && d.negative;
    const std::string_view section = negativeSection ? format.substr(split + 1) : format.substr(0, split);
    const Custom c = ParseCustom(section);
    // With no placeholder the digits are not written at all, just the literal text.
    if (!c.placeholders) return (d.negative && !negativeSection && !IsZero(d) ? "-" : "") + c.prefix;
    // Adding 2 to the exponent multiplies by 100. It has to come before rounding: 0.256 in "0%"
    // becomes 25.6 and then 26%.
    if (c.percent && !IsZero(d)) d.exponent += 2;
    RoundToDecimals(d, c.maxFraction);
    std::string integer = IntegerDigits(d);
    // Without a '0' before the point a lone zero is left out, so 0.5 in "#.##" gives .5 with
    // nothing in front.
    if (integer == "0" && c.minInteger == 0) integer.clear();
    if (static_cast<int>(integer.size()) < c.minInteger) integer.insert(0, c.minInteger - integer.size(), '0');
    // All allowed places are written first, then zeros are taken off down to the required count:
    // 1.5 in "0.0##" goes from "500" to "5".
    std::string fraction = FractionDigits(d, c.maxFraction);
    while (static_cast<int>(fraction.size()) > c.minFraction && fraction.back() == '0') fraction.pop_back();
    std::string out = d.negative && !negativeSection && !IsZero(d) ? "-" : "";
    out += c.prefix;
    out += c.grouped ? Grouped(integer) : integer;
    if (!fraction.empty()) out += "." + fraction;
    return out + c.suffix;
}

// A standard format: one letter and up to two digits of precision.
bool IsStandard(std::string_view f, char& letter, int& precision) {
    // Anything that fails these checks is treated as a custom pattern, including a letter followed
    // by three digits.
    if (f.empty() || f.size() > 3 || !std::isalpha(static_cast<unsigned char>(f[0]))) return false;
    for (std::size_t i = 1; i < f.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(f[i]))) return false;
    letter = f[0];
    // -1 means that no precision was given, which leaves the default to FormatNumber.
    precision = f.size() > 1 ? std::atoi(std::string(f.substr(1)).c_str()) : -1;
    return true;
}

// Returns false when the letter does not suit the value, such as D or X for a floating-point
// number. `d` feeds the decimal forms; integerValue and integerBits matter to X alone.
bool FormatNumber(const Decimal& d, bool integral, std::int64_t integerValue, int integerBits, std::string_view format,
                  std::string& out) {
    char letter = 0;
    int precision = -1;
    if (!IsStandard(format, letter, precision)) {
        out = FormatCustom(d, format);
        return true;
    }
    const bool upper = std::isupper(static_cast<unsigned char>(letter));
    switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'D': {
            if (!integral) return false;
            std::string digits = IntegerDigits(d);
            // The padding does not count the sign: -5 with D3 gives -005.
            if (static_cast<int>(digits.size()) < precision) digits.insert(0, precision - digits.size(), '0');
            out = (d.negative ? "-" : "") + digits;
            return true;
        }
        case 'N':
            out = Fixed(d, precision < 0 ? 2 : precision, true);
            return true;
        case 'F':
            out = Fixed(d, precision < 0 ? 2 : precision, false);
            return true;
        case 'P': {
            Decimal scaled = d;
            // Times 100, as 0.256 becomes 25.60 % with the default two decimals.
            if (!IsZero(scaled)) scaled.exponent += 2;
            out = Fixed(scaled, precision < 0 ? 2 : precision, true) + " %";
            return true;
        }
        case 'E':
            out = Exponential(d, precision < 0 ? 6 : precision, upper ? 'E' : 'e', 3);
            return true;
        case 'G':
            if (precision <= 0) return false;  // the shortest form is the caller's
            out = General(d, precision, upper ? 'E' : 'e');
            return true;
        case 'X': {
            if (!integral) return false;
            // The mask cuts the sign extension to the value's own width, so an int of -1 gives
            // FFFFFFFF. Shifting a 64-bit number by 64 is undefined, hence the separate case.
            const std::uint64_t mask = integerBits == 64 ? ~0ull : ((1ull << integerBits) - 1);
            const std::uint64_t bits = static_cast<std::uint64_t>(integerValue) & mask;
            std::string hex = upper ? fmt::format("{:X}", bits) : fmt::format("{:x}", bits);
            if (static_cast<int>(hex.size()) < precision) hex.insert(0, precision - hex.size(), '0');
            out = hex;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

// Nothing gives an empty text and counts as success; false means that the format does not suit the
// value. Texts, booleans and Other values ignore valueFormat.
bool CompositeFormat::ToText(const BindingValue& value, std::string_view valueFormat, std::string& out) {
    out.clear();
    const BindingType* type = value.type();
    if (type == nullptr) return true;
    auto integral = [&](std::int64_t v, int bits) {
        if (valueFormat.empty() || valueFormat == "G" || valueFormat == "g" || valueFormat == "R" ||
            valueFormat == "r") {
            out = std::to_string(v);
            return true;
        }
        return FormatNumber(FromInteger(v), true, v, bits, valueFormat, out);
    };
    // `auto` keeps a float a float, so 0.1f is written 0.1 and not with the digits of its double.
    // NaN and the infinities take the shortest form whatever the format, since FromDouble cannot
    // split them.
    auto floating = [&](auto v) {
        if (valueFormat.empty() || valueFormat == "G" || valueFormat == "g" || valueFormat == "R" ||
            valueFormat == "r" || !std::isfinite(v)) {
            out = Shortest(v);
            return true;
        }
        return FormatNumber(FromDouble(v), false, 0, 0, valueFormat, out);
    };
    switch (type->kind) {
        case BindingKind::String:
            out = *value.As<std::string>();
            return true;
        case BindingKind::Bool:
            out = *value.As<bool>() ? "True" : "False";
            return true;
        case BindingKind::Int:
            return integral(*value.As<int>(), 32);
        case BindingKind::Long:
            // As matches the exact type only, so the two C++ types behind this kind must be told
            // apart before dereferencing.
            return integral(value.Is<long>() ? *value.As<long>() : *value.As<long long>(), 64);
        case BindingKind::Float:
            return floating(*value.As<float>());
        case BindingKind::Double:
            return floating(*value.As<double>());
        case BindingKind::Enum:
            // An enumeration is written as its integer, not by name, and X shows it at 64 bits.
            return integral(value.enumValue(), 64);
        case BindingKind::Other:
            // A type without a text of its own leaves `out` empty and still succeeds.
            if (type->text != nullptr) out = type->text(value.raw());
            return true;
    }
    return true;
}

namespace {

// Writes the filled format into `out` (cleared first); a malformed format is logged and written as it stands.
void FormatInto(std::string& out, std::string_view format, const std::vector<BindingValue>& values) {
    // `format` must not view the contents of `out`, which are emptied before the format is read.
    out.clear();
    std::string text;
    auto fail = [&](std::string_view reason) {
        Dbg::LogError<CompositeFormat>(fmt::format("Invalid format \"{}\": {}", format, reason));
        // Overwrites what was filled in so far, so the result is either complete or the raw
        // format.
        out.assign(format);
    };
    const std::size_t n = format.size();
    std::size_t i = 0;
    while (i < n) {
        const char ch = format[i];
        if (ch == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            return fail("unmatched '}'");
        }
        if (ch != '{') {
            out += ch;
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        ++i;
        auto skipSpaces = [&] {
            while (i < n && format[i] == ' ') ++i;
        };
        // Stops after seven digits, so the int cannot overflow; an eighth stays unread and fails a
        // later check. False when there is no digit at all.
        auto readNumber = [&](int& number) {
            const std::size_t start = i;
            number = 0;
            while (i < n && std::isdigit(static_cast<unsigned char>(format[i])) && i - start < 7)
                number = number * 10 + (format[i++] - '0');
            return i > start;
        };
        skipSpaces();
        int index = 0;
        if (!readNumber(index)) return fail("a placeholder needs an index");
        skipSpaces();
        int alignment = 0;
        if (i < n && format[i] == ',') {
            ++i;
            skipSpaces();
            const bool left = i < n && format[i] == '-';
            if (left) ++i;
            if (!readNumber(alignment) || alignment > MAX_ALIGNMENT)
                return fail("an alignment needs a number up to 100000");
            // The sign is applied after the limit check and from here on only selects the side: 42
            // in "{0,5}" gets three spaces before it, in "{0,-5}" three after.
            if (left) alignment = -alignment;
            skipSpaces();
        }
        std::string valueFormat;
        if (i < n && format[i] == ':') {
            ++i;
            while (i < n && format[i] != '}') {
                // The format runs to the first '}' with no escape for braces, so a '{' here is an
                // error.
                if (format[i] == '{') return fail("'{' inside a placeholder's format");
                valueFormat += format[i++];
            }
        }
        if (i >= n || format[i] != '}') return fail("unclosed placeholder");
        ++i;
        if (index >= static_cast<int>(values.size()))
            return fail(fmt::format("index {} with {} values", index, values.size()));
        if (!CompositeFormat::ToText(values[index], valueFormat, text))
            return fail(fmt::format("\"{}\" does not format placeholder {}", valueFormat, index));
        const int width = std::abs(alignment);
        // Zero or negative when the text fills the width or no alignment was given; a longer text
        // is never cut.
        const int pad = width - static_cast<int>(text.size());
        if (pad > 0 && alignment > 0) out.append(pad, ' ');
        out += text;
        if (pad > 0 && alignment < 0) out.append(pad, ' ');
    }
}

}  // namespace

std::string CompositeFormat::Format(std::string_view format, const std::vector<BindingValue>& values) {
    std::string out;
    FormatInto(out, format, values);
    return out;
}

void CompositeFormat::FormatWithLineBreaksInto(std::string& out, std::string_view format,
                                               const std::vector<BindingValue>& values) {
    FormatInto(out, format, values);
    // Runs over the finished text, so a backslash and n that came in with a value become a line
    // break too. The search resumes just past each break it wrote.
    for (std::size_t at = out.find("\\n"); at != std::string::npos; at = out.find("\\n", at + 1))
        out.replace(at, 2, "\n");
}

std::string CompositeFormat::FormatWithLineBreaks(std::string_view format, const std::vector<BindingValue>& values) {
    std::string out;
    FormatWithLineBreaksInto(out, format, values);
    return out;
}
