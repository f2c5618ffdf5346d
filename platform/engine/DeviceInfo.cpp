#include "platform/engine/DeviceInfo.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <fstream>

#include <fmt/format.h>

#include "platform/engine/Application.h"
#include "platform/engine/ResetRegistry.h"

namespace engine {

namespace {

std::optional<DeviceInfo>& Fixed() {
    static std::optional<DeviceInfo> fixed;
    static const bool resetRegistered = [] {
        ResetRegistry::Register("engine.device_info", [] { Fixed().reset(); });
        return true;
    }();
    (void)resetRegistered;
    return fixed;
}

// A digest of the machine id and the product identifier: stable per install, not the raw id.
std::string UniqueIdentifier() {
    std::string machineId;
    std::ifstream in("/etc/machine-id");
    std::getline(in, machineId);
    uint64_t hash = 1469598103934665603ull;
    for (char c : machineId + "|" + Application::identifier()) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return fmt::format("{:016x}", hash);
}

DeviceInfo ReadMachine() {
    DeviceInfo info;
    utsname name{};
    if (uname(&name) == 0) {
        info.deviceModel = name.machine;
        info.operatingSystem = fmt::format("{} {}", name.sysname, name.release);
    }
    struct sysinfo system {};
    if (sysinfo(&system) == 0)
        info.systemMemorySize =
            static_cast<int>(static_cast<uint64_t>(system.totalram) * system.mem_unit / (1024 * 1024));
    info.deviceUniqueIdentifier = UniqueIdentifier();
    return info;
}

}  // namespace

const DeviceInfo& DeviceInfo::Current() {
    if (Fixed()) return *Fixed();
    static const DeviceInfo machine = ReadMachine();
    return machine;
}

void DeviceInfo::SetFixed(std::optional<DeviceInfo> info) { Fixed() = std::move(info); }

}  // namespace engine
