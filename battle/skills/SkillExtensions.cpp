/*
 * Looks up the player level at which a skill opens and compares the player's current level with
 * it.
 */
#include "battle/skills/SkillExtensions.h"

#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"

double SkillExtensions::GetUnlockLevel(SkillType type) {
    const SkillsConfigComponent& config = Contexts::sharedInstance().config().skillsConfig();
    switch (type) {
        case SkillType::SLAM:
            return config.slamUnlockLevel;
        case SkillType::LEAP:
            return config.leapUnlockLevel;
        case SkillType::CLONE:
            return config.cloneUnlockLevel;
        case SkillType::FIREBALL:
            return config.fireballUnlockLevel;
    }
    return 0.0;
}

bool SkillExtensions::IsSkillUnlock(SkillType type) {
    // Values that name no skill are turned away first, because GetUnlockLevel gives them 0 and a
    // level of 0 or more would pass.
    switch (type) {
        case SkillType::SLAM:
        case SkillType::LEAP:
        case SkillType::CLONE:
        case SkillType::FIREBALL:
            break;
        default:
            return false;
    }
    const int level = Contexts::sharedInstance().meta().playerLevel().currentLevel;
    // Compared as doubles, so a configured 2.5 opens at level 3, and reaching the level exactly is
    // enough.
    return static_cast<double>(level) >= GetUnlockLevel(type);
}
