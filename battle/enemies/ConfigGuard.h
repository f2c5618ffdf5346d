#pragma once
// The battle's tuning records must be in the configuration data. A system that finds one missing
// does nothing and logs the miss once, so a broken data set shows in the log instead of failing
// every frame.
#include <string>

#include "core/logging/Dbg.h"

class ConfigGuard {
public:
    // `present` as given; the first false logs "<system> needs <record>, which the configuration lacks".
    bool Check(bool present, const char* system, const char* record) {
        if (!present && !reported_) {
            reported_ = true;
            Dbg::LogError<ConfigGuard>(std::string(system) + " needs " + record + ", which the configuration lacks");
        }
        return present;
    }

private:
    bool reported_ = false;
};
