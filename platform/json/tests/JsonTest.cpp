/*
 * Checks the JSON library by turning C++ values into text and back and comparing both ends. Price
 * and Product are the sample records: their ReadJson and WriteJson functions name the members, and
 * the library calls them when a whole record is read or written. Most reads that should succeed go
 * through ReadBack, which reports a failure and carries on with a default value. The tests cover
 * number text, records, dates, parsing, string escapes and filling an existing object.
 */
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstring>
#include <limits>
#include <map>
#include <random>

#include "platform/engine/testing/HeadlessEngine.h"

namespace {

// Epic skips to 7 so that a test can tell the stored number from the position in the list, which
// would be 2.
enum class Rarity {
    Common = 0,
    Rare = 1,
    Epic = 7
};

struct Price {
    double amount = 0.0;
    std::string currency;
};
void ReadJson(const json::Value& j, Price& p) {
    json::Read(j, "amount", p.amount);
    json::Read(j, "currency", p.currency);
}
void WriteJson(json::Value& j, const Price& p) {
    json::Write(j, "amount", p.amount);
    json::Write(j, "currency", p.currency);
}

// The defaults differ from zero and from empty text where possible, so a member left alone can be
// told from one that was read as 0, false or "".
struct Product {
    int count = 3;
    float weight = 0.5f;
    bool enabled = true;
    std::string name = "none";
    Rarity rarity = Rarity::Common;
    std::optional<std::string> note;
    std::vector<Price> prices;
    // Sorted by number, so key -2 is written before 10 whatever the insertion order; `limits`
    // below keeps insertion order instead.
    std::map<int, float> weights;
    nlohmann::ordered_map<std::string, int> limits;
    std::shared_ptr<Price> bonus;
};
void ReadJson(const json::Value& j, Product& p) {
    json::Read(j, "count", p.count);
    json::Read(j, "weight", p.weight);
    json::Read(j, "enabled", p.enabled);
    json::Read(j, "name", p.name);
    json::Read(j, "rarity", p.rarity);
    json::Read(j, "note", p.note);
    json::Read(j, "prices", p.prices);
    json::Read(j, "weights", p.weights);
    json::Read(j, "limits", p.limits);
    json::Read(j, "bonus", p.bonus);
}
// The order of these calls is the order of the members in the text, which the record test compares
// character by character.
void WriteJson(json::Value& j, const Product& p) {
    json::Write(j, "count", p.count);
    json::Write(j, "weight", p.weight);
    json::Write(j, "enabled", p.enabled);
    json::Write(j, "name", p.name);
    json::Write(j, "rarity", p.rarity);
    json::Write(j, "note", p.note);
    json::Write(j, "prices", p.prices);
    json::Write(j, "weights", p.weights);
    json::Write(j, "limits", p.limits);
    json::Write(j, "bonus", p.bonus);
}

// Gives the expected text independently of the library: std::to_chars without a precision yields
// the shortest digits that read back to the same float. A whole number such as 16777216 gets ".0",
// while "1e-07" already holds an 'e' and stays as it is. The argument must be finite, since "inf"
// would become "inf.0".
std::string ShortestFloat(float f) {
    char buffer[32];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, f);
    std::string s(buffer, r.ptr);
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

// A failed read is recorded with its message but does not stop the test; the caller then goes on
// with T{}.
template <class T>
T ReadBack(const std::string& text) {
    auto result = json::FromText<T>(text);
    EXPECT_TRUE(result.ok()) << result.error();
    return result.ok() ? *result : T{};
}

TEST(JsonNumbers, FloatAndDoubleTextIsShortestRoundTrip) {
    struct FloatCase {
        float value;
        const char* text;
    };
    const FloatCase floats[] = {
        {0.1f, "0.1"},
        {1.0f, "1.0"},
        {1e-7f, "1e-07"},
        {3.4028235e38f, "3.4028235e+38"},
        {16777216.0f, "16777216.0"},
        {-2.5f, "-2.5"},
        {-0.0f, "-0.0"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
    };
    for (const auto& c : floats) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(json::ToText(c.value), c.text);
        float back = ReadBack<float>(c.text);
        // Compares bits because -0.0f == 0.0f is true, so a lost sign would pass a plain
        // comparison.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(c.value));
    }

    struct DoubleCase {
        double value;
        const char* text;
    };
    const DoubleCase doubles[] = {
        {0.1, "0.1"},
        {1.0, "1.0"},
        {static_cast<double>(0.1f), "0.10000000149011612"},  // a float widened to double stays exact
        {1e300, "1e+300"},
        {123456789012.0, "123456789012.0"},
    };
    for (const auto& c : doubles) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(json::ToText(c.value), c.text);
        EXPECT_EQ(ReadBack<double>(c.text), c.value);
    }
}

