#pragma once
// The client of the A/B-test service: asks which tests this user takes part in, keeps the joined
// ones in the core persistence, reports joins and failures, and adds the assignments to every
// analytics event as "crm_payload". Main thread only.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "core/persistence/ICorePersistenceService.h"
#include "core/services/AbstractService.h"
#include "services/analytics/IAnalyticsService.h"
#include "services/backend/HttpClient.h"
#include "services/crash/IUserService.h"
#include "services/crm/CrmSettings.h"
#include "services/crm/ICrmService.h"

class CrmService : public AbstractService, public ICrmService {
public:
    static constexpr const char* LIST_USERS_CRM_TESTS_ENDPOINT = "/abtests/user";
    static constexpr const char* CRM_ENTER_EVENT = "crm_test_enter";
    static constexpr const char* CRM_FAIL_EVENT = "crm_test_fail";
    static constexpr const char* CRM_PAYLOAD_EVENT = "crm_payload";
    static constexpr const char* CRM_PERSISTENCY = "crm_test_persistency";

    // The settings come from the deployment (CrmSettings::Load()).
    CrmService(ICorePersistenceService& corePersistence, IUserService& userService,
               IAnalyticsService& analyticsService);
    CrmService(ICorePersistenceService& corePersistence, IUserService& userService, IAnalyticsService& analyticsService,
               CrmSettings settings);

    void OnInit() override;
    void OnDestroy() override;

    void SyncUsersCrmTests(SyncSuccessCallback onSuccess, SyncFailureCallBack onFailure,
                           nlohmann::ordered_json userData, std::string userId) override;
    bool HasCrmTest() override { return !crmTests.empty(); }
    bool HasCrmTest(const std::string& abTestKey) override { return crmTests.find(abTestKey) != crmTests.end(); }
    void ForceCrmTest(const std::string& abTestKey, const std::string& crmTestVariantKey) override;
    bool IsInThisVariant(const std::string& abTestKey, const std::string& variantKey) override;
    const CrmTestMap& GetTests() override { return crmTests; }

    // The call itself. Throws SigningKeyException at once when no signing key is set; otherwise
    // exactly one callback runs in a later frame.
    void ListUsersCrmTests(nlohmann::ordered_json userData, std::string userId,
                           backend::HttpClient::Success<ListUsersCrmTestsRes> onSuccess,
                           backend::HttpClient::Failure onFailure);
    // One compact JSON object: "test_<n>" and "variant_<n>" for the n-th stored test.
    std::string GetCrmTestPayload() const;

private:
    void ProcessResult(const ListUsersCrmTestsRes& result);
    void RegisterPayload();
    void Store();
    void SendFail(const std::string& status);

    ICorePersistenceService& corePersistence;
    IUserService& userService;
    IAnalyticsService& analyticsService;
    backend::HttpClient httpClient{std::make_shared<backend::JsonSerializationOption>()};
    CrmSettings settings_;
    CrmTestMap crmTests;
    nlohmann::ordered_json userDataPayload = nlohmann::ordered_json::object();
    bool payloadRegistered_ = false;
};
