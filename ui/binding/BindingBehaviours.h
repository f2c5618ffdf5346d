#pragma once
// Registers the binders that templates name:
//   {"type": "UITextBinder", "bind": ["Cost", "Properties.title"], "format": "{0} ({1})"}
//   {"type": "UIStateBinder", "bind": "HasReward",
//    "states": [{"bool": true, "objects": ["Rewards"]}, {"int": 2, ...}, {"string": "a", ...}]}
//   {"type": "UIListBinder", "bind": "Rewards", "listController": "List"}
//   {"type": "UIImageFillBinder", "current": "Health", "max": ""}  (a max of nothing counts as 1)
//   {"type": "UIViewModelBinder", "bindingProperty": "CurrentOption", "targetViewModel": "Price/Button"}
// A state's "objects", a list binder's "listController" and a view-model binder's "targetViewModel"
// are paths as UIScenePaths.h reads them, from the binder's object, resolved when the binder is
// first enabled. Start-up calls it once, in its fixed order.
void RegisterBindingBehaviours();
