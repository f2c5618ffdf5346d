#pragma once
// What the device reports of itself (model, system, memory, battery, a unique identifier). On the
// desktop the battery is unknown and the unique identifier is a digest of the machine id and the
// product identifier, so no raw machine id leaves the process. Tests set fixed values.
#include <optional>
#include <string>

namespace engine {

struct DeviceInfo {
    float batteryLevel = -1.0f;
    std::string batteryStatus = "Unknown";
    std::string deviceModel;
    std::string deviceType = "Desktop";
    std::string deviceUniqueIdentifier;
    int graphicsMemorySize = 0;
    std::string operatingSystem;
    int systemMemorySize = 0;

    // The fixed values when set, otherwise what this machine reports (read once).
    static const DeviceInfo& Current();
    static void SetFixed(std::optional<DeviceInfo> info);
};

}  // namespace engine
