#pragma once
// The greeting shown once per launch, over paused play: "START" / "Welcome!" for a new player,
// "Continue" / "Welcome Back!" for a returning one. It raises no change notification: the texts are
// set before its object is activated, and its binders read them when they are enabled. It closes
// through the frame's Close or its background.
#include <string>

#include "gameui/shortcuts/UIViews.h"
#include "ui/binding/BindingTable.h"
#include "ui/framework/UIPopup.h"

class StartPopup : public UIPopup<StartPopupProperties>, public IBindingSource {
public:
    const std::string& ButtonText() const { return buttonText_; }
    const std::string& TitleText() const { return titleText_; }

    BindingSource GetBindingMembers() const override;

protected:
    void OnBeforeAppear() override;
    void OnAfterDisappear() override;

private:
    std::string buttonText_;
    std::string titleText_;
};
