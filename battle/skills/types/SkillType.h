#pragma once
// The four skills of the hero, by the number that configuration and popups use.
enum class SkillType {
    SLAM = 0,
    LEAP = 1,
    CLONE = 2,
    FIREBALL = 3,
};
