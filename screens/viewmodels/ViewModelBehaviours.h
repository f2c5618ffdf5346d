#pragma once
// Registers the game's view models that templates name.
void RegisterViewModelBehaviours();
