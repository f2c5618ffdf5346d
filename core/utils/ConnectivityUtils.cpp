/*
 * Keeps one reachability value for the whole process in an atomic, so threads can set and read it
 * without a lock, and names it on request.
 */
#include "core/utils/ConnectivityUtils.h"

#include <atomic>

namespace {
std::atomic<NetworkReachability> reachability{NetworkReachability::NotReachable};
}  // namespace

NetworkReachability ConnectivityUtils::internetReachability() { return reachability.load(); }

void ConnectivityUtils::internetReachability(NetworkReachability value) { reachability.store(value); }

std::string ConnectivityUtils::GetConnectivity() {
    switch (internetReachability()) {
        case NetworkReachability::NotReachable:
            return "Offline";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "Network";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "Wifi";
    }
    // Reached by a value cast from outside the three enumerators.
    return "unknown";
}
