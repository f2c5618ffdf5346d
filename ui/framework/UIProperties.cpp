/*
 * Builds one field table for each base properties class as a function-local static, created on
 * first use after the base table it points to, and finds names by walking the tables from derived
 * to base.
 */
#include "ui/framework/UIProperties.h"

const UIPropertyField* UIPropertyTable::Find(std::string_view name) const {
    // A class's own fields are searched first: "background" asked of a class derived from
    // UIPopupProperties is found one table up.
    for (const UIPropertyTable* t = this; t; t = t->base_)
        for (const auto& f : t->declared_)
            if (f.name == name) return &f;
    return nullptr;
}

const UIPropertyTable& IUIProperties::Fields() {
    static const UIPropertyTable table(nullptr, {});
    return table;
}

const UIPropertyTable& UIPanelProperties::Fields() {
    static const UIPropertyTable table(&IUIProperties::Fields(),
                                       {UIPropertyField::Of("priority", &UIPanelProperties::priority)});
    return table;
}

const UIPropertyTable& UIPopupProperties::Fields() {
    static const UIPropertyTable table(
        &IUIProperties::Fields(),
        {UIPropertyField::Of("priority", &UIPopupProperties::priority),
         UIPropertyField::Of("panelData", &UIPopupProperties::panelData),
         UIPropertyField::Of("background", &UIPopupProperties::background),
         UIPropertyField::Of("closeOnBackgroundClicked", &UIPopupProperties::closeOnBackgroundClicked)});
    return table;
}
