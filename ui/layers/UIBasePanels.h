#pragma once
// A set of base panels kept as a settings asset ("PanelBases/Level"): the panel ids and the
// properties each is shown with. The JSON object reads
//   {"panels": [{"id": "level_top_panel", "properties": {"priority": 0}}, ...]}
// where "properties" may be left out (the panel is then shown with none).
#include <memory>
#include <string>
#include <vector>

#include "core/services/OrvelSettingsObject.h"
#include "ui/framework/UIProperties.h"

class UIBasePanels : public OrvelSettingsObject {
public:
    std::vector<OverriddenPanelData> panels;

    std::string VisibleName() const override { return "UIBasePanels"; }

    // The asset at a resource path, or none when it is missing or does not read (logged).
    static std::unique_ptr<UIBasePanels> Load(const char* path);

    // Hands these panels to the control module as its base panels (each shown with its entry's
    // properties), shown at once when `showImmediately`. Without a control module the error is
    // logged and nothing happens.
    void LoadBasePanels(bool showImmediately) const;

protected:
    void ReadFields(const json::Value& object) override;
};
