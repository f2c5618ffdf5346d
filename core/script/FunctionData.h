#pragma once
// The execution context of one script run (or one batch of runs that share a report): whether the
// run is real or a dry run, which seed random functions use, where the run comes from, the caller's
// arguments and what the functions granted.
#include <optional>
#include <string>
#include <string_view>

#include "core/script/ScriptValue.h"
#include "core/utils/OrderedMap.h"

// Report "currencies": currency id to the summed amounts added, in the order first granted.
using ScriptCurrencyReport = OrderedMap<std::string, double>;
// Report "infinite_currencies": currency id to the summed seconds of unlimited use.
using ScriptInfiniteCurrencyReport = OrderedMap<std::string, float>;

class FunctionData {
public:
    // When set, random functions draw reproducibly from this seed.
    std::optional<int> seed;
    // A dry run: functions report what they would grant and change nothing.
    bool isSandbox = false;
    // Where the run comes from ("chest", "shop", "daily_reward", a currency or task id, ...).
    std::string source = "unknown";
    // The id of the configured thing the run is for.
    std::string item;
    // Arguments given by the caller (for example "chain_index").
    ScriptValueMap args;
    // What the run granted, by report key.
    ScriptValueMap returnData;

    // Reads an argument: false (and `v` the default) when absent; a stored value of another type
    // than T is a ScriptTypeException.
    template <class T>
    bool GetArg(std::string_view id, T& v) const {
        return Read(args, id, v);
    }

    // The report under `id`, created empty when absent. The reference stays valid while the
    // report is kept; a stored report of another type is a ScriptTypeException.
    template <class T>
    T& GetReturnData(std::string_view id) {
        ScriptValue& slot = returnData[id];
        if (!slot.HasValue()) slot = T{};
        return slot.As<T>();
    }

    // Reads a report without creating it.
    template <class T>
    bool GetReturnData(std::string_view id, T& data) const {
        return Read(returnData, id, data);
    }

private:
    template <class T>
    static bool Read(const ScriptValueMap& map, std::string_view id, T& v) {
        const ScriptValue* found = map.Find(id);
        if (found == nullptr) {
            v = T{};
            return false;
        }
        v = found->As<T>();
        return true;
    }
};
