/*
 * Turns the answer to the revive offer into a request on a new game entity, true to accept and
 * false to decline, and supplies the cost as bound text.
 */
#include "screens/popups/RevivePopup.h"

#include <fmt/format.h>

#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/GameApi.gen.h"

BindingSource RevivePopup::GetBindingMembers() const {
    static const BindingTable<RevivePopup> table = BindingTable<RevivePopup>().Property("Cost", &RevivePopup::Cost);
    return BindingSource::Of(this, table);
}

void RevivePopup::OnBeforeAppear() {
    ConfigContext& config = Contexts::sharedInstance().config();
    // Read again before each showing, then announced so that bound text can follow.
    cost_ = config.hasHeroConfig() ? fmt::format("{}", config.heroConfig().reviveCost) : std::string();
    OnPropertyChanged("Cost");
}

void RevivePopup::Purchase() {
    Contexts::sharedInstance().game().CreateEntity()->AddReviveHero(true);
    Close();
}

void RevivePopup::ClosePopup() {
    Contexts::sharedInstance().game().CreateEntity()->AddReviveHero(false);
    Close();
}