// Every finite float, through a tree and its text, writes its own shortest text and reads back
// bit for bit: the tree carries float-ness as the double nearest that text.
TEST(JsonNumbers, RandomFloatsRoundTripThroughText) {
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 random(12345);
    for (int i = 0; i < 20000; ++i) {
        // Random bits spread the values over all exponents, subnormals included. About one pattern
        // in 256 is an infinity or a NaN and is skipped.
        auto f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(f)) continue;
        std::string text = json::ToText(f);
        // ASSERT ends the test at the first mismatch instead of reporting thousands of them.
        ASSERT_EQ(text, ShortestFloat(f));
        json::Value tree = json::Value::array();
        tree.push_back(json::Float(f));
        auto parsed = json::Parse(json::Dump(tree));
        ASSERT_TRUE(parsed.ok());
        float back = 0;
        json::FromJson((*parsed)[0], back);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(f)) << text;
    }
}

TEST(JsonNumbers, NonFiniteIsWrittenAsNullAndNullKeepsTheDefault) {
    Price p{std::numeric_limits<double>::quiet_NaN(), "gold"};
    EXPECT_EQ(json::ToText(p), R"({"amount":null,"currency":"gold"})");
    EXPECT_EQ(json::ToText(std::numeric_limits<float>::infinity()), "null");
    EXPECT_EQ(json::Dump(json::Value(-std::numeric_limits<double>::infinity())), "null");

    // Null does not mean the same for each type: numbers and the boolean keep their defaults, the
    // string becomes empty rather than staying "none", and the optional has no value.
    Product product = ReadBack<Product>(R"({"count":null,"weight":null,"enabled":null,"name":null,"note":null})");
    EXPECT_EQ(product.count, 3);
    EXPECT_EQ(product.weight, 0.5f);
    EXPECT_TRUE(product.enabled);
    EXPECT_EQ(product.name, "");
    EXPECT_FALSE(product.note.has_value());

    // Text never holds them ("1e400" overflows); a tree built in code may, and reading it fails.
    for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()}) {
        float f = 1.0f;
        double d = 1.0;
        EXPECT_THROW(json::FromJson(json::Value(bad), f), json::ReadException);
        EXPECT_THROW(json::FromJson(json::Value(bad), d), json::ReadException);
        // A read that throws must leave its target untouched, so both still hold the 1 set before
        // the call.
        EXPECT_EQ(f, 1.0f);
        EXPECT_EQ(d, 1.0);
    }
    json::Value record = json::Value::object();
    record["amount"] = std::numeric_limits<double>::quiet_NaN();
    Price price;
    // Caught by hand rather than with EXPECT_THROW because the message, with the member's path, is
    // checked too.
    try {
        json::FromJson(record, price);
        ADD_FAILURE() << "a NaN amount was read";
    } catch (const json::ReadException& error) {
        EXPECT_NE(std::string(error.what()).find("at 'amount': expected a finite number"), std::string::npos)
            << error.what();
    }
    // The number overflows while the text is parsed, before any record is involved, and the error
    // still names the place. Indexes count from 0, so list[1] is the object after the 1.
    auto overflow = json::Parse(R"({"list":[1,{"price":{"amount":-1e400}}]})");
    ASSERT_FALSE(overflow.ok());
    EXPECT_NE(overflow.error().find("(at 'list[1].price.amount')"), std::string::npos) << overflow.error();
}

TEST(JsonRecords, WriteKeepsDeclaredOrderAndReadsBack) {
    Product p;
    p.count = -4;
    p.weight = 0.1f;
    p.enabled = false;
    p.name = "chest";
    p.rarity = Rarity::Epic;
    p.note = "n";
    p.prices = {{1.0, "gold"}, {2.5, "diamond"}};
    p.weights = {{10, 0.3f}, {-2, 1.0f}};
    p.limits["z"] = 1;
    p.limits["a"] = 2;
    const std::string text = json::ToText(p);
    EXPECT_EQ(text, R"({"count":-4,"weight":0.1,"enabled":false,"name":"chest","rarity":7,"note":"n",)"
                    R"("prices":[{"amount":1.0,"currency":"gold"},{"amount":2.5,"currency":"diamond"}],)"
                    R"("weights":{"-2":1.0,"10":0.3},"limits":{"z":1,"a":2},"bonus":null})");

    Product back = ReadBack<Product>(text);
    // Product has no operator==, so writing the copy again and comparing the texts checks all its
    // members at once.
    EXPECT_EQ(json::ToText(back), text);
    EXPECT_EQ(back.rarity, Rarity::Epic);
    EXPECT_EQ(back.limits.begin()->first, "z");
    EXPECT_EQ(back.bonus, nullptr);
}

