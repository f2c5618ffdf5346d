#pragma once
// Registers the game's popups as behaviour types that templates name, each with its frame "id"
// and its fields, and the button handlers that their templates wire by method name (every popup's
// "Close" among them). Start-up calls it once, in its fixed order.
void RegisterPopupBehaviours();
