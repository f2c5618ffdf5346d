/*
 * Turns listener calls into lines of text that a test can compare with an expected list. Each
 * override formats the arguments it cares about and passes them to Log, which appends one line and
 * then runs the hook if one is set. Recorders hold the CallLog by reference, so several can write
 * to one log in call order, and the log must outlive them.
 */
#pragma once
// A listener of several events that writes each call to a shared log as "name:Method(entity,..)"
// and may run a hook inside the call.
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"

struct CallLog {
    std::vector<std::string> lines;
    // Swapping leaves the log empty, so each call returns just the lines since the last one.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(lines);
        return out;
    }
};

class Recorder : public IHealthListener,
                 public IAnyHealthListener,
                 public IMoveListener,
                 public IMoveRemovedListener,
                 public IPositionListener,
                 public IAnyEnemyRemovedListener,
                 public ITappedListener,
                 public IDestroyedListener,
                 public ICurrencyListener {
public:
    Recorder(std::string name, CallLog& log) : name_(std::move(name)), log_(log) {}

    // Runs inside every call, after the call is logged; receives the method name.
    std::function<void(const std::string& method)> hook;

    void OnHealth(GameEntity* e, double health) override { Log("OnHealth", e, fmt::format(",{}", health)); }
    void OnAnyHealth(GameEntity* e, double health) override { Log("OnAnyHealth", e, fmt::format(",{}", health)); }
    void OnMove(GameEntity* e, Vector3, Vector3 target, GameEntity*, float duration, float, Easing::EaseType, bool,
                int) override {
        Log("OnMove", e, fmt::format(",{},{}", target.x, duration));
    }
    void OnMoveRemoved(GameEntity* e) override { Log("OnMoveRemoved", e); }
    void OnPosition(GameEntity* e, Vector3 value) override { Log("OnPosition", e, fmt::format(",{}", value.x)); }
    // The count tells whether the entity still had its components when the listener ran.
    void OnAnyEnemyRemoved(GameEntity* e) override {
        Log("OnAnyEnemyRemoved", e, fmt::format(",components={}", e->componentCount()));
    }
    void OnTapped(GameEntity* e) override { Log("OnTapped", e); }
    void OnDestroyed(GameEntity* e) override { Log("OnDestroyed", e); }
    void OnCurrency(MetaEntity* e, double amount) override { Log("OnCurrency", e, fmt::format(",{}", amount)); }

private:
    void Log(const std::string& method, const ecs::Entity* e, const std::string& rest = "") {
        // With the name "view" and creation index 3, OnTapped gives "view:OnTapped(3)".
        log_.lines.push_back(fmt::format("{}:{}({}{})", name_, method, e->creationIndex(), rest));
        // Logged first, so calls caused by the hook appear after this one. An empty std::function
        // would throw, hence the test.
        if (hook) hook(method);
    }

    std::string name_;
    CallLog& log_;
};
