#pragma once
// The colour codes of the log lines of each area (six hex digits, for Dbg::Log(message, color)).
struct LogColors {
    // Analytics service and session tracking.
    static constexpr const char* ANALYTICS = "00BFFF";
    static constexpr const char* AUDIO = "FFFF00";
    static constexpr const char* NOTIFICATION = "FFFF00";
    // Remote A/B-test synchronisation that succeeded.
    static constexpr const char* AB_TEST_SYNC = "FF1493";
    // The full save ("All data is saved ").
    static constexpr const char* SAVE = "FF1493";
    // The periodic-save notice.
    static constexpr const char* PERIODIC_SAVE = "FFC0CB";
    // Failure notices (time-outs, missing resources, missing ids).
    static constexpr const char* FAILURE = "FF0000";
};
