#pragma once
// A panel: a frame the panel layer shows in sets (the head-up display's bars and buttons).
// UIPanel<> is the panel over UIPanelProperties.
#include "ui/framework/UIFrame.h"

// Marks the frames the control module registers with its panel layer.
class IUIPanel {
public:
    virtual ~IUIPanel() = default;
};

template <class T = UIPanelProperties>
class UIPanel : public UIFrame<T>, public IUIPanel {
    static_assert(std::is_base_of_v<UIPanelProperties, T>, "a panel's properties derive from UIPanelProperties");

public:
    // Under `parent` keeping the world position, as its last child; the index is not used.
    void SetParent(engine::SceneObject* parent, int /*index*/) override { this->sceneObject().SetParent(parent, true); }
};
