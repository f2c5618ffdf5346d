#pragma once
// Asks the platform to show its in-app review flow.
#include "core/services/IService.h"

class IRateService : public virtual IService {
public:
    virtual void RequestReview() = 0;
};
