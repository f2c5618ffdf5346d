/*
 * Turns JSON text into a Value tree, writes trees back as compact text, and converts single nodes
 * to C++ values for the templates in the header. Parse checks the nesting depth, then lets
 * nlohmann's SAX parser drive a TreeBuilder that fills the tree event by event. Dump walks a tree
 * recursively and appends to one string. The detail readers check a node's type and range and
 * throw ReadException; as that exception unwinds through nested reads, each level puts its own
 * name or index in front of the path.
 */
#include "platform/json/Json.h"

#include <cfloat>
#include <charconv>
#include <string>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace json {

// The base class is initialised first and copies the reason, so moving it into the member
// afterwards loses nothing.
ReadException::ReadException(std::string reason) : JsonException(reason), reason_(std::move(reason)) { Rebuild(); }

// The path grows from the inside out while the exception unwinds. A bad "price" in the third of
// "items" goes from "price" to "[2].price" to "items[2].price"; no dot is added before a bracket.
void ReadException::PrependMember(std::string_view name) {
    if (path_.empty() || path_.front() == '[')
        path_ = std::string(name) + path_;
    else
        path_ = std::string(name) + "." + path_;
    Rebuild();
}

void ReadException::PrependIndex(std::size_t index) {
    std::string prefix = "[" + std::to_string(index) + "]";
    if (path_.empty() || path_.front() == '[')
        path_ = prefix + path_;
    else
        path_ = prefix + "." + path_;
    Rebuild();
}

// Starts again from the bare reason each time, so a longer path replaces the old prefix instead of
// stacking on it.
void ReadException::Rebuild() { SetMessage(path_.empty() ? reason_ : "at '" + path_ + "': " + reason_); }

namespace {

void AppendNumber(std::string& out, double value) {
    // JSON has no notation for NaN or infinity, and to_chars would write words that no JSON parser
    // accepts.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    out += text;
    // to_chars writes 3.0 as "3", which would read back as an integer node, so it becomes "3.0".
    // Text such as "1e+30" already reads as a floating-point number and is left alone.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

template <class I>
void AppendInteger(std::string& out, I value) {
    // A 64-bit integer takes at most 20 characters, sign included, so the conversion cannot run
    // out of room.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// Length of the valid UTF-8 sequence at `s[i]`, or 0 when it is not one.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the
    // comparisons below.
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    std::size_t length;
    // Allowed range of the second byte. Four lead bytes narrow it, because a general continuation
    // byte there would let through code points that UTF-8 forbids.
    unsigned char low = 0x80, high = 0xBF;
    // 0xC0 and 0xC1 are left out: they could only start overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead == 0xE0) {
        length = 3;
        // A smaller second byte would be an overlong form; E0 80 80, for instance, would encode
        // U+0000 in three bytes.
        low = 0xA0;
    } else if (lead == 0xED) {
        length = 3;
        // ED A0 80 would be U+D800, the first of the surrogates, which are not characters.
        high = 0x9F;
    } else if (lead >= 0xE1 && lead <= 0xEF)
        length = 3;
    else if (lead == 0xF0) {
        length = 4;
        // Smaller second bytes would encode code points below U+10000, which fit in three bytes.
        low = 0x90;
    } else if (lead == 0xF4) {
        length = 4;
        // Larger second bytes would pass U+10FFFF, the last code point.
        high = 0x8F;
    } else if (lead >= 0xF1 && lead <= 0xF3)
        length = 4;
    else
        return 0;
    // Must come before the following bytes are read, as a sequence cut off by the end of the
    // string would be read past its end.
    if (i + length > s.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

void AppendString(std::string& out, std::string_view s) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    // The index has no step in the loop header: ASCII and invalid bytes advance it by one, a valid
    // sequence by its whole length.
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            switch (c) {
                case '"':
                    out += "\\\"";
                    break;
                case '\\':
                    out += "\\\\";
                    break;
                case '\b':
                    out += "\\b";
                    break;
                case '\f':
                    out += "\\f";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                default:
                    if (c < 0x20) {
                        out += "\\u00";
                        out += hex[c >> 4];
                        out += hex[c & 0xF];
                    } else {
                        out += static_cast<char>(c);
                    }
            }
            ++i;
            continue;
        }
        std::size_t length = Utf8Length(s, i);
        if (length == 0) {
            // These bytes are U+FFFD in UTF-8. One bad byte is skipped at a time, so a three-byte
            // character cut to two bytes gives two replacement characters.
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(s.substr(i, length));
            i += length;
        }
    }
    out += '"';
}

