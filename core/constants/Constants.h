#pragma once
// The named values shared across the program. Code that needs one of them uses the name, never a
// copy of the literal.
#include <vector>

class Constants {
public:
    // Analytics event names.
    struct Analytics {
        static constexpr const char* UI_CLICK = "ui_click";
        static constexpr const char* ECON_EARN = "econ_earn";
        static constexpr const char* ECON_SPEND = "econ_spend";
        static constexpr const char* FTUE = "ftue";
        static constexpr const char* LOAD_FUNNEL = "load_funnel";
        static constexpr const char* LEVEL_UP = "level_up";
        static constexpr const char* BOX_OPEN = "box_open";
        static constexpr const char* DAILY_REWARD = "daily_reward";
        static constexpr const char* TASK_COMPLETED = "task_completed";
        static constexpr const char* TASK_COMPLETE = "task_complete";
        static constexpr const char* IAP_SHOP_FUNNEL = "iap_shop_funnel";
        // Attribution event of a completed level: this prefix followed by the level number.
        static constexpr const char* LEVEL_COMPLETED = "level_completed_";

        // The player levels that send a level-completed event, in order; built on first use.
        static const std::vector<int>& LEVEL_COMPLETED_EVENT_LIST();
    };

    // Currency ids: the unique ids of the wallet's currency entities.
    struct Currency {
        static constexpr const char* XP = "xp";
        static constexpr const char* ENERGY = "energy";
        static constexpr const char* GOLD = "gold";
        static constexpr const char* DIAMOND = "diamond";
        static constexpr const char* STAR = "star";
        static constexpr const char* NORMAL_KEY = "normal_key";
        static constexpr const char* GOLDEN_KEY = "golden_key";
    };

    // Resource paths of the music.
    struct Music {
        static constexpr const char* META_MUSIC = "Sounds/Music/Home-Screen";
        static constexpr const char* BOARD_MUSIC = "Sounds/Music/Gameplay";
        static constexpr const char* FUNNY_MUSIC = "Sounds/Music/FunnyMusic";
    };

    // Resource paths of the sound effects.
    struct Effects {
        static constexpr const char* TAP = "Sounds/UI/UI-Tap";
        static constexpr const char* TAP_BOOSTERS = "Sounds/UI/UI-Tap-Boosters";
        static constexpr const char* PACK_PURCHASED = "Sounds/UI/Pack-Purchased";
        static constexpr const char* COIN_PURCHASED = "Sounds/UI/Coin-Purchased";
        static constexpr const char* LEVEL_UP = "Sounds/UI/Level-Up";
        static constexpr const char* CLICK = "Sounds/UI/ButtonClick";
        static constexpr const char* SLAM_SKILL = "Sounds/Game/SlamSkill";
        static constexpr const char* LEAP_SKILL = "Sounds/Game/LeapSkill";
        static constexpr const char* FIREBALL_SKILL = "Sounds/Game/FireballSkill";
        static constexpr const char* WHACK = "Sounds/Game/Whack";
        static constexpr const char* EXPLOSION1 = "Sounds/Game/Explosion1";
        static constexpr const char* EXPLOSION2 = "Sounds/Game/Explosion2";
        static constexpr const char* EXPLOSION3 = "Sounds/Game/Explosion3";
        static constexpr const char* EXPLOSION4 = "Sounds/Game/Explosion4";
        static constexpr const char* SWOOSH1 = "Sounds/Game/Swoosh1";
        static constexpr const char* SWOOSH2 = "Sounds/Game/Swoosh2";
        static constexpr const char* SWOOSH3 = "Sounds/Game/Swoosh3";
        static constexpr const char* SWOOSH4 = "Sounds/Game/Swoosh4";
        static constexpr const char* SWOOSH5 = "Sounds/Game/Swoosh5";
        static constexpr const char* SWOOSH6 = "Sounds/Game/Swoosh6";
        static constexpr const char* SWOOSH7 = "Sounds/Game/Swoosh7";
        static constexpr const char* FANFARE1 = "Sounds/Game/Fanfare1";
        static constexpr const char* FANFARE2 = "Sounds/Game/Fanfare2";
        static constexpr const char* BLOOP = "Sounds/Game/Bloop";
    };

    struct Game {
        // The word the battle panels put after a count of enemies.
        static constexpr const char* ENEMY_NAME = "enemies";
    };

    struct Input {
        // Seconds: the longest gap between two taps that still makes a double tap.
        static constexpr float DOUBLE_TAP_TIME_THRESHOLD = 0.3f;
        // Squared screen pixels a touch must move to count as a drag; follows the screen's pixel
        // density, so it is computed on every read.
        static float DRAG_THRESHOLD_SQR();
        // The screen's pixel density, or 160 when the platform reports none.
        static float GetScreenDpi();
    };

    // Battle tuning: times in seconds, distances and radii in world units.
    struct Level {
        static constexpr int BOARD_COUNT = 6;
        static constexpr float REWARD_ANIMATION = 0.3f;
        static constexpr float SPREAD_DURATION = 0.15f;
        static constexpr float ENEMY_GENERATE_CHECK_TIME = 0.2f;
        static constexpr float ATTACK_CHECK_TIME = 0.1f;
        static constexpr float BOARD_CHECK_TIME = 0.3f;
        static constexpr float ENEMY_MOVEMENT_CHECK_TIME = 0.1f;
        static constexpr float HERO_COLLECT_RADIUS = 10.0f;
        static constexpr float HERO_DAMAGE = 2.0f;
        static constexpr float NEXT_BOARD_DISTANCE = 20.0f;
        static constexpr float LEAP_SKILL_RADIUS = 4.0f;
        static constexpr float LEAP_EFFECT_RADIUS = 3.0f;
        static constexpr float LEAP_JUMP_DISTANCE = 3.0f;
        static constexpr float LEAP_JUMP_DURATION = 1.0f;
        static constexpr float LEAP_JUMP_DAMAGE = 10.0f;
        static constexpr float DASH_DURATION = 0.2f;
        static constexpr float DASH_DISTANCE = 1.5f;
        static constexpr float DASH_EFFECT_RADIUS = 2.0f;
        static constexpr float FIREBALL_SKILL_RADIUS = 4.0f;
        static constexpr float FIREBALL_EFFECT_RADIUS = 3.0f;
        static constexpr float FIREBALL_ATTACK_DISTANCE = 5.0f;
        static constexpr float FIREBALL_ATTACK_DURATION = 1.0f;
        static constexpr float FIREBALL_ATTACK_DAMAGE = 10.0f;
        static constexpr float SLAM_SKILL_DAMAGE = 7.0f;
        static constexpr float SLAM_SKILL_RADIUS = 2.0f;
        static constexpr float GENERATE_GOLD_TIME = 0.3f;
        static constexpr int COMBO_THRESHOLD = 4;

        // The layers of the object grid.
        struct GridLayer {
            static constexpr int TILE = 0;
            static constexpr int OBJECT = 1;
        };
    };
};
