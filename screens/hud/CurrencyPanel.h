#pragma once
// The currency bar of a run: the player's level with its experience bar, the gold and experience
// counters (the lives counter stays hidden) and the shop button.
#include <string>

#include "ecs/gen/MetaApi.gen.h"
#include "gameui/shortcuts/UIViews.h"
#include "platform/ecs/EntityRef.h"
#include "ui/binding/BindingTable.h"
#include "ui/framework/UIPanel.h"

class CurrencyPanel : public UIPanel<CurrencyPanelProperties>,
                      public IBindingSource,
                      public IPlayerLevelListener,
                      public IAnyCurrencyListener {
public:
    static constexpr const char* SHOP_SOURCE = "currency_icon";

    // Paths under the panel of the three counters' objects, set in the template.
    std::string livesPath;
    std::string goldPath;
    std::string xpPath;

    float PlayerLevelProgression() const { return PlayerLevelProgression_; }
    const std::string& PlayerLevelText() const { return PlayerLevelText_; }

    // The shop button.
    void OpenShop();

    void OnPlayerLevel(MetaEntity* entity, int currentLevel) override;
    void OnAnyCurrency(MetaEntity* entity, double amount) override;

    BindingSource GetBindingMembers() const override;

protected:
    void OnPropertiesSet() override;
    void OnBeforeAppear() override;
    void OnAfterDisappear() override;

private:
    void RefreshLevel();
    void SetCounterActive(const std::string& path, bool active);

    MetaContext* metaContext = nullptr;
    ecs::EntityRef<MetaEntity> levelEntity_;
    float PlayerLevelProgression_ = 0.0f;
    std::string PlayerLevelText_;
};
