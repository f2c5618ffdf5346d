#pragma once
// The records of the A/B-test service: a test, its variants and the list answer.
#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

#include "services/backend/HttpClient.h"

enum class CrmTestStatus {
    Created = 0,
    Started = 1,
    Paused = 2,
    Ended = 3,
    Deleted = 4
};
enum class CrmTestMemberStatus {
    ConditionNotSatisfied = 0,
    NotJoined = 1,
    Joined = 2
};

struct Variant {
    std::string id;
    std::string name;
    std::string key;
    int percentage = 0;
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
};

struct CrmTest {
    std::string id;
    std::string key;
    std::string type;
    std::string appId;
    std::string appName;
    std::string name;
    int testPercent = 0;
    CrmTestStatus status = CrmTestStatus::Created;
    std::string conditionExpr;
    std::map<std::string, std::string> conditionFields;
    std::string conditionFieldsHash;
    std::map<std::string, Variant> variants;
    // The variant assigned to this user; an absent one reads as a variant with the empty key.
    Variant variant;
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    std::string createTime;
    std::string lastUpdateTime;
    std::string lastStartTime;
    std::string lastPausedTime;
    std::string lastEndTime;
    std::string lastReleaseTime;
    std::string registerTime;
    bool isRegisteredNow = false;
    CrmTestMemberStatus memberStatus = CrmTestMemberStatus::ConditionNotSatisfied;
};

struct ListUsersCrmTestsRes : backend::BaseResponse {
    std::vector<CrmTest> crmTestList;
    std::string cursor;

    bool IsLastPage() const { return cursor.empty(); }
};

// Reading is lenient: absent or null members keep their defaults; a member of the wrong type throws.
void to_json(nlohmann::ordered_json& j, const Variant& v);
void from_json(const nlohmann::ordered_json& j, Variant& v);
void to_json(nlohmann::ordered_json& j, const CrmTest& t);
void from_json(const nlohmann::ordered_json& j, CrmTest& t);
void from_json(const nlohmann::ordered_json& j, ListUsersCrmTestsRes& r);
