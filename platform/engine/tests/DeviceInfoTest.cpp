// The device description: fixed values for tests, and no raw machine id in what is reported.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "platform/engine/DeviceInfo.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

using engine::DeviceInfo;
using engine::testing::HeadlessEngine;

TEST(DeviceInfoTest, ReportsADigestNeverTheMachineId) {
    HeadlessEngine h;
    const DeviceInfo& device = DeviceInfo::Current();
    // regex_match must cover the whole string, so the identifier is exactly 16 lowercase hex
    // digits.
    EXPECT_TRUE(std::regex_match(device.deviceUniqueIdentifier, std::regex("[0-9a-f]{16}")))
        << device.deviceUniqueIdentifier;
    std::string machineId;
    std::ifstream in("/etc/machine-id");
    std::getline(in, machineId);
    // Where the file is absent, getline leaves the string empty. The check is then skipped, since
    // find locates an empty string at position 0 and every field would fail.
    if (!machineId.empty()) {
        // Searching for the first eight characters also catches a shortened id.
        for (const std::string& field : {device.deviceUniqueIdentifier, device.deviceModel, device.operatingSystem})
            EXPECT_EQ(field.find(machineId.substr(0, 8)), std::string::npos) << field;
    }
    EXPECT_EQ(device.batteryLevel, -1.0f);
    EXPECT_EQ(device.batteryStatus, "Unknown");
}

TEST(DeviceInfoTest, FixedValuesHoldUntilTheEngineResets) {
    {
        // The inner scope destroys this harness before the next is built, so the fixed values must
        // not survive the teardown.
        HeadlessEngine h;
        DeviceInfo fixed;
        fixed.deviceModel = "TestPhone";
        fixed.deviceUniqueIdentifier = "fixed-id";
        DeviceInfo::SetFixed(fixed);
        EXPECT_EQ(DeviceInfo::Current().deviceModel, "TestPhone");
        EXPECT_EQ(DeviceInfo::Current().deviceUniqueIdentifier, "fixed-id");
    }
    HeadlessEngine h;
    EXPECT_NE(DeviceInfo::Current().deviceUniqueIdentifier, "fixed-id");
}

}  // namespace
