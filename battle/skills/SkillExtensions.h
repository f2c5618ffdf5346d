#pragma once
// The skills' unlock rule: a skill is usable from the player level that the skills configuration
// gives for it. Both read the contexts root: the config context's unique SkillsConfig, and for the
// check the meta context's unique PlayerLevel (which must exist).
#include "battle/skills/types/SkillType.h"

class SkillExtensions {
public:
    // The configured unlock level of the skill; 0 for a value that names no skill.
    static double GetUnlockLevel(SkillType type);
    // Whether the player's level has reached the skill's unlock level; false for a value that
    // names no skill.
    static bool IsSkillUnlock(SkillType type);
};
