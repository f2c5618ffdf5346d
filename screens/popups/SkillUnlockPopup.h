#pragma once
// Announces a level-up over paused play: the health gained and, when a skill was unlocked, which
// one. Closing it after a level that concerns the leap skill tells the tutorial.
#include <string>

#include "gameui/shortcuts/UIViews.h"
#include "ui/binding/BindingTable.h"
#include "ui/framework/UIPopup.h"

class SkillUnlockPopup : public UIPopup<SkillUnlockPopupProperties>, public IBindingSource {
public:
    bool IsSlamUnlock() const { return isSlamUnlock_; }
    bool IsLeapUnlock() const { return isLeapUnlock_; }
    bool IsCloneUnlock() const { return isCloneUnlock_; }
    bool IsFireballUnlock() const { return isFireballUnlock_; }
    const std::string& HealthInfoText() const { return healthInfoText_; }

    BindingSource GetBindingMembers() const override;

protected:
    void OnBeforeAppear() override;
    void OnAfterDisappear() override;

private:
    bool isSlamUnlock_ = false;
    bool isLeapUnlock_ = false;
    bool isCloneUnlock_ = false;
    bool isFireballUnlock_ = false;
    std::string healthInfoText_;
};
