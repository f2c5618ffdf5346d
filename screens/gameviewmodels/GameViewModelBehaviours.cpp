/*
 * Connects names used in UI templates to C++ view models. For a type name it registers a function
 * that copies template fields into a new instance, and for a button's handler name the method to
 * call. The strings are the contract with the templates: renaming a C++ method leaves them valid,
 * changing a string breaks the templates that use it.
 */
#include "screens/gameviewmodels/GameViewModelBehaviours.h"

#include "platform/engine/Template.h"
#include "platform/engine/UiEvent.h"
#include "screens/gameviewmodels/CurrencyViewModel.h"
#include "screens/gameviewmodels/EnergyViewModel.h"

void RegisterGameViewModelBehaviours() {
    using engine::BehaviourRegistry;
    using engine::PersistentCalls;
    using engine::TemplateFields;
    BehaviourRegistry::Register<CurrencyViewModel>(
        "CurrencyViewModel", [](CurrencyViewModel& m, const TemplateFields& f) {
            m.currencyId = f.String("currencyId", m.currencyId);
            // The field's present value is passed as the fallback, so a template that leaves it
            // out keeps the class default. The number is cast as it stands and must be one of the
            // enum's values.
            m.initializationMode = static_cast<ViewModelInitializationMode>(
                f.Int("initializationMode", static_cast<int>(m.initializationMode)));
        });
    BehaviourRegistry::Register<EnergyViewModel>("EnergyViewModel", [](EnergyViewModel& m, const TemplateFields& f) {
        m.initializationMode = static_cast<ViewModelInitializationMode>(
            f.Int("initializationMode", static_cast<int>(m.initializationMode)));
    });
    PersistentCalls::Register<CurrencyViewModel, &CurrencyViewModel::OpenShop>("CurrencyViewModel", "OpenShop");
    PersistentCalls::Register<EnergyViewModel, &EnergyViewModel::Refill>("EnergyViewModel", "Refill");
    PersistentCalls::Register<EnergyViewModel, &EnergyViewModel::WatchAd>("EnergyViewModel", "WatchAd");
}
