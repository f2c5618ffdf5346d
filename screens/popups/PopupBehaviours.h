#pragma once
// Registers the game's popups as behaviour types that templates name, each with its frame "id"
// and its fields, and the button handlers that their templates wire by method name (every popup's
// "Close" among them). Start-up calls it once, in its fixed order.
void RegisterPopupBehaviours();

// Everything the shipped UI scene names: the UI framework's manager, modules and layers, its
// transitions, flyers, list controllers, binders and widgets, the reward popup and the other
// popups, the transition curtain, the input blocker and the context widgets.
void RegisterUISceneBehaviours();
