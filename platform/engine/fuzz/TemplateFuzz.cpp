// Feeds one template text to the template parser. Parsing must never crash, leak or hit undefined
// behaviour; text that is not a template throws TemplateException.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/engine/EngineErrors.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"

namespace {

// Every node of a parsed tree has a name text and a components list that can be walked.
std::size_t Walk(const engine::Template::Node& node, int depth) {
    if (depth > 100000) std::abort();
    std::size_t count = node.components.size() + node.name.size();
    for (const auto& child : node.children) count += Walk(child, depth + 1);
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    try {
        const auto parsed = engine::Template::Parse("Prefabs/Fuzz", text);
        if (!parsed || parsed->path() != "Prefabs/Fuzz") std::abort();
        (void)Walk(parsed->root(), 0);
    } catch (const engine::TemplateException&) {}
    return 0;
}
