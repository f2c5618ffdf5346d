#pragma once
// Registers the counters' and the energy offer's view models that templates name:
//   {"type": "CurrencyViewModel", "currencyId": "gold", "initializationMode": 1}
//   {"type": "EnergyViewModel"}
// with their buttons' handlers "OpenShop", "Refill" and "WatchAd". Start-up calls it once.
void RegisterGameViewModelBehaviours();
