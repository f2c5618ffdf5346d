#pragma once
// A view that is shown by activating its object and returned by deactivating it.
#include "platform/engine/SceneObject.h"

class IObjectView {
public:
    virtual ~IObjectView() = default;
    virtual void Show() = 0;
    virtual void Return() = 0;
};

class ObjectViewController : public engine::Behaviour, public IObjectView {
public:
    void Show() override { sceneObject().SetActive(true); }
    void Return() override { sceneObject().SetActive(false); }
};
