#pragma once
// A component on a frame's scene object or its children that follows the frame's cycle. The frame
// finds its widgets when it is initialised and tells them of every step, after its own hook on
// appear and before it on disappear.
#include <memory>

#include "ui/framework/UIProperties.h"

class UIBase;

class IUIWidget {
public:
    virtual ~IUIWidget() = default;

    virtual void OnRegistered(UIBase& frame) = 0;
    virtual void OnPropertiesSet(UIBase& frame, const std::shared_ptr<IUIProperties>& properties) = 0;
    virtual void OnBeforeAppear(UIBase& frame, const std::shared_ptr<IUIProperties>& properties) = 0;
    virtual void OnAfterAppear(UIBase& frame, const std::shared_ptr<IUIProperties>& properties) = 0;
    virtual void OnBeforeDisappear(UIBase& frame, const std::shared_ptr<IUIProperties>& properties) = 0;
    virtual void OnAfterDisappear(UIBase& frame, const std::shared_ptr<IUIProperties>& properties) = 0;
    virtual void OnUnregistered(UIBase& frame) = 0;
};
