/*
 * Turns the purchase properties into bindable values and runs the caller's callback on
 * confirmation.
 */
#include "screens/popups/ShopConfirmationPopup.h"

#include "gameui/shortcuts/UIHelper.h"

BindingSource ShopConfirmationPopup::GetBindingMembers() const {
    static const BindingTable<ShopConfirmationPopup> table =
        BindingTable<ShopConfirmationPopup>()
            .Property("Cost", &ShopConfirmationPopup::Cost)
            .Property("HasSprite", &ShopConfirmationPopup::HasSprite);
    return BindingSource::Of(this, table);
}

void ShopConfirmationPopup::OnPropertiesSet() {
    // Missing properties give an empty cost and no sprite; both fields are stored before either
    // notification, so listeners read the new values.
    cost_ = properties ? UIHelper::FormatCurrency(properties->costCurrency, properties->costAmount) : std::string();
    hasSprite_ = properties && properties->sprite.has_value();
    OnPropertyChanged("Cost");
    OnPropertyChanged("HasSprite");
}

void ShopConfirmationPopup::Purchase() {
    // The popup closes even when no callback was supplied.
    if (properties && properties->purchase) properties->purchase();
    Close();
}