TEST(JsonRecords, UnknownMembersIgnoredMissingKeepDefaultsNamesFoldCase) {
    Product p =
        ReadBack<Product>(R"({"extra":{"deep":[1,2]},"NAME":"folded","Count":9,"count":8,"bonus":{"amount":4}})");
    // "Count":9 comes first in the text, yet 8 is kept, so the choice does not depend on which
    // member is met first.
    EXPECT_EQ(p.count, 8);  // the exact name wins over a folded one
    EXPECT_EQ(p.name, "folded");
    EXPECT_EQ(p.weight, 0.5f);
    EXPECT_TRUE(p.enabled);
    ASSERT_NE(p.bonus, nullptr);
    // The text holds the integer 4, which a double member accepts.
    EXPECT_EQ(p.bonus->amount, 4.0);
    EXPECT_EQ(p.bonus->currency, "");

    EXPECT_EQ(json::ToText(ReadBack<Product>("")), json::ToText(Product{}));  // empty text: the default
    EXPECT_EQ(ReadBack<std::shared_ptr<Product>>("null"), nullptr);
}

TEST(JsonRecords, MismatchesFailWithThePathAndNeverThrowFromText) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // The fragments pin both reason and path. 3000000000 is above the int limit of 2147483647, and
    // 1e39 is above the largest float, about 3.4e38. The last case fails at the root, where no
    // member name applies.
    const Case cases[] = {
        {R"({"prices":[{"amount":1},{"amount":"x"}]})", "at 'prices[1].amount': expected a number"},
        {R"({"count":1.5})", "at 'count': expected an integer"},
        {R"({"count":3000000000})", "at 'count': number 3000000000 is out of range"},
        {R"({"weight":1e39})", "out of range for a float"},
        {R"({"weights":{"x":1}})", "at 'weights.x': member name \"x\" is not an integer key"},
        {R"({"limits":{"a":[1]}})", "at 'limits.a': expected an integer, found array"},
        {R"({"enabled":1})", "expected a boolean"},
        {R"({"name":5})", "expected a string"},
        {R"({"prices":{}})", "expected an array"},
        {R"([1])", "expected an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto result = json::FromText<Product>(c.text);
        ASSERT_FALSE(result.ok());
        EXPECT_NE(result.error().find(c.fragment), std::string::npos) << result.error();
        // Taking the value of a failed Result throws, although FromText itself reported the
        // mismatch without throwing.
        EXPECT_THROW((void)result.value(), json::BadResultAccessException);
    }
    EXPECT_EQ(ReadBack<Product>(R"({"count":2.0})").count, 2);  // an integral number reads as an int
}

TEST(JsonDateTime, IsoRoundTripKeepsTicksAndKind) {
    // The Local cases depend on this offset: it is where the +02:00 in their text comes from.
    engine::testing::HeadlessEngine harness({.localOffset = engine::TimeSpan(2, 0, 0)});
    // One second is 10,000,000 ticks, so the added 1234567 ticks are the fraction .1234567, using
    // all seven digits.
    const std::int64_t ticks = engine::DateTime(2026, 3, 4, 5, 6, 7).Ticks() + 1234567;
    struct Case {
        engine::DateTimeKind kind;
        const char* text;
    };
    const Case cases[] = {
        {engine::DateTimeKind::Utc, "\"2026-03-04T05:06:07.1234567Z\""},
        {engine::DateTimeKind::Local, "\"2026-03-04T05:06:07.1234567+02:00\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::DateTime value(ticks, c.kind);
        EXPECT_EQ(json::ToText(value), c.text);
        auto back = ReadBack<engine::DateTime>(c.text);
        EXPECT_EQ(back.Ticks(), ticks);
        EXPECT_EQ(back.Kind(), c.kind);
    }
    // Another zone's offset reads as the same instant in local time.
    auto shifted = ReadBack<engine::DateTime>("\"2026-03-04T04:06:07.1234567+01:00\"");
    // 04:06:07 at +01:00 is 03:06:07 in UTC, which is 05:06:07 at the harness's +02:00, the same
    // ticks as above.
    EXPECT_EQ(shifted.Ticks(), ticks);
    EXPECT_EQ(shifted.Kind(), engine::DateTimeKind::Local);

    auto bad = json::FromText<engine::DateTime>("\"yesterday\"");
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().find("expected an ISO 8601 date-time"), std::string::npos);
    EXPECT_FALSE(json::FromText<engine::DateTime>("12").ok());
}

