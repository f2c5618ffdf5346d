/*
 * Works out the level-up texts and flags before the popup appears, and holds the in-place pause
 * until it has disappeared. The bound names in the table must match those passed to
 * OnPropertyChanged.
 */
#include "screens/popups/SkillUnlockPopup.h"

#include <fmt/format.h>

#include "gameui/shortcuts/PopupPause.h"
#include "tutorial/events/TutorialEvents.h"

BindingSource SkillUnlockPopup::GetBindingMembers() const {
    static const BindingTable<SkillUnlockPopup> table =
        BindingTable<SkillUnlockPopup>()
            .Property("IsSlamUnlock", &SkillUnlockPopup::IsSlamUnlock)
            .Property("IsLeapUnlock", &SkillUnlockPopup::IsLeapUnlock)
            .Property("IsCloneUnlock", &SkillUnlockPopup::IsCloneUnlock)
            .Property("IsFireballUnlock", &SkillUnlockPopup::IsFireballUnlock)
            .Property("HealthInfoText", &SkillUnlockPopup::HealthInfoText);
    return BindingSource::Of(this, table);
}

void SkillUnlockPopup::OnBeforeAppear() {
    PopupPause::SetInPlace(true);
    // Without properties, a default-constructed set is shown.
    const SkillUnlockPopupProperties shown = properties ? *properties : SkillUnlockPopupProperties{};
    // One type is compared with four skills, so at most one flag is true, and none is when
    // skillUnlock is false.
    isSlamUnlock_ = shown.skillUnlock && shown.type == SkillType::SLAM;
    isLeapUnlock_ = shown.skillUnlock && shown.type == SkillType::LEAP;
    isCloneUnlock_ = shown.skillUnlock && shown.type == SkillType::CLONE;
    isFireballUnlock_ = shown.skillUnlock && shown.type == SkillType::FIREBALL;
    healthInfoText_ = fmt::format("Health +{}", shown.healthAmount);
    // Raised only after all five values are stored.
    for (const char* name : {"HealthInfoText", "IsSlamUnlock", "IsLeapUnlock", "IsCloneUnlock", "IsFireballUnlock"})
        OnPropertyChanged(name);
}

void SkillUnlockPopup::OnAfterDisappear() {
    PopupPause::SetInPlace(false);
    // Tests the type alone, so the event is also sent for a leap level that unlocked nothing.
    if (properties && properties->type == SkillType::LEAP)
        TutorialEvents::LeapUnlocked.SendEvent(EmptyTutorialEventData{});
}