// Recurses once per level of nesting. Parse limits that depth for trees read from text; a tree
// built in code is as deep as its builder made it.
void AppendValue(std::string& out, const Value& value) {
    switch (value.type()) {
        case Value::value_t::null:
        case Value::value_t::discarded:
            out += "null";
            break;
        case Value::value_t::boolean:
            out += value.get<bool>() ? "true" : "false";
            break;
        case Value::value_t::number_integer:
            AppendInteger(out, value.get<std::int64_t>());
            break;
        case Value::value_t::number_unsigned:
            AppendInteger(out, value.get<std::uint64_t>());
            break;
        case Value::value_t::number_float:
            AppendNumber(out, value.get<double>());
            break;
        case Value::value_t::string:
            AppendString(out, value.get_ref<const std::string&>());
            break;
        case Value::value_t::array: {
            out += '[';
            bool first = true;
            for (const auto& element : value) {
                if (!first) out += ',';
                first = false;
                AppendValue(out, element);
            }
            out += ']';
            break;
        }
        case Value::value_t::object: {
            out += '{';
            bool first = true;
            // The object type is a vector of pairs, so members come out in the order they were
            // added.
            for (const auto& [name, element] : value.get_ref<const Value::object_t&>()) {
                if (!first) out += ',';
                first = false;
                AppendString(out, name);
                out += ':';
                AppendValue(out, element);
            }
            out += '}';
            break;
        }
        case Value::value_t::binary:
            // JSON text has no binary type, so such a node comes from a tree built in code;
            // nlohmann's own text form is used for it.
            out += value.dump();
            break;
    }
}

// Folds only A to Z and compares other bytes as they are, so the result does not depend on the
// locale, and accented letters match only in the same case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Names a value in an error message: a number gives "number 300", a long string its first 40 bytes
// and "...", and an array or object just its type, so a message stays short however large the
// value is.
std::string Describe(const Value& value) {
    switch (value.type()) {
        case Value::value_t::string: {
            const auto& s = value.get_ref<const std::string&>();
            return "string \"" + (s.size() > 40 ? s.substr(0, 40) + "..." : s) + "\"";
        }
        case Value::value_t::number_integer:
        case Value::value_t::number_unsigned:
        case Value::value_t::number_float:
        case Value::value_t::boolean:
            return std::string(value.type_name()) + " " + Dump(value);
        default:
            return value.type_name();
    }
}

[[noreturn]] void OutOfRange(const Value& value, const char* what) {
    throw ReadException("number " + Dump(value) + " is out of range for " + what);
}

// Both powers are exact as doubles, while the largest 64-bit integers are not and would round up
// to them. Range checks therefore use >= against these limits.
constexpr double TWO_POW_63 = 9223372036854775808.0;
constexpr double TWO_POW_64 = 18446744073709551616.0;
// Doubles below this magnitude round to the largest float; at or above it they round to infinity.
constexpr double FLOAT_ROUNDING_LIMIT = 340282356779733661637539395458142568448.0;  // 2^128 - 2^103

// Builds the tree of a parse as nlohmann's own reader does (a repeated member name keeps its first
// place and takes the last value), but appends members without searching the object's members
// for the name: objects of many members index their names while they are read, so a document
// of n records reads in linear time.
class TreeBuilder {
public:
    explicit TreeBuilder(Value& root) : root_(root) {}

    // The callbacks return true to let the parser go on; parse_error is the one that returns
    // false.
    bool null() { return Put(Value(nullptr)); }
    bool boolean(bool value) { return Put(Value(value)); }
    // nlohmann reports an integer written with a minus sign here and others through
    // number_unsigned, so the integer readers have to accept both kinds.
    bool number_integer(Value::number_integer_t value) { return Put(Value(value)); }
    bool number_unsigned(Value::number_unsigned_t value) { return Put(Value(value)); }
    bool number_float(Value::number_float_t value, const Value::string_t&) { return Put(Value(value)); }
    bool string(Value::string_t& value) { return Put(Value(std::move(value))); }
    bool binary(Value::binary_t& value) { return Put(Value::binary(std::move(value))); }

