#pragma once
// Registers the game's view models and widgets that templates name, among them
//   {"type": "AnimatedToggle", "backgroundImage": "Background", "toggleImage": "Background/Knob",
//    "animationSpeed": 1000, "isOn": false}
// (paths as persistent-call targets are looked up). Start-up calls it once, in its fixed order.
void RegisterViewModelBehaviours();
