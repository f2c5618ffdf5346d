#pragma once
// Registers the widgets and binders of this folder that templates name:
//   {"type": "FadeAnimation", "fadeInDuration": 0.25, "fadeOutDuration": 0.25, "disableOnFadeOut": true}
//   {"type": "ScaleAnimation", "xCurve": {...}, "yCurve": {...}, "loop": false, "cancelOnReplay": true}
//   {"type": "ResizeRectTransform"}, {"type": "Tooltip"}, {"type": "AnimatedText"}
//   {"type": "ObjectPreview", "objectId": "gold"}, {"type": "UIRewardNode"}
//   {"type": "UIShopNode"}
//   {"type": "UIInputFieldBinder", "bind": ["Name"], "format": "{0}"}
//   {"type": "UIObjectPreviewBinder", "bind": "Id"}
//   {"type": "UIRandomSceneObjectBinder", "bind": "Seed", "objects": ["A", "B"]}
// A fade takes the canvas group on its own object and a reward node the first preview and text
// below it, unless code sets them; the seeded choice's "objects" are paths as UIScenePaths.h reads
// them, resolved when the binder is first enabled. Start-up calls it once, in its fixed order.
void RegisterWidgetBehaviours();
