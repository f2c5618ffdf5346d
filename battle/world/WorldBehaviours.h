#pragma once
// Registers the behaviour types of this library that templates name: "GameElementViewController",
// the view that follows its entity. Start-up calls it once, in its fixed order.
void RegisterWorldBehaviours();
