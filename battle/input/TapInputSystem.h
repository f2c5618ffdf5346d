#pragma once
// Every touch that goes down outside the user interface asks the hero to dash; a short touch that
// stays in place on a tappable entity taps it, and a second tap on it within the double-tap window
// double-taps it. Every touch-down also tells the tutorial ("NextButtonClicked", id "tap").
#include <memory>
#include <string>
#include <string_view>

#include "battle/input/AbstractInputSystem.h"
#include "ecs/ValueTypes.h"
#include "ecs/events/Feature.h"
#include "ecs/gen/GameFwd.gen.h"

class ITimeService;

class TapInputSystem : public AbstractInputSystem, public NamedSystem<TapInputSystem> {
public:
    // Hit radius of the tappable test, in world units.
    static constexpr float HIT_RADIUS = 0.01f;
    // Unscaled seconds a touch may last and still be a tap.
    static constexpr double MAX_TAP_DURATION = 0.5;
    static constexpr const char* TUTORIAL_TAP_ID = "tap";

    explicit TapInputSystem(Contexts& contexts);

    const std::string& previousUid() const { return previousUid_; }
    float doubleTapTimer() const { return doubleTapTimer_; }

protected:
    void OnDown(InputEntity& inputEntity) override;
    void OnUpdate(InputEntity& inputEntity) override;
    void OnUp(InputEntity& inputEntity) override;
    void OnExecute() override;

private:
    GameContext& gameContext_;
    std::shared_ptr<ITimeService> timeService_;
    Vector2 startScreenPosition_{};
    std::string currentUid_;
    bool trackDragging_ = false;
    double downTime_ = 0.0;
    std::string previousUid_;
    float doubleTapTimer_ = 0.0f;
};
