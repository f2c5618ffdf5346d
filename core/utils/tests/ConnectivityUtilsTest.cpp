/*
 * Checks the word GetConnectivity gives for the reachability last set, including a cast 7, which
 * reads "unknown".
 */
#include <gtest/gtest.h>

#include "core/utils/ConnectivityUtils.h"

namespace {

TEST(ConnectivityUtilsTest, ReachabilityWords) {
    const std::pair<NetworkReachability, const char*> cases[] = {
        {NetworkReachability::NotReachable, "Offline"},
        {NetworkReachability::ReachableViaCarrierDataNetwork, "Network"},
        {NetworkReachability::ReachableViaLocalAreaNetwork, "Wifi"},
        {static_cast<NetworkReachability>(7), "unknown"},
    };
    for (const auto& [value, word] : cases) {
        ConnectivityUtils::internetReachability(value);
        EXPECT_EQ(ConnectivityUtils::GetConnectivity(), word);
    }
    // The value set here outlasts the test, so it goes back to NotReachable for later tests.
    ConnectivityUtils::internetReachability(NetworkReachability::NotReachable);
}

}  // namespace
