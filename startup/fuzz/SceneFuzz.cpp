// Feeds one template text to the template parser and builds what it describes as a scene does: a
// tree of the game's behaviour types, activated (so each one wakes with the fields it read), a
// frame stepped, then destroyed. Building must never crash, leak or hit undefined behaviour; text
// that is not a template throws TemplateException, and a behaviour that throws is the engine's to
// log, as in the game.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineErrors.h"
#include "platform/engine/Log.h"
#include "tools/fuzz/FuzzDataFolder.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "startup/BehaviourTypes.h"

namespace {
engine::Engine* scene = nullptr;  // one engine for the whole run; never destroyed
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    fuzz::UseTemporaryDataFolder();
    scene = new engine::Engine();
    RegisterBehaviourTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    try {
        const auto parsed = engine::Template::Parse("Prefabs/Fuzz", text);
        engine::SceneObject* root = parsed->Instantiate(nullptr);
        if (root == nullptr) std::abort();
        root->SetActive(true);
        scene->Step(1.0f / 60.0f);
        engine::Destroy(root);
        scene->Step(1.0f / 60.0f);
    } catch (const engine::TemplateException&) {}
    return 0;
}
