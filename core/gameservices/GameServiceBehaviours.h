#pragma once
// Registers the behaviour types of this library that templates name: "ViewController", "VFXView"
// (field "delay", seconds) and "PlayVFX". Start-up calls it once, in its fixed order.
void RegisterGameServiceBehaviours();
