/*
 * Picks the greeting texts from the open properties and pauses play in place from before the popup
 * appears until it has disappeared.
 */
#include "screens/popups/StartPopup.h"

#include "gameui/shortcuts/PopupPause.h"

BindingSource StartPopup::GetBindingMembers() const {
    static const BindingTable<StartPopup> table = BindingTable<StartPopup>()
                                                      .Property("ButtonText", &StartPopup::ButtonText)
                                                      .Property("TitleText", &StartPopup::TitleText);
    return BindingSource::Of(this, table);
}

void StartPopup::OnBeforeAppear() {
    PopupPause::SetInPlace(true);
    // Missing properties count as a returning player, so the texts are never left empty.
    const bool isFirstOpen = properties && properties->isFirstOpen;
    buttonText_ = isFirstOpen ? "START" : "Continue";
    titleText_ = isFirstOpen ? "Welcome!" : "Welcome Back!";
}

void StartPopup::OnAfterDisappear() { PopupPause::SetInPlace(false); }
