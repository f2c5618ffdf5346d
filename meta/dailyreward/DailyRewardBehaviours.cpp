/*
 * Makes three daily-reward view models known to templates by type name and binds the names of
 * three DailyRewardsViewModel methods, so that buttons in a template can call them. The strings
 * are the link to the templates: renaming a class or method here leaves them as they are, and they
 * must keep matching what the templates say.
 */
#include "meta/dailyreward/DailyRewardBehaviours.h"

#include <string>

#include "meta/dailyreward/DailyRewardViewModels.h"
#include "platform/engine/Template.h"
#include "platform/engine/UiEvent.h"

namespace {

// {"type": T, "initializationMode": 0} (1, on enable, by default).
template <class T>
void ViewModel(const std::string& typeName) {
    engine::BehaviourRegistry::Register<T>(typeName, [](T& m, const engine::TemplateFields& f) {
        // The present value of the member is the fallback, so a template without the field keeps
        // the mode that the view model was constructed with.
        m.initializationMode = static_cast<ViewModelInitializationMode>(
            f.Int("initializationMode", static_cast<int>(m.initializationMode)));
    });
}

}  // namespace

void RegisterDailyRewardBehaviours() {
    using engine::PersistentCalls;
    ViewModel<DailyRewardsViewModel>("DailyRewardsViewModel");
    ViewModel<DailyRewardViewModel>("DailyRewardViewModel");
    ViewModel<DailyRewardChestViewModel>("DailyRewardChestViewModel");
    PersistentCalls::Register<DailyRewardsViewModel, &DailyRewardsViewModel::ClaimDayRewards>("DailyRewardsViewModel",
                                                                                              "ClaimDayRewards");
    PersistentCalls::Register<DailyRewardsViewModel, &DailyRewardsViewModel::ClaimChestRewards>("DailyRewardsViewModel",
                                                                                                "ClaimChestRewards");
    PersistentCalls::Register<DailyRewardsViewModel, &DailyRewardsViewModel::OpenPopup>("DailyRewardsViewModel",
                                                                                        "OpenPopup");
}
