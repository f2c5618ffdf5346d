// Feeds arbitrary text to the script parser, then runs whatever it yields: parsing and running must
// never crash, leak or hit undefined behaviour. Type errors of nested results are expected misuse.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/script/FunctionData.h"
#include "core/script/OrvelScript.h"
#include "core/script/OrvelScriptProperty.h"
#include "core/script/PrintOrvelScriptFunction.h"
#include "core/script/RandomNumberOrvelScriptFunction.h"
#include "core/script/WeightedRandomOrvelScriptFunction.h"
#include "platform/engine/Log.h"

namespace {

// Parameters of every kind the language reads, so the fuzzer reaches every reader.
class FuzzFunction : public AbstractOrvelScriptFunction {
public:
    OrvelScriptProperty<int> i;
    OrvelScriptProperty<float> f;
    OrvelScriptProperty<double> d;
    OrvelScriptProperty<std::string> s;
    // Plain parameters are filled by the parser but not used by Execute, so they exercise reading
    // only.
    OrderedMap<std::string, float> weights;
    std::vector<int> list;

    // Evaluates every property and then asks for its text form, so that nested calls and constants
    // both go through the two paths.
    ScriptValue Execute(FunctionData* data) override {
        const int vi = i.GetValue(data);
        const float vf = f.GetValue(data);
        const double vd = d.GetValue(data);
        std::string text = s.GetValue(data);
        (void)vf;
        (void)vd;
        return text + std::to_string(vi) + i.ToString() + f.ToString() + d.ToString() + s.ToString();
    }
    // A nested call whose possible results have another type makes these loops throw, which Run
    // expects.
    std::optional<std::vector<ScriptValue>> GetAllPossibleResults() const override {
        std::vector<ScriptValue> out;
        for (int v : i.GetAllPossibleValues()) out.emplace_back(v);
        for (const auto& v : s.GetAllPossibleValues()) out.emplace_back(v);
        return out;
    }
    std::string_view ClassName() const override { return "FuzzFunction"; }
    void DeclareFields(ScriptFields& fields) override {
        fields.Property("i", i).Property("f", f).Property("d", d).Property("s", s);
        fields.Value("weights", weights).Value("list", list);
    }
};

void Run(const OrvelScriptFunctionPtr& function, FunctionData& data) {
    // A call that was found but refused arrives as a null entry.
    if (!function) return;
    try {
        // Runs with the seeded context first and with none after it. A type error in the first run
        // skips the second.
        function->Execute(&data);
        function->Execute(nullptr);
    } catch (const ScriptTypeException&) {}
    // A separate try block, so the possible results are still listed after Execute has thrown.
    try {
        function->GetAllPossibleResults();
    } catch (const ScriptTypeException&) {}
}

}  // namespace

// libFuzzer calls this once before the first input, so the functions are registered a single time.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    OrvelScript::AddFunction<PrintOrvelScriptFunction>("Print");
    OrvelScript::AddFunction<RandomNumberOrvelScriptFunction>("RandomNumber");
    OrvelScript::AddFunction<WeightedRandomOrvelScriptFunction>("WeightedRandom");
    OrvelScript::AddFunction<FuzzFunction>("Fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    // The input has no terminating zero, so the view takes its length from size.
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    FunctionData data;
    // A fixed seed makes the seeded run of an input draw the same numbers each time. The run
    // without a context still advances the shared generator.
    data.seed = 17;
    // All calls of one input share the same run context, so what one call leaves in it is there
    // for the next.
    for (const auto& function : OrvelScript::ParseFunctions(text)) Run(function, data);
    // The single-call entry point is fed the same text; it returns null when the first call is
    // missing or refused.
    Run(OrvelScript::ParseFunction(text), data);
    return 0;
}
