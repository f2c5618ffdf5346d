#pragma once
// Registers the head-up display's panels as behaviour types that templates name, each with its
// frame "id" (and the currency panel its counters' paths), and the button handlers their
// templates wire by method name, with the currency counters' view models.
void RegisterHudPanelBehaviours();
