#pragma once
// Registers the game's widgets that templates name:
//   {"type": "AnimatedToggle", "backgroundImage": "Background", "toggleImage": "Background/Knob",
//    "animationSpeed": 1000, "isOn": false}
// (paths as persistent-call targets are looked up). Start-up calls it once, in its fixed order.
void RegisterViewModelBehaviours();
