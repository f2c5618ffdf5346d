/*
 * Binds two command names directly to popup functions; "generic" lists names for its three
 * arguments, while "shop" is declared with none.
 */
#include "devtools/commands/PopupConsoleCommands.h"

#include "devtools/console/OrvelConsoleCommandAttribute.h"
#include "screens/popups/GenericPopup.h"
#include "screens/popups/ShopPopup.h"

void RegisterPopupConsoleCommands() {
    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("generic"),
                                             &GenericPopup::ShowGenericPopupCommand, {"title", "text", "buttonText"});
    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("shop"), &ShopPopup::Open);
}
