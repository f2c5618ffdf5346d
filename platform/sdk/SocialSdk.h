#pragma once
// Stand-in for the social network's app-events SDK: initialised (the completion runs inside the
// call), reports app activations and takes the advertiser-tracking switch. Records only.
#include <functional>

namespace sdk {

class SocialSdk {
public:
    static bool IsInitialized();
    static void Init(std::function<void()> onInitComplete);
    static void ActivateApp();
    static void SetAdvertiserTrackingEnabled(bool enabled);
    static bool advertiserTrackingEnabled();
    static void Reset();
};

}  // namespace sdk
