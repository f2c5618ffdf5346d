/*
 * Takes script text through the parser, runs the resulting functions with and without a run
 * context, and compares results, exceptions, log entries and generator state. The fixture
 * registers three library functions and three local ones with predictable results, once for the
 * whole suite. Its log capture separates text that holds no call from a call that was refused, and
 * tests clear it where earlier steps may have logged. The last test needs no parser and checks the
 * run context alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/script/FunctionData.h"
#include "core/script/OrvelScript.h"
#include "core/script/OrvelScriptProperty.h"
#include "core/script/PrintOrvelScriptFunction.h"
#include "core/script/RandomNumberOrvelScriptFunction.h"
#include "core/script/WeightedRandomOrvelScriptFunction.h"
#include "platform/engine/Random.h"
#include "platform/engine/testing/HeapPeak.h"
#include "platform/engine/testing/LogCapture.h"

namespace {

using engine::LogLevel;
using engine::testing::LogCapture;

// Parameters of every property type and a plain one, to read and evaluate them.
class TypesFunction : public AbstractOrvelScriptFunction {
public:
    OrvelScriptProperty<int> i;
    OrvelScriptProperty<float> f;
    OrvelScriptProperty<double> d;
    OrvelScriptProperty<std::string> s;
    // Not a property, so it cannot hold a nested call for later. It stays 7 unless the body sets
    // it.
    int plain = 7;
    // Goes up by one for each OnParsed; one successful parse is expected to give exactly 1.
    int parsedCalls = 0;

    void OnParsed() override { ++parsedCalls; }
    // Returns no value, because the tests evaluate the properties directly instead of running this
    // function.
    ScriptValue Execute(FunctionData*) override { return {}; }
    std::string_view ClassName() const override { return "TypesFunction"; }
    void DeclareFields(ScriptFields& fields) override {
        fields.Property("i", i).Property("f", f).Property("d", d).Property("s", s).Value("plain", plain);
    }
};

// Counts its own runs and returns the count.
class CounterFunction : public AbstractOrvelScriptFunction {
public:
    // Kept per instance, so successive runs of one parsed call give 1, 2 and so on, and a cached
    // result would show up as a repeated 1.
    int runs = 0;
    ScriptValue Execute(FunctionData*) override { return ++runs; }
    std::string_view ClassName() const override { return "CounterFunction"; }
};

// Its literal is boxed as a double, which a double property can read and a float property must
// refuse.
class HalfFunction : public AbstractOrvelScriptFunction {
public:
    ScriptValue Execute(FunctionData*) override { return 0.5; }
    std::string_view ClassName() const override { return "HalfFunction"; }
};

class OrvelScriptTest : public ::testing::Test {
protected:
    // Registration goes through static calls, so doing it once per suite serves every test of the
    // fixture.
    static void SetUpTestSuite() {
        OrvelScript::AddFunction<PrintOrvelScriptFunction>("Print");
        OrvelScript::AddFunction<RandomNumberOrvelScriptFunction>("RandomNumber");
        OrvelScript::AddFunction<WeightedRandomOrvelScriptFunction>("WeightedRandom");
        OrvelScript::AddFunction<TypesFunction>("Types");
        OrvelScript::AddFunction<CounterFunction>("Counter");
        OrvelScript::AddFunction<HalfFunction>("Half");
    }

    // Parses the first call and casts it to F. Null means either that nothing was parsed or that
    // the call is another function. EXPECT_NE only records the failure, so the null pointer still
    // reaches the caller.
    template <class F>
    static std::shared_ptr<F> Parse(const std::string& text) {
        auto parsed = std::dynamic_pointer_cast<F>(OrvelScript::ParseFunction(text));
        EXPECT_NE(parsed, nullptr) << text;
        return parsed;
    }

    // gtest builds a new fixture for each test, so every test starts with its own capture.
    LogCapture log;
};

// Turns a parse result into names that can be compared as one list, with "-" for a null entry.
std::vector<std::string> ClassNames(const std::vector<OrvelScriptFunctionPtr>& functions) {
    std::vector<std::string> names;
    for (const auto& f : functions) names.emplace_back(f ? std::string(f->ClassName()) : std::string("-"));
    return names;
}

TEST_F(OrvelScriptTest, ParsesTheCallsOfAText) {
    struct Case {
        const char* text;
        std::vector<std::string> expected;  // "-" for an entry that yields no function
        bool logsError;
    };
    // An empty expected list means no call was recognised, which is not an error: a blank before
    // the bracket gives {} and a silent log. A "-" means a call was recognised but refused, with
    // an error logged: #Nope("a":1) gives a null entry. Number cases check that range overflow is
    // refused and not wrapped; 4294967296 is 2 to the power of 32 and would become 0 if cut to 32
    // bits.
    const Case cases[] = {
        {R"~(#Print("text":"hi"))~", {"PrintOrvelScriptFunction"}, false},
        {R"~(a #Print("text":"x") b, #RandomNumber("min":1,"max":2)c)~",
         {"PrintOrvelScriptFunction", "RandomNumberOrvelScriptFunction"},
         false},
        {R"~(#RandomNumber("min":#RandomNumber("min":1,"max":1),"max":3))~",
         {"RandomNumberOrvelScriptFunction"},
         false},
        {R"~(#Print())~", {"PrintOrvelScriptFunction"}, false},
        {R"~(say "#Print()" inside quotes)~", {"PrintOrvelScriptFunction"}, false},
        {R"~(#Print ("text":"hi"))~", {}, false},  // a blank before "(" is no call
        {R"~(# Print() #() #Print)~", {}, false},
        {R"~(#Print("text":"hi")~", {}, false},  // unclosed
        {R"~(#Print("text":"(" #Print("text":"b"))~",
         {"PrintOrvelScriptFunction"},
         false},  // inner call of an unclosed one
        {R"~(#Print({"text":"hi"}))~", {"-"}, true},  // the body holds members, not an object
        {R"~(#Print("text":"a)b"))~", {"-"}, true},  // ")" in quotes still closes the call
        {R"~(#Nope("a":1) #print("text":"x"))~", {"-", "-"}, true},  // unregistered; names are case-sensitive
        {R"~(#Print("text":1,))~", {"-"}, true},
        {R"~(#Types("i":"seven"))~", {"-"}, true},  // a constant of the wrong type
        {R"~(#Types("plain":"Func#x"))~", {"-"}, true},  // a placeholder in a plain parameter
        {R"~(#Types("i":4294967296))~", {"-"}, true},
        {R"~(#Types("f":1e39))~", {"-"}, true},  // past the float range
        {R"~(#Types("d":-1e400))~", {"-"}, true},  // non-finite arguments are refused
        {R"~(#Types("f":NaN))~", {"-"}, true},
        {R"~(#Types("d":"inf"))~", {"-"}, true},
        {R"~(#WeightedRandom("elements":{"a":1,"b":Infinity}))~", {"-"}, true},
        {"", {}, false},
    };
    for (const auto& c : cases) {
        // Without this, an error logged by one case would make every later case look as if it had
        // logged too.
        log.Clear();
        EXPECT_EQ(ClassNames(OrvelScript::ParseFunctions(c.text)), c.expected) << c.text;
        // Compares in both directions, so a case that should be silent fails if it logs.
        EXPECT_EQ(!log.Texts(LogLevel::Error).empty(), c.logsError) << c.text;
    }
}

TEST_F(OrvelScriptTest, ParseFunctionTakesTheFirstCallAndLogsWhenThereIsNone) {
    // The text before the call is skipped and the second call is ignored, so "one" is expected.
    auto first = Parse<PrintOrvelScriptFunction>(R"~(x #Print("text":"one") #Print("text":"two"))~");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text.value, "one");

    // Text without a call and a call to an unregistered name both give null; only the logged
    // message tells them apart.
    EXPECT_EQ(OrvelScript::ParseFunction("no call here"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No script call found in: no call here"));
    EXPECT_EQ(OrvelScript::ParseFunction(R"~(#Missing("a":1))~"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Script function not found: Missing"));
}

TEST_F(OrvelScriptTest, PopulateMatchesNamesIgnoringCaseAndKeepsDefaults) {
    // Each member tests one rule: "I" matches the field i despite its case, "unknown" matches no
    // field and is skipped whatever its value, and null leaves f at its default of 0.
    auto fn = Parse<TypesFunction>(R"~(#Types("I":3,"unknown":[1,{}],"s":"gold","F":null))~");
    ASSERT_NE(fn, nullptr);
    EXPECT_EQ(fn->i.value, 3);
    EXPECT_EQ(fn->s.value, "gold");
    EXPECT_EQ(fn->f.value, 0.0f);
    EXPECT_EQ(fn->plain, 7);
    EXPECT_EQ(fn->parsedCalls, 1);
    EXPECT_FALSE(fn->i.isFunction);

    // An empty body is a successful parse: the fields keep their defaults and OnParsed still runs.
    auto empty = Parse<TypesFunction>("#Types()");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->i.value, 0);
    EXPECT_EQ(empty->parsedCalls, 1);
}

TEST_F(OrvelScriptTest, PropertyHoldsAConstantOrACall) {
    // A property built from a plain value is a constant. It needs no run context and is its own
    // only possible value.
    OrvelScriptProperty<int> constant = 5;
    EXPECT_EQ(constant.GetValue(nullptr), 5);
    EXPECT_EQ(constant.GetAllPossibleValues(), std::vector<int>{5});
    EXPECT_EQ(constant.ToString(), "5");

    // Here max holds a call that gives text. Parsing accepts it, because a nested result is
    // checked against the property type only when it is evaluated.
    auto fn = Parse<RandomNumberOrvelScriptFunction>(
        R"~(#RandomNumber("min":#RandomNumber("min":2,"max":2),"max":#WeightedRandom("elements":{"a":1})))~");
    ASSERT_NE(fn, nullptr);
    EXPECT_TRUE(fn->min.isFunction);
    EXPECT_TRUE(fn->min.functionId.starts_with("Func#"));
    EXPECT_EQ(fn->min.functionId.size(), 5u + 36u);
    EXPECT_EQ(fn->min.ToString(), "[Function] RandomNumberOrvelScriptFunction");
    EXPECT_EQ(fn->min.GetValue(nullptr), 2.0f);
    // The inner min and max are both 2 and duplicates are kept, so 2 is listed twice.
    EXPECT_EQ(fn->min.GetAllPossibleValues(), (std::vector<float>{2.0f, 2.0f}));
    // The possible results of a text-valued call do not read as floats.
    EXPECT_THROW(fn->max.GetAllPossibleValues(), ScriptTypeException);
}

TEST_F(OrvelScriptTest, NestedResultsMustHaveExactlyThePropertyType) {
    struct Case {
        const char* text;
        const char* member;
        bool throws;
    };
    // Values are not converted between numeric types, even when nothing would be lost: a float
    // result of 1 is refused by an int property and by a double one. A string property is the
    // exception, as it takes the text form of any result.
    const Case cases[] = {
        {R"~(#Types("f":#RandomNumber("min":1.5,"max":1.5)))~", "f", false},
        {R"~(#Types("i":#RandomNumber("min":1,"max":1)))~", "i", true},  // float result, int property
        {R"~(#Types("d":#RandomNumber("min":1,"max":1)))~", "d", true},  // float result, double property
        {R"~(#Types("f":#Half()))~", "f", true},  // double result, float property
        {R"~(#Types("d":#Half()))~", "d", false},
        {R"~(#Types("i":#Counter()))~", "i", false},
        {R"~(#Types("s":#RandomNumber("min":1.5,"max":1.5)))~", "s", false},  // text takes the text form
    };
    for (const auto& c : cases) {
        auto fn = Parse<TypesFunction>(c.text);
        ASSERT_NE(fn, nullptr);
        const std::string member = c.member;
        // Evaluates only the property named by the case, which is the step that may throw. Every
        // branch returns text, so the lambda has a single return type.
        auto run = [&] {
            if (member == "i") return std::to_string(fn->i.GetValue(nullptr));
            if (member == "f") return std::to_string(fn->f.GetValue(nullptr));
            if (member == "d") return std::to_string(fn->d.GetValue(nullptr));
            return fn->s.GetValue(nullptr);
        };
        if (c.throws) {
            EXPECT_THROW(run(), ScriptTypeException) << c.text;
        } else {
            EXPECT_NO_THROW(run()) << c.text;
        }
    }
    auto text = Parse<TypesFunction>(R"~(#Types("s":#RandomNumber("min":1.5,"max":1.5)))~");
    EXPECT_EQ(text->s.GetValue(nullptr), "1.5");
}

TEST_F(OrvelScriptTest, ACallWithoutAFunctionGivesTheDefaultAndLogs) {
    // A string that starts with "Func#", even after blanks, is read as a reference to a nested
    // call. The first text names calls that do not exist, and the second holds nested calls that
    // are refused. Both leave a property marked as a call with no function behind it.
    const char* texts[] = {
        R"~(#Types("i":"Func#not-a-placeholder","s":"  Func#x"))~",
        R"~(#Types("i":#Nope(),"s":#Print({})))~",
    };
    for (const char* text : texts) {
        auto fn = Parse<TypesFunction>(text);
        ASSERT_NE(fn, nullptr);
        EXPECT_TRUE(fn->i.isFunction);
        EXPECT_EQ(fn->i.function, nullptr);
        // Parsing the second text logs errors of its own, which must not be counted below.
        log.Clear();
        EXPECT_EQ(fn->i.GetValue(nullptr), 0);
        EXPECT_EQ(fn->s.GetValue(nullptr), "");
        EXPECT_TRUE(fn->i.GetAllPossibleValues().empty());
        // One error for each of the three evaluations above: the value of i, the value of s and
        // the possible values of i.
        EXPECT_EQ(log.Texts(LogLevel::Error).size(), 3u) << text;
    }
}

TEST_F(OrvelScriptTest, NestedCallsRunAnewOnEveryEvaluation) {
    // The parsed property keeps one Counter instance and runs it again for each read, so the reads
    // give 1 and then 2.
    auto fn = Parse<TypesFunction>(R"~(#Types("i":#Counter()))~");
    ASSERT_NE(fn, nullptr);
    EXPECT_EQ(fn->i.GetValue(nullptr), 1);
    EXPECT_EQ(fn->i.GetValue(nullptr), 2);

    auto same = Parse<RandomNumberOrvelScriptFunction>(R"~(#RandomNumber("min":1,"max":1))~");
    // With equal bounds there is only one value to draw, so the result is known without a seed.
    for (int k = 0; k < 20; ++k) ASSERT_EQ(same->Execute(nullptr).As<float>(), 1.0f);
}

TEST_F(OrvelScriptTest, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    std::string text;
    // Builds #Types("i":#Types("i": ... 1 ... )), where each call is the argument of the one
    // around it.
    for (int k = 0; k < 5000; ++k) text += "#Types(\"i\":";
    text += "1";
    for (int k = 0; k < 5000; ++k) text += ")";
    auto outer = std::dynamic_pointer_cast<TypesFunction>(OrvelScript::ParseFunction(text));
    // Going past the limit does not fail the whole text: the outermost call is still returned, and
    // the refusal shows in the log.
    ASSERT_NE(outer, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nested deeper than"));

    // Nesting within the limit parses in full.
    std::string ok;
    // The <= makes MAX_NESTING_DEPTH + 1 calls: the outer one and MAX_NESTING_DEPTH calls nested
    // inside it. The closing loop must use the same bound or the text stays unclosed.
    for (int k = 0; k <= OrvelScript::MAX_NESTING_DEPTH; ++k) ok += "#Types(\"i\":";
    ok += "1";
    for (int k = 0; k <= OrvelScript::MAX_NESTING_DEPTH; ++k) ok += ")";
    log.Clear();
    ASSERT_NE(OrvelScript::ParseFunction(ok), nullptr);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(OrvelScriptTest, MemoryStaysInProportionToTheText) {
    // Heap use cannot be measured without the hooks, so the test is skipped instead of passing on
    // a peak of zero.
    if (!engine::testing::HeapPeak::Supported()) GTEST_SKIP() << "needs the address sanitizer's allocator hooks";
    // Nested far past the limit: the levels past it are refused without being copied or scanned
    // again; each level within it keeps only its own members.
    const int levels = 10000;
    std::string deep;
    for (int k = 0; k < levels; ++k) deep += "#Print(\"text\":";
    deep += "\"x\"";
    for (int k = 0; k < levels; ++k) deep += ")";
    // Many calls side by side, and many calls that never close before a closed one.
    std::string wide;
    for (int k = 0; k < levels; ++k) wide += "#Print(\"text\":\"x\")";
    std::string unclosed;
    // Each of these openings could start a call but never closes, so the complete call added at
    // the end is the only one found.
    for (int k = 0; k < levels; ++k) unclosed += "#Print(";
    unclosed += "#Print(\"text\":\"x\")";

    // The entries refer to the strings above without copying them. The limit grows with the text:
    // one wide call takes 18 bytes, so 10000 of them make 180000 bytes and may use less than
    // 5760000 bytes of heap at the peak.
    const struct {
        const std::string& text;
        std::size_t calls;
        std::size_t bytesPerByte;  // the most heap in use at once, per byte of text
    } cases[] = {{deep, 1, 16}, {wide, levels, 32}, {unclosed, 1, 16}};
    for (const auto& c : cases) {
        // Only the first 30 characters label a failure, as the full texts are far too long to
        // print.
        SCOPED_TRACE(c.text.substr(0, 30));
        std::size_t peak = 0;
        {
            // The meter covers just the two parses, and its peak must be read before the block
            // ends. Each parse result is a temporary freed with its statement, so the two are not
            // held together.
            engine::testing::HeapPeak meter;
            EXPECT_NE(OrvelScript::ParseFunction(c.text), nullptr);
            EXPECT_EQ(OrvelScript::ParseFunctions(c.text).size(), c.calls);
            peak = meter.bytes();
        }
        EXPECT_LT(peak, c.bytesPerByte * c.text.size())
            << peak << " bytes at the peak for " << c.text.size() << " bytes of text";
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nested deeper than"));
}

TEST_F(OrvelScriptTest, SeededDrawsAreReproducibleAndRestoreTheGenerator) {
    const char* texts[] = {
        R"~(#RandomNumber("min":0,"max":1000))~",
        R"~(#RandomNumber("min":#RandomNumber("min":0,"max":500),"max":1000))~",
        R"~(#WeightedRandom("elements":{"a":1,"b":1,"c":1,"d":1,"e":1,"f":1,"g":1,"h":1}))~",
    };
    for (const char* text : texts) {
        auto fn = OrvelScript::ParseFunction(text);
        ASSERT_NE(fn, nullptr);
        FunctionData real;
        real.seed = 1234;
        // Has the same seed as the real run and differs only in the sandbox flag, which must not
        // change a draw.
        FunctionData sandbox;
        sandbox.seed = 1234;
        sandbox.isSandbox = true;
        FunctionData other;
        other.seed = 99;

        // Puts the shared generator in a known state. That state is compared again after the
        // seeded runs, to show that they put it back.
        engine::Random::InitState(5);
        const auto before = engine::Random::state();
        const std::string first = fn->Execute(&real).ToString();
        EXPECT_EQ(engine::Random::state(), before) << text;
        EXPECT_EQ(fn->Execute(&sandbox).ToString(), first) << text;
        EXPECT_EQ(fn->Execute(&real).ToString(), first) << text;
        std::set<std::string> seen;
        // A function that ignored its seed would add to the set only what the restored generator
        // repeats. More than one distinct result is enough, since different seeds may agree: the
        // weighted text has just eight keys for fifty seeds.
        for (int s = 0; s < 50; ++s) {
            other.seed = s;
            seen.insert(fn->Execute(&other).ToString());
        }
        EXPECT_GT(seen.size(), 1u) << "different seeds give different draws: " << text;
        EXPECT_EQ(engine::Random::state(), before) << text;

        // Without a seed the draw advances the generator.
        FunctionData unseeded;
        fn->Execute(&unseeded);
        EXPECT_NE(engine::Random::state(), before) << text;
    }
}

TEST_F(OrvelScriptTest, WeightedRandomPicksKeysByWeight) {
    // An empty object and a missing member both leave the map empty, and drawing from it must give
    // an empty string and not fail.
    auto empty = Parse<WeightedRandomOrvelScriptFunction>(R"~(#WeightedRandom("elements":{}))~");
    EXPECT_EQ(empty->Execute(nullptr).As<std::string>(), "");
    auto none = Parse<WeightedRandomOrvelScriptFunction>("#WeightedRandom()");
    EXPECT_EQ(none->Execute(nullptr).As<std::string>(), "");

    // All the weight is on "b", so each unseeded draw has to return it and a key of weight 0 must
    // not be picked.
    auto fn = Parse<WeightedRandomOrvelScriptFunction>(R"~(#WeightedRandom("elements":{"z":0,"b":2,"a":0}))~");
    for (int k = 0; k < 50; ++k) ASSERT_EQ(fn->Execute(nullptr).As<std::string>(), "b");
    const auto possible = fn->GetAllPossibleResults();
    ASSERT_TRUE(possible.has_value());
    // Keys that cannot be drawn are still listed, in the order of the body and not sorted: "z"
    // comes first and "a" last.
    ASSERT_EQ(possible->size(), 3u);
    EXPECT_EQ((*possible)[0].As<std::string>(), "z");
    EXPECT_EQ((*possible)[2].As<std::string>(), "a");

    // When all weights are 0 a key is still returned, and this pins it to the last one.
    auto zeros = Parse<WeightedRandomOrvelScriptFunction>(R"~(#WeightedRandom("elements":{"a":0,"b":0}))~");
    EXPECT_EQ(zeros->Execute(nullptr).As<std::string>(), "b");
}

TEST_F(OrvelScriptTest, PrintLogsItsTextAndReturnsTheProperty) {
    // The number result 2 is read by a string property, so its text form "2" is what gets logged.
    auto fn = Parse<PrintOrvelScriptFunction>(R"~(#Print("text":#RandomNumber("min":2,"max":2)))~");
    ASSERT_NE(fn, nullptr);
    const ScriptValue result = fn->Execute(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "2"));
    // The result is boxed as the property type, not as a string. Its text form therefore names the
    // nested call instead of showing the 2 that was logged.
    ASSERT_TRUE(result.Is<OrvelScriptProperty<std::string>>());
    EXPECT_EQ(result.ToString(), "[Function] RandomNumberOrvelScriptFunction");
    EXPECT_FALSE(fn->GetAllPossibleResults().has_value());
}

TEST(FunctionDataTest, ArgumentsAndReportsNeedTheirExactType) {
    FunctionData data;
    EXPECT_EQ(data.source, "unknown");
    // The literal is stored as an int, so only an int can read it back.
    data.args.Set("chain_index", 3);
    int index = -1;
    EXPECT_TRUE(data.GetArg("chain_index", index));
    EXPECT_EQ(index, 3);
    // A missing argument returns false and also overwrites the output, here from 3 to 0, so an old
    // value does not linger.
    EXPECT_FALSE(data.GetArg("missing", index));
    EXPECT_EQ(index, 0);
    double wrong = 0;
    // An argument of the wrong type throws, unlike a missing one, which just returns false.
    EXPECT_THROW(data.GetArg("chain_index", wrong), ScriptTypeException);

    ScriptCurrencyReport read;
    // Reading into an output variable reports an absent entry, while the form that returns a
    // reference creates it.
    EXPECT_FALSE(data.GetReturnData("currencies", read));
    auto& currencies = data.GetReturnData<ScriptCurrencyReport>("currencies");
    currencies["gold"] += 5;
    data.GetReturnData<ScriptInfiniteCurrencyReport>("infinite_currencies")["energy"] = 1.0f;
    currencies["gold"] += 5;  // still the stored report after another key was added
    ASSERT_TRUE(data.GetReturnData("currencies", read));
    // Both additions went through the same reference, one before and one after the second report
    // was created: 5 + 5 = 10.
    EXPECT_EQ(read.at("gold"), 10.0);
    // Asking for an existing report as another type throws and does not replace it.
    EXPECT_THROW(data.GetReturnData<ScriptInfiniteCurrencyReport>("currencies"), ScriptTypeException);
    EXPECT_EQ(data.returnData.begin()->first, "currencies");
}

}  // namespace
