#pragma once
// A module of the UI root: a behaviour the manager initialises when it wakes and destroys with it,
// found by its exact class through UIManager::GetModule<T>().
#include "platform/engine/Behaviour.h"

class UIModule : public engine::Behaviour {
public:
    virtual void Initialize() = 0;
    // Called by the manager when it is destroyed (not the engine's object destruction).
    virtual void Destroy() = 0;
};
