// Feeds one data file's text to ConfigManager::LoadJsonData on a fresh contexts root. Merging
// must never crash, leak or hit undefined behaviour; text that does not merge throws
// ConfigDataException. Every merged record must also survive its component map: written, read
// back onto a new entity and written again, it gives the same map.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "core/config/ConfigErrors.h"
#include "core/config/ConfigManager.h"
#include "core/script/OrvelScript.h"
#include "core/serialization/EntitySerializationExtensions.h"
#include "startup/StartupScriptFunctions.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "platform/engine/Log.h"

namespace {

using Ext = EntitySerializationExtensions;

void CheckRoundTrip(ConfigContext& config, ConfigEntity& entity) {
    ComponentMap map = Ext::ToComponentMap(entity);
    map.erase("UniqueId");  // the id is taken; the copy goes without one
    ConfigEntity* copy = Ext::DeserializeEntity(config, map);  // a written map must read back
    if (json::Dump(Ext::ToComponentMap(*copy)) != json::Dump(map)) std::abort();
    copy->Destroy();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    RegisterStartupScriptFunctions();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    Contexts::sharedInstance(std::make_unique<Contexts>());
    ConfigContext& config = Contexts::sharedInstance().config();
    try {
        // Twice: the second merge meets every record again.
        ConfigManager::LoadJsonData(text);
        if (auto entities = ConfigManager::LoadJsonData(text)) {
            for (ConfigEntity* entity : *entities) {
                if (!entity->isEnabled() || !entity->hasUniqueId()) std::abort();
                if (ConfigManager::GetConfig(entity->uniqueId().id) != entity && !entity->uniqueId().id.empty())
                    std::abort();
                CheckRoundTrip(config, *entity);
            }
        }
    } catch (const ConfigDataException&) {}
    Contexts::sharedInstance(nullptr);
    return 0;
}