    bool start_object(std::size_t) {
        // Place runs before the push, while the back of the stack is still the parent that
        // receives the new object.
        open_.push_back(Open{Place(Value::object()), {}, std::string::npos});
        return true;
    }
    bool key(Value::string_t& name) {
        Open& object = open_.back();
        // The members as the vector they are: ordered_map's own lookups would search by name.
        auto& members = static_cast<Value::object_t::Container&>(object.value->get_ref<Value::object_t&>());
        // A position equal to the size means the name is new. For {"a":1,"b":2,"a":3} the third
        // name finds position 0, so the result is {"a":3,"b":2}.
        std::size_t at = members.size();
        if (!object.names.empty()) {
            // The index copies the name, which leaves it intact for the move into the member list
            // below.
            auto [found, added] = object.names.emplace(name, at);
            if (!added) at = found->second;
        } else {
            for (std::size_t i = 0; i < members.size(); ++i) {
                if (members[i].first == name) {
                    at = i;
                    break;
                }
            }
        }
        if (at == members.size()) {
            // A null holds the place until the member's value arrives through Place.
            members.emplace_back(std::move(name), Value());
            // The sixteenth member triggers the index, which takes in all sixteen at once; from
            // then on the scan above is skipped for this object.
            if (object.names.empty() && members.size() >= INDEX_FROM) {
                object.names.reserve(members.size());
                for (std::size_t i = 0; i < members.size(); ++i) object.names.emplace(members[i].first, i);
            }
        }
        object.member = at;
        // Appending can move the members in memory, so this pointer is good only until the next
        // name. That is enough: a value directly follows its name, and after a nested object
        // closes, the parent's next value comes after a new name.
        member_ = &members[at].second;
        return true;
    }
    bool end_object() {
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        open_.push_back(Open{Place(Value::array()), {}, std::string::npos});
        return true;
    }
    bool end_array() {
        open_.pop_back();
        return true;
    }

    // Keeps the reader's message, with where in the tree it stopped (an overflowing number or a
    // syntax error names the record it stands in).
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
        error_ = error.what();
        const std::string path = Path();
        if (!path.empty()) error_ += " (at '" + path + "')";
        // False makes sax_parse stop and return false, after which Parse reads error().
        return false;
    }

    const std::string& error() const { return error_; }

private:
    // Objects with fewer members look names up by scanning them.
    static constexpr std::size_t INDEX_FROM = 16;

    // One container that has been started but not ended. Its pointer stays valid because new
    // values go into the innermost container alone, so a parent's storage does not grow while a
    // child is open.
    struct Open {
        Value* value;
        std::unordered_map<std::string, std::size_t> names;  // member name to place, once indexed
        std::size_t member = std::string::npos;  // the member whose name was read last
    };

    // The members and indices down to the value being read, as read errors name them.
    std::string Path() const {
        std::string path;
        for (std::size_t level = 0; level < open_.size(); ++level) {
            const Value& container = *open_[level].value;
            if (container.is_array()) {
                // Below the innermost level the element being read is already in place.
                const std::size_t count = container.size();
                // If "[[1,2],[3," breaks off, the outer array already holds two elements and gives
                // index 1, while the inner one holds one and the missing element is its index 1:
                // "[1][1]".
                const std::size_t index = level + 1 == open_.size() || count == 0 ? count : count - 1;
                path += "[" + std::to_string(index) + "]";
                continue;
            }
            // An object that has not yet read a name has nothing to add to the path.
            if (open_[level].member == std::string::npos) break;
            const auto& members =
                static_cast<const Value::object_t::Container&>(container.get_ref<const Value::object_t&>());
            if (!path.empty()) path += '.';
            path += members[open_[level].member].first;
        }
        return path;
    }

    // Stores the value as the root, as the next array element, or in the member named last, and
    // returns where it now lives so that a container can be opened there. In an object, key has
    // set member_ beforehand, since the grammar puts a name before each value.
    Value* Place(Value&& value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Value& parent = *open_.back().value;
        if (parent.is_array()) {
            auto& elements = parent.get_ref<Value::array_t&>();
            elements.push_back(std::move(value));
            return &elements.back();
        }
        *member_ = std::move(value);
        return member_;
    }
    bool Put(Value&& value) {
        Place(std::move(value));
        return true;
    }

    Value& root_;
    std::vector<Open> open_;
    Value* member_ = nullptr;  // the member whose name was read last
    std::string error_;
};

}  // namespace

