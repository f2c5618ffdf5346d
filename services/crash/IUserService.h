#pragma once
// The player's identity as crash reporting reads it.
#include <string>

#include "core/services/IService.h"
#include "platform/engine/DateTime.h"

class IUserService : public virtual IService {
public:
    virtual bool IsNewInstall() = 0;
    virtual std::string GetUserId() = 0;
    virtual void SetUserId(std::string id) = 0;
    virtual engine::DateTime GetInstallTime() = 0;
};
