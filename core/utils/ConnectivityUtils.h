#pragma once
// The network reachability as a word. The engine layer has no network-state source, so the value
// is kept here and set by whoever knows it (front ends, tests); it starts as NotReachable.
#include <string>

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

class ConnectivityUtils {
public:
    static NetworkReachability internetReachability();
    static void internetReachability(NetworkReachability value);

    // "Offline", "Network" (carrier data), "Wifi" (local-area network); any other value "unknown".
    static std::string GetConnectivity();
};