TEST(JsonParse, BadInputIsAnErrorWithAMessage) {
    // One bracket more than the limit; the check after the loop shows that exactly MAX_DEPTH
    // levels are accepted.
    const std::string deep(json::MAX_DEPTH + 1, '[');
    const std::string cases[] = {"{\"a\":", "{'a':1}", "[1,]", "tru", "\"\xC3\x28\"", "1e400", deep};
    for (const auto& text : cases) {
        // Shortened because the deeply nested case would flood the trace.
        SCOPED_TRACE(text.substr(0, 20));
        auto result = json::Parse(text);
        EXPECT_FALSE(result.ok());
        EXPECT_FALSE(result.error().empty());
    }
    EXPECT_TRUE(json::Parse(std::string(json::MAX_DEPTH, '[') + std::string(json::MAX_DEPTH, ']')).ok());
    // Brackets inside a string are text, also after an escaped quote, so they neither open a level
    // nor need closing.
    EXPECT_TRUE(json::Parse(R"({"a":"[[[[[[ \" {{{"})").ok());
}

TEST(JsonParse, TreesMatchNlohmannsOwnReaderForEveryShape) {
    // A repeated member name keeps its first place and takes the last value, in objects scanned
    // by name and in objects large enough to index their names.
    std::string large = "{";
    // The names run from m0 to m69, and i = 70 to 99 repeats m0 to m29. Each i divisible by 7
    // gives a nested object, so m7 goes from {"n":[7]} to {"n":[77]}.
    for (int i = 0; i < 100; ++i)
        large += "\"m" + std::to_string(i % 70) +
                 "\":" + (i % 7 ? std::to_string(i) : "{\"n\":[" + std::to_string(i) + "]}") + ",";
    // The third m3 replaces the number 73 with an object, so a repeat also changes the type of the
    // value. It ends the list without a trailing comma.
    large += "\"m3\":{\"again\":true}}";
    const std::string cases[] = {
        "null",
        "true",
        "-12",
        "18446744073709551615",
        "2.5e-3",
        "\"t\\u00e9xt\"",
        "[]",
        "{}",
        R"({"a":1,"b":[1,{"c":null}],"a":{"d":2}})",
        R"([{"x":1,"x":2},[["deep"]],{"y":{"y":{"y":3}}}])",
        large,
        "[" + large + "," + large + "]",
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        auto parsed = json::Parse(text);
        ASSERT_TRUE(parsed.ok()) << parsed.error();
        const json::Value expected = json::Value::parse(text);
        EXPECT_EQ(*parsed, expected);
        // Comparing the texts as well pins the order of the members.
        EXPECT_EQ(json::Dump(*parsed), json::Dump(expected));
    }
    // The text breaks off just after a repeated name, where its old value is about to be replaced.
    auto bad = json::Parse(R"({"a":1,"a":)");
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().find("parse error"), std::string::npos) << bad.error();
}

TEST(JsonDump, StringsAreEscapedAndInvalidUtf8Replaced) {
    json::Value v = json::Value::object();
    // The byte FF cannot occur in UTF-8, and the control byte 01 has no short escape.
    json::Write(v, "k\"ey", std::string("a\\b\n\t\x01 é ☃ \xFF end"));
    EXPECT_EQ(json::Dump(v), "{\"k\\\"ey\":\"a\\\\b\\n\\t\\u0001 é ☃ \xEF\xBF\xBD end\"}");
    auto back = json::Parse(json::Dump(v));
    ASSERT_TRUE(back.ok());
    // The bad byte comes back as U+FFFD (EF BF BD): the replacement is permanent, while the other
    // characters return unchanged.
    EXPECT_EQ((*back)["k\"ey"], "a\\b\n\t\x01 é ☃ \xEF\xBF\xBD end");
}

TEST(JsonPopulate, OverwritesNamedFieldsOnly) {
    Product p;
    p.name = "kept";
    p.prices = {{1.0, "gold"}};
    ASSERT_TRUE(json::Populate(R"({"count":11,"prices":[]})", p).ok());
    EXPECT_EQ(p.count, 11);
    EXPECT_EQ(p.name, "kept");
    // An empty array replaces the old list; it is not added to it.
    EXPECT_TRUE(p.prices.empty());

    auto notObject = json::Populate("[1]", p);
    EXPECT_FALSE(notObject.ok());
    EXPECT_NE(notObject.error().find("expected a JSON object"), std::string::npos);
    EXPECT_FALSE(json::Populate("{", p).ok());
    EXPECT_FALSE(json::Populate(R"({"count":"x"})", p).ok());
    // None of the three failed calls changed the count set by the first one.
    EXPECT_EQ(p.count, 11);
}

}  // namespace
