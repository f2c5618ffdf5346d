#include "services/crm/CrmService.h"

#include <utility>

#include "core/logging/Dbg.h"
#include "core/logging/LogColors.h"
#include "core/utils/ConnectivityUtils.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "services/backend/AuthHeaders.h"
#include "services/backend/BackendErrors.h"
#include "services/crm/CrmErrors.h"

namespace {

// Converts between the ordered and the plain JSON types without losing anything.
template <class To, class From>
To Convert(const From& value) {
    return To::parse(value.dump());
}

}  // namespace

CrmService::CrmService(ICorePersistenceService& persistence, IUserService& user,
                       IAnalyticsService& analytics)
    : CrmService(persistence, user, analytics, CrmSettings::Load()) {}

CrmService::CrmService(ICorePersistenceService& persistence, IUserService& user,
                       IAnalyticsService& analytics, CrmSettings settings)
    : corePersistence(persistence),
      userService(user),
      analyticsService(analytics),
      settings_(std::move(settings)) {}

void CrmService::OnInit() {
    crmTests.clear();
    const std::string text = corePersistence.GetJson(CRM_PERSISTENCY).value_or("{}");
    const auto stored = nlohmann::ordered_json::parse(text, nullptr, false);
    try {
        if (!stored.is_object()) throw std::runtime_error("not a JSON object");
        for (const auto& [key, value] : stored.items())
            crmTests[key] = Convert<nlohmann::ordered_json>(value).get<CrmTest>();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("CrmService: stored tests unreadable, starting without them: ") + e.what());
        crmTests.clear();
    }
    if (!crmTests.empty()) RegisterPayload();
    userDataPayload = nlohmann::ordered_json{{"is_new_install", userService.IsNewInstall()},
                                             {"app_version", engine::Application::version()}};
    Status = ServiceStatus::INITIALIZED;
}

void CrmService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

void CrmService::SyncUsersCrmTests(SyncSuccessCallback onSuccess, SyncFailureCallBack onFailure,
                                   nlohmann::ordered_json userData, std::string userId) {
    if (!onSuccess || !onFailure) throw std::invalid_argument("SyncUsersCrmTests needs both callbacks");
    if (ConnectivityUtils::internetReachability() == NetworkReachability::NotReachable) {
        const NetworkUnreachableException failure("Network is not reachable");
        engine::Log::Error(failure.what());
        onFailure(failure);
        SendFail("network_is_not_reachable");
        return;
    }
    auto backendFailure = [this, onFailure](const backend::BackendException& e) {
        if (e.Code == std::optional<std::string>("50003"))
            Dbg::Log<CrmService>("CrmTest Check Timeout", LogColors::FAILURE);
        SendFail("Msg: " + e.Msg.value_or("") + ", Detail: " + e.Detail.value_or(""));
        onFailure(e);
    };
    try {
        ListUsersCrmTests(
            std::move(userData), std::move(userId),
            [this, onSuccess, onFailure, backendFailure](const ListUsersCrmTestsRes& result) {
                try {
                    ProcessResult(result);
                    onSuccess(result);
                } catch (const backend::BackendException& e) {
                    backendFailure(e);
                } catch (const std::exception& e) {
                    SendFail(e.what());
                    onFailure(e);
                }
            },
            backendFailure);
    } catch (const backend::BackendException& e) {
        backendFailure(e);
    } catch (const std::exception& e) {
        SendFail(e.what());
        onFailure(e);
    }
}

