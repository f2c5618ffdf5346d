#pragma once
// The remote A/B tests this user takes part in, and the variant of each.
#include <nlohmann/json.hpp>

#include <exception>
#include <functional>
#include <string>

#include "core/services/IService.h"
#include "services/crm/CrmRecords.h"

using SyncSuccessCallback = std::function<void(const ListUsersCrmTestsRes&)>;
using SyncFailureCallBack = std::function<void(const std::exception&)>;
using CrmTestMap = nlohmann::ordered_map<std::string, CrmTest>;

class ICrmService : public virtual IService {
public:
    // Both callbacks must be given. `userData` is a JSON object (or null for none); an empty
    // `userId` means the user service's id.
    virtual void SyncUsersCrmTests(SyncSuccessCallback onSuccess, SyncFailureCallBack onFailure,
                                   nlohmann::ordered_json userData, std::string userId) = 0;
    virtual bool HasCrmTest() = 0;
    virtual bool HasCrmTest(const std::string& abTestKey) = 0;
    virtual void ForceCrmTest(const std::string& abTestKey, const std::string& crmTestVariantKey) = 0;
    virtual bool IsInThisVariant(const std::string& abTestKey, const std::string& variantKey) = 0;
    virtual const CrmTestMap& GetTests() = 0;
};
