#pragma once
// Stand-in for the install-attribution SDK: initialised with a developer key and a receiver of
// conversion callbacks, started, then given named events with text parameters. Records only.
#include <string>
#include <utility>
#include <vector>

namespace sdk {

// The receiver of the attribution SDK's conversion callbacks.
class IConversionReceiver {
public:
    virtual ~IConversionReceiver() = default;
    virtual void onConversionDataSuccess(const std::string& data) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& data) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

class AttributionSdk {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    static void InitSdk(const std::string& devKey, const std::string& appId, IConversionReceiver* receiver);
    static void StartSdk();
    static void SendEvent(const std::string& name, const Parameters& parameters);
    // The SDK's own log.
    static void AFLog(const std::string& method, const std::string& text);

    static bool isStarted();
    static IConversionReceiver* receiver();
    // Forgets the receiver and the started flag (the reset registry's hook).
    static void Reset();
};

}  // namespace sdk
