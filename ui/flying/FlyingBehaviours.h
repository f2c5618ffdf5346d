#pragma once
// Registers the behaviour types of this library that templates name: "DefaultFlyingObject"
// ("speed", "easeType" as a number), "TextFlyingObject" ("movementScale", "movementCurve",
// "alphaCurve"), "FlyingObjectTarget" ("id", "dynamic"), "FlyingObjectModule" (see its header) and
// "UIAnimatedProgressBar" ("speed").
// Start-up calls it once, in its fixed order.
void RegisterFlyingBehaviours();
