#pragma once
// A player for headless sessions: each frame, before the engine steps, it looks at the game and acts
// as a person would through the screen: it closes the popups that wait for a tap, taps the ground
// beside the hero to dash, uses every skill that is ready, buys the cheapest upgrade it can afford,
// enters the special war after each boss wave it wins and swipes over the raid's coins. Skills,
// upgrades and the war are pressed on the head-up display: a finger goes down and up at the
// button's screen point, and the event system sends the tap to whatever its raycast hits there.
// Its own random generator (seeded) places the taps, so a session is repeatable. Main thread only.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "devtools/bot/TutorialFollower.h"
#include "ecs/ValueTypes.h"

class Game;

struct SessionBotStats {
    float seconds = 0.0f;  // game time the bot has played
    int wavesReached = 0;  // the highest wave number seen
    int bossWavesWon = 0;  // boss waves left for the next wave
    int kills = 0;  // enemies killed (the stages' kill counts, summed)
    int level = 0;  // the player's level
    int stage = 0;  // the current stage
    int warsEntered = 0;
    int warsWon = 0;  // stage advances
    int upgradesBought = 0;
    int skillsUsed = 0;
    int dashTaps = 0;
    int popupsClosed = 0;
    int restarts = 0;  // runs restarted from the restart popup
    double gold = 0.0;
    double diamonds = 0.0;
};

class SessionBot {
public:
    explicit SessionBot(std::uint32_t seed);

    // Looks at the game and queues this frame's touches and requests; `dt` is the frame's time.
    void Act(float dt);

    const SessionBotStats& stats() const { return stats_; }
    // Follows the tutorial's steps as they are shown, first thing in each Act.
    const TutorialFollower& tutorial() const { return tutorial_; }
    // "wave 3, stage 1, level 2, kills 14, gold 40, diamonds 0"
    std::string ProgressText() const;

    // Seconds a popup stays open before the bot taps it away.
    static constexpr float POPUP_READ_TIME = 1.0f;
    // Seconds between two dash taps.
    static constexpr float TAP_INTERVAL = 0.6f;
    // Seconds between two looks at the upgrades.
    static constexpr float UPGRADE_INTERVAL = 2.0f;

private:
    void ReadGame();
    bool ClosePopups(float dt);
    void Swipe();
    void Tap(float dt);
    void UseSkills();
    void BuyUpgrades(float dt);
    void EnterWarAfterBoss();
    // Taps the button at `path` under the shown panel `panelId` when it is what a tap at its
    // screen point reaches; false (and no tap) otherwise.
    bool TapButton(const std::string& panelId, const std::string& path);
    Vector2 ScreenPoint(Vector3 world) const;

    std::mt19937 random_;
    SessionBotStats stats_;
    TutorialFollower tutorial_;
    float popupTime_ = 0.0f;
    float tapTime_ = 0.0f;
    float upgradeTime_ = 0.0f;
    bool touching_ = false;  // a finger is down
    bool swiping_ = false;  // the finger is down for the raid's coins
    int lastWave_ = 0;
    int lastStageKills_ = 0;
    int lastStage_ = 0;
    bool warWanted_ = false;  // a boss wave was won and no war has been asked for since
    int nextUpgrade_ = 0;
    bool buttonTapped_ = false;  // a button tap lifts in the next frame
    int upgradeStep_ = 0;  // 0 closed, 1 the upgrade panel asked for, 2 an upgrade pressed
};