Result<Value> Parse(std::string_view text) {
    // Nesting is checked before parsing so that the recursive readers and writers stay shallow.
    if (!engine::JsonNestingWithin(text, MAX_DEPTH))
        return Result<Value>::Fail("JSON nesting is deeper than " + std::to_string(MAX_DEPTH) + " levels");
    try {
        Value root;
        TreeBuilder builder(root);
        // The builder writes straight into root. On failure the half-filled tree is dropped with
        // this scope and just the message leaves.
        if (!Value::sax_parse(text.begin(), text.end(), &builder)) return Result<Value>::Fail(builder.error());
        return Result<Value>::Ok(std::move(root));
    } catch (const nlohmann::json::exception& error) {
        return Result<Value>::Fail(error.what());
    }
}

std::string Dump(const Value& value) {
    std::string out;
    AppendValue(out, value);
    return out;
}

// For 0.1f, to_chars gives "0.1" and from_chars turns that into the double 0.1, which Dump writes
// as 0.1 again. Narrowing that double in ReadFloat gives back the same float.
Value Float(float value) {
    if (!std::isfinite(value)) return Value(nullptr);
    char buffer[32];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double nearest = 0.0;
    std::from_chars(buffer, written.ptr, nearest);
    return Value(nearest);
}

// Making non-finite values null here means that the tree and its dumped text agree.
Value Double(double value) {
    if (!std::isfinite(value)) return Value(nullptr);
    return Value(value);
}

// One pass serves both rules: an exact match returns at once, while the first match that differs
// in case is kept for the end. With {"Name":1,"name":2}, "name" finds 2 and "NAME" finds 1. The
// pointer leads into the object and lasts only while its members stay in place.
const Value* Find(const Value& object, std::string_view name) {
    if (!object.is_object()) return nullptr;
    const Value* folded = nullptr;
    for (const auto& [key, member] : object.get_ref<const Value::object_t&>()) {
        if (key == name) return &member;
        if (folded == nullptr && EqualsIgnoringCase(key, name)) folded = &member;
    }
    return folded;
}

namespace detail {

void TypeMismatch(const char* expected, const Value& found) {
    throw ReadException(std::string("expected ") + expected + ", found " + Describe(found));
}

void ReadBool(const Value& json, bool& out) {
    if (json.is_null()) return;
    // Nothing is converted: 1 or "true" is a mismatch.
    if (!json.is_boolean()) TypeMismatch("a boolean", json);
    out = json.get<bool>();
}

std::int64_t ReadInt64(const Value& json, std::int64_t min, std::int64_t max, const char* what) {
    // Each branch assigns this or ends in a [[noreturn]] function, so it is set when the final
    // range check reads it.
    std::int64_t result;
    // Has to be tested first, because nlohmann's is_number_integer is also true for unsigned
    // nodes, and a value above the signed maximum would then turn negative.
    if (json.is_number_unsigned()) {
        auto u = json.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(max)) OutOfRange(json, what);
        result = static_cast<std::int64_t>(u);
    } else if (json.is_number_integer()) {
        result = json.get<std::int64_t>();
    } else if (json.is_number_float()) {
        double d = json.get<double>();
        // 3.0 and 1e3 are accepted as 3 and 1000, but 2.5 is not an integer. NaN also fails here,
        // since it differs from itself.
        if (std::trunc(d) != d) TypeMismatch(what, json);
        // Converting a double outside the 64-bit range is undefined, so the check comes before the
        // cast. It also catches infinities, which pass the test above.
        if (d < -TWO_POW_63 || d >= TWO_POW_63) OutOfRange(json, what);
        result = static_cast<std::int64_t>(d);
    } else {
        TypeMismatch(what, json);
    }
    // Applies the limits of the caller's type; 300 fits 64 bits but is refused for an 8-bit field.
    if (result < min || result > max) OutOfRange(json, what);
    return result;
}

