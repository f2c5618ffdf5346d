// The popups' console commands, against the shipped UI root.
#include <gtest/gtest.h>

#include "devtools/commands/PopupConsoleCommands.h"
#include "devtools/console/OrvelConsoleCommandAttribute.h"
#include "screens/popups/GenericPopup.h"
#include "screens/popups/ShopPopup.h"
#include "screens/popups/tests/PopupsFixture.h"

namespace popups_testing {
namespace {

// Takes the two popup commands straight from the declaration table, without a console, and calls
// them as functions. The generic popup is checked for its three texts and for closing on its
// button, the shop for being active.
TEST_F(PopupsTest, ConsoleCommandsOpenTheGenericPopupWithItsTextsAndTheShop) {
    // The table is shared by the whole process, so it is emptied here and again at the end.
    OrvelConsoleDeclarations::Clear();
    RegisterPopupConsoleCommands();
    const OrvelConsoleCommandDeclaration* generic = OrvelConsoleDeclarations::FindCommand("generic");
    const OrvelConsoleCommandDeclaration* shop = OrvelConsoleDeclarations::FindCommand("shop");
    ASSERT_NE(generic, nullptr);
    ASSERT_NE(shop, nullptr);
    generic->invoke({"Hello", "A message", "OK"});
    Settle();
    EXPECT_EQ(TextOf<GenericPopup>("Window/Title"), "Hello");
    EXPECT_EQ(TextOf<GenericPopup>("Window/Text"), "A message");
    EXPECT_EQ(TextOf<GenericPopup>("Window/Button/Label"), "OK");
    Press<GenericPopup>("Window/Button");
    Settle();
    EXPECT_FALSE(Popup<GenericPopup>().IsActive());

    // The shop needs no texts, so its plain method is called instead of invoke.
    shop->method();
    Settle();
    EXPECT_TRUE(Popup<ShopPopup>().IsActive());
    OrvelConsoleDeclarations::Clear();
}

}  // namespace
}  // namespace popups_testing
