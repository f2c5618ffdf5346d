#pragma once
// Asks the player to confirm a shop purchase: the product's name, rewards and picture, and its
// price with the currency's sprite. Confirming runs the caller's purchase.
#include <string>

#include "gameui/shortcuts/UIViews.h"
#include "ui/binding/BindingTable.h"
#include "ui/framework/UIPopup.h"

class ShopConfirmationPopup : public UIPopup<ShopConfirmationPopupProperties>, public IBindingSource {
public:
    const std::string& Cost() const { return cost_; }
    bool HasSprite() const { return hasSprite_; }

    // The confirm button.
    void Purchase();

    BindingSource GetBindingMembers() const override;

protected:
    void OnPropertiesSet() override;

private:
    std::string cost_;
    bool hasSprite_ = false;
};