void CrmService::ListUsersCrmTests(nlohmann::ordered_json userData, std::string userId,
                                   backend::HttpClient::Success<ListUsersCrmTestsRes> onSuccess,
                                   backend::HttpClient::Failure onFailure) {
    const backend::AuthHeaders headers = backend::OrvelBackendAuthService::GetAuthHeaders(settings_.signingKey);
    if (!userData.is_object()) userData = nlohmann::ordered_json::object();
    for (const auto& [key, value] : userDataPayload.items())
        if (!userData.contains(key)) userData[key] = value;
    const nlohmann::ordered_json body{{"app_id", engine::Application::identifier()},
                                      {"user_id", userId.empty() ? userService.GetUserId() : userId},
                                      {"user_data", userData}};
    httpClient.Post<ListUsersCrmTestsRes>(
        settings_.baseUrl + LIST_USERS_CRM_TESTS_ENDPOINT, Convert<nlohmann::ordered_json>(body),
        std::optional<backend::AuthHeaders>(headers), backend::Defaults::DefaultTimeoutInSec,
        [onSuccess = std::move(onSuccess)](const ListUsersCrmTestsRes& response) {
            engine::Log::Info("Success: " + response.msg);
            onSuccess(response);
        },
        std::move(onFailure));
}

void CrmService::ProcessResult(const ListUsersCrmTestsRes& result) {
    Dbg::Log<CrmService>("Ab Test Success");
    for (const CrmTest& test : result.crmTestList) {
        if (!test.isRegisteredNow) continue;
        switch (test.memberStatus) {
            case CrmTestMemberStatus::NotJoined:
                Dbg::Log<CrmService>("Hold out CrmTests Key:" + test.key, LogColors::AB_TEST_SYNC);
                analyticsService.TrackCustomEvent(
                    CRM_ENTER_EVENT, AnalyticsEventData{{"status", std::string("hold_out")}, {"test_key", test.key}});
                break;
            case CrmTestMemberStatus::Joined:
                if (HasCrmTest(test.key)) {
                    Dbg::Log<CrmService>(
                        "CrmTest is already registered Key:" + test.key + " Variant Key: " + test.variant.key,
                        LogColors::AB_TEST_SYNC);
                    break;
                }
                Dbg::Log<CrmService>("Registered CrmTest Key:" + test.key + "  Variant Key: " + test.variant.key,
                                     LogColors::AB_TEST_SYNC);
                crmTests[test.key] = test;
                {
                    AnalyticsEventData data{{"status", std::string("in_test")}, {"test_key", test.key}};
                    if (!test.variant.key.empty()) data["variant_key"] = test.variant.key;
                    analyticsService.TrackCustomEvent(CRM_ENTER_EVENT, &data);
                }
                RegisterPayload();
                break;
            case CrmTestMemberStatus::ConditionNotSatisfied:
            default:
                break;
        }
    }
    Store();
}

void CrmService::ForceCrmTest(const std::string& abTestKey, const std::string& crmTestVariantKey) {
    auto it = crmTests.find(abTestKey);
    if (it == crmTests.end()) {
        CrmTest test;
        test.key = abTestKey;
        test.variant.key = crmTestVariantKey;
        crmTests[abTestKey] = std::move(test);
    } else {
        it->second.variant.key = crmTestVariantKey;
    }
}

bool CrmService::IsInThisVariant(const std::string& abTestKey, const std::string& variantKey) {
    auto it = crmTests.find(abTestKey);
    return it != crmTests.end() && it->second.variant.key == variantKey;
}

std::string CrmService::GetCrmTestPayload() const {
    nlohmann::ordered_json payload = nlohmann::ordered_json::object();
    int number = 1;
    for (const auto& [key, test] : crmTests) {
        payload["test_" + std::to_string(number)] = key;
        payload["variant_" + std::to_string(number)] = test.variant.key;
        ++number;
    }
    return payload.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void CrmService::RegisterPayload() {
    if (payloadRegistered_) return;
    payloadRegistered_ = true;
    analyticsService.AddToPayload(CRM_PAYLOAD_EVENT, [this]() -> AnalyticsValue { return GetCrmTestPayload(); });
}

void CrmService::Store() {
    nlohmann::ordered_json stored = nlohmann::ordered_json::object();
    for (const auto& [key, test] : crmTests)
        stored[key] = Convert<nlohmann::ordered_json>(nlohmann::ordered_json(test));
    corePersistence.SetJson(CRM_PERSISTENCY,
                            stored.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void CrmService::SendFail(const std::string& status) {
    analyticsService.TrackCustomEvent(CRM_FAIL_EVENT, AnalyticsEventData{{"status", status}});
}
