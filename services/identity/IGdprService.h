#pragma once
// The player's consent to data processing, and the consent window that asks for it.
#include <functional>

#include "core/services/IService.h"
#include "platform/engine/Event.h"

class GdprSettings;

class IGdprService : public virtual IService {
public:
    using ConsentHandler = engine::Event<bool>::Listener;
    using DeleteAction = std::function<void()>;

    virtual bool GetConsent() = 0;
    virtual void SetConsent(bool val) = 0;
    virtual GdprSettings* GetSettings() = 0;
    virtual DeleteAction GetDeleteAction() = 0;
    virtual void ShowPrivacy() = 0;
    virtual void AddOnConsent(ConsentHandler handler) = 0;
    virtual void RemoveOnConsent(const ConsentHandler& handler) = 0;
};
