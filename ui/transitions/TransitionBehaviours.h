#pragma once
// Registers the behaviour types of this library that templates name, with their fields:
// "UIFadeTransition", "UISlideTransition" and "UIScaleTransition" ("isManualRegistration",
// "appear", "appearStart", "appearTarget", "appearData", and the same for "disappear"; values as
// numbers or [x, y(, z)] lists, a data as {"duration", "delay", "transitionType", "easeType",
// "curve"}), "UIAnimationTransition" ("isManualRegistration", "appearClipName",
// "disappearClipName") and "UIButton" ("downScale", "downTime", "downEasing", "upTime", "upEasing",
// "effectType"). Start-up calls it once, in its fixed order.
void RegisterTransitionBehaviours();