std::uint64_t ReadUInt64(const Value& json, std::uint64_t max, const char* what) {
    std::uint64_t result;
    if (json.is_number_unsigned()) {
        result = json.get<std::uint64_t>();
    } else if (json.is_number_integer()) {
        auto i = json.get<std::int64_t>();
        // Without this check the cast would turn -1 into 18446744073709551615.
        if (i < 0) OutOfRange(json, what);
        result = static_cast<std::uint64_t>(i);
    } else if (json.is_number_float()) {
        double d = json.get<double>();
        if (std::trunc(d) != d) TypeMismatch(what, json);
        // Negative zero is not less than 0.0, so it passes and reads as 0.
        if (d < 0.0 || d >= TWO_POW_64) OutOfRange(json, what);
        result = static_cast<std::uint64_t>(d);
    } else {
        TypeMismatch(what, json);
    }
    if (result > max) OutOfRange(json, what);
    return result;
}

namespace {
// Numbers read from text are always finite; a tree built in code can hold NaN or an infinity.
void RefuseNonFinite(double value) {
    // Uses std::to_string because Dump would show these values as null.
    if (!std::isfinite(value)) throw ReadException("expected a finite number, found " + std::to_string(value));
}
}  // namespace

float ReadFloat(const Value& json) {
    if (!json.is_number()) TypeMismatch("a number", json);
    double d = json.get<double>();
    RefuseNonFinite(d);
    // The largest float has the shortest text 3.4028235e+38, which as a double lies slightly above
    // FLT_MAX. Clamping lets the value that Float wrote read back unchanged; from the rounding
    // limit on, the number is refused.
    if (std::fabs(d) > FLT_MAX) {
        if (std::fabs(d) >= FLOAT_ROUNDING_LIMIT) OutOfRange(json, "a float");
        return d < 0 ? -FLT_MAX : FLT_MAX;
    }
    return static_cast<float>(d);
}

double ReadDouble(const Value& json) {
    // Integer nodes count as numbers too; those beyond 2^53 may be rounded to the nearest double.
    if (!json.is_number()) TypeMismatch("a number", json);
    const double d = json.get<double>();
    RefuseNonFinite(d);
    return d;
}

void ReadString(const Value& json, std::string& out) {
    if (json.is_null()) {
        out.clear();
        return;
    }
    if (!json.is_string()) TypeMismatch("a string", json);
    out = json.get_ref<const std::string&>();
}

std::int64_t ReadIntKey(const std::string& key, std::int64_t min, std::int64_t max) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    // from_chars stops at the first character that does not fit, so comparing the end refuses
    // "12x". It accepts neither leading spaces nor a plus sign, and a number too large for 64 bits
    // also fails here.
    if (error != std::errc() || end != key.data() + key.size() || key.empty())
        throw ReadException("member name \"" + key + "\" is not an integer key");
    if (value < min || value > max) throw ReadException("member name \"" + key + "\" is out of range for the key");
    return value;
}

std::uint64_t ReadUIntKey(const std::string& key, std::uint64_t max) {
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    // For an unsigned target from_chars takes no minus sign, so "-1" fails here rather than
    // wrapping around.
    if (error != std::errc() || end != key.data() + key.size() || key.empty())
        throw ReadException("member name \"" + key + "\" is not an unsigned integer key");
    if (value > max) throw ReadException("member name \"" + key + "\" is out of range for the key");
    return value;
}

}  // namespace detail
}  // namespace json

namespace json::detail {

Value DateTimeToJson(const engine::DateTime& value) { return Value(value.ToIsoString()); }

void DateTimeFromJson(const Value& json, engine::DateTime& out) {
    if (json.is_null()) return;
    if (!json.is_string()) TypeMismatch("an ISO 8601 date-time", json);
    auto parsed = engine::DateTime::TryParse(json.get_ref<const std::string&>());
    // TypeMismatch does not return, so the dereference below is reached only with a parsed value,
    // and a failed read leaves the field untouched.
    if (!parsed) TypeMismatch("an ISO 8601 date-time", json);
    out = *parsed;
}

}  // namespace json::detail
