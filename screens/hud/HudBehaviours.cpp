/*
 * Ties the panel classes to the names that templates use, so that a template can create a panel
 * and call its methods without C++ code knowing the template. One call to the public function
 * fills two registries: the behaviour registry gets a reader that copies template fields into a
 * new panel, and the persistent calls get member functions under a type name and a method name.
 * Both entries for a panel must use the same type name string.
 */
#include "screens/hud/HudBehaviours.h"

#include <functional>
#include <string>
#include <utility>

#include "platform/engine/Template.h"
#include "platform/engine/UiEvent.h"
#include "screens/gameviewmodels/GameViewModelBehaviours.h"
#include "screens/hud/CurrencyPanel.h"
#include "screens/hud/LevelBottomPanel.h"
#include "screens/hud/LevelCentrePanel.h"
#include "screens/hud/LevelTopPanel.h"
#include "screens/hud/UpgradePanel.h"

namespace {

using engine::PersistentCalls;
using engine::TemplateFields;

// P is given by the caller because it can't be deduced from a string. Leaving out read gives a
// panel that takes nothing but its id.
template <class P>
void Panel(const std::string& typeName, std::function<void(P&, const TemplateFields&)> read = {}) {
    // The reader is moved into the lambda, which has to own it because it runs after Panel has
    // returned.
    engine::BehaviourRegistry::Register<P>(typeName, [read = std::move(read)](P& panel, const TemplateFields& f) {
        panel.id = f.String("id");
        // An empty std::function throws when called, so panels without a reader of their own must
        // skip this step.
        if (read) read(panel, f);
    });
}

}  // namespace

void RegisterHudPanelBehaviours() {
    // The currency panel's counters.
    RegisterGameViewModelBehaviours();
    // These fields hold paths to the counters' values, not the values themselves.
    Panel<CurrencyPanel>("CurrencyPanel", [](CurrencyPanel& p, const TemplateFields& f) {
        p.livesPath = f.String("lives");
        p.goldPath = f.String("gold");
        p.xpPath = f.String("xp");
    });
    // The member pointer is checked at compile time but the two strings are not: renaming the
    // method leaves the string, and the templates that use it, unchanged.
    PersistentCalls::Register<CurrencyPanel, &CurrencyPanel::OpenShop>("CurrencyPanel", "OpenShop");

    Panel<LevelBottomPanel>("LevelBottomPanel");
    PersistentCalls::Register<LevelBottomPanel, &LevelBottomPanel::Slam>("LevelBottomPanel", "Slam");
    PersistentCalls::Register<LevelBottomPanel, &LevelBottomPanel::Leap>("LevelBottomPanel", "Leap");
    PersistentCalls::Register<LevelBottomPanel, &LevelBottomPanel::Clone>("LevelBottomPanel", "Clone");
    PersistentCalls::Register<LevelBottomPanel, &LevelBottomPanel::Fireball>("LevelBottomPanel", "Fireball");
    PersistentCalls::Register<LevelBottomPanel, &LevelBottomPanel::Upgrade>("LevelBottomPanel", "Upgrade");

    Panel<LevelCentrePanel>("LevelCentrePanel");
    PersistentCalls::Register<LevelCentrePanel, &LevelCentrePanel::Restart>("LevelCentrePanel", "Restart");
    PersistentCalls::Register<LevelCentrePanel, &LevelCentrePanel::Dash>("LevelCentrePanel", "Dash");

    Panel<LevelTopPanel>("LevelTopPanel");
    PersistentCalls::Register<LevelTopPanel, &LevelTopPanel::Restart>("LevelTopPanel", "Restart");
    PersistentCalls::Register<LevelTopPanel, &LevelTopPanel::Settings>("LevelTopPanel", "Settings");
    PersistentCalls::Register<LevelTopPanel, &LevelTopPanel::Pause>("LevelTopPanel", "Pause");
    PersistentCalls::Register<LevelTopPanel, &LevelTopPanel::EnterWar>("LevelTopPanel", "EnterWar");

    Panel<UpgradePanel>("UpgradePanel");
    PersistentCalls::Register<UpgradePanel, &UpgradePanel::UpgradeHit>("UpgradePanel", "UpgradeHit");
    PersistentCalls::Register<UpgradePanel, &UpgradePanel::UpgradeHealth>("UpgradePanel", "UpgradeHealth");
    PersistentCalls::Register<UpgradePanel, &UpgradePanel::UpgradeMaxHealth>("UpgradePanel", "UpgradeMaxHealth");
    PersistentCalls::Register<UpgradePanel, &UpgradePanel::Close>("UpgradePanel", "Close");
}
