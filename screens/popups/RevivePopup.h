#pragma once
// Offers to bring the hero back for the configured revive cost. Both buttons leave a ReviveHero
// request for the revive system (which charges); the popup itself charges nothing.
#include <string>

#include "ui/binding/BindingTable.h"
#include "ui/framework/UIPopup.h"

class RevivePopup : public UIPopup<>, public IBindingSource {
public:
    // The hero configuration's revive cost as a plain number; empty without a configuration.
    const std::string& Cost() const { return cost_; }

    // The buy button: a request to revive.
    void Purchase();
    // The decline button: a request that ends the offer without a revive.
    void ClosePopup();

    BindingSource GetBindingMembers() const override;

protected:
    void OnBeforeAppear() override;

private:
    std::string cost_;
};
