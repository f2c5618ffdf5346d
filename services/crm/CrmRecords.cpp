#include "services/crm/CrmRecords.h"

namespace {

template <class T>
void Read(const nlohmann::ordered_json& j, const char* name, T& into) {
    auto it = j.find(name);
    if (it != j.end() && !it->is_null()) it->get_to(into);
}

template <class E>
void ReadEnum(const nlohmann::ordered_json& j, const char* name, E& into) {
    int value = static_cast<int>(into);
    Read(j, name, value);
    into = static_cast<E>(value);
}

}  // namespace

void to_json(nlohmann::ordered_json& j, const Variant& v) {
    j = nlohmann::ordered_json{
        {"id", v.id}, {"name", v.name}, {"key", v.key}, {"percentage", v.percentage}, {"data", v.data}};
}

void from_json(const nlohmann::ordered_json& j, Variant& v) {
    if (!j.is_object()) throw nlohmann::ordered_json::type_error::create(302, "a variant must be an object", &j);
    Read(j, "id", v.id);
    Read(j, "name", v.name);
    Read(j, "key", v.key);
    Read(j, "percentage", v.percentage);
    Read(j, "data", v.data);
}

void to_json(nlohmann::ordered_json& j, const CrmTest& t) {
    j = nlohmann::ordered_json{{"id", t.id},
                               {"key", t.key},
                               {"type", t.type},
                               {"appId", t.appId},
                               {"appName", t.appName},
                               {"name", t.name},
                               {"testPercent", t.testPercent},
                               {"status", static_cast<int>(t.status)},
                               {"conditionExpr", t.conditionExpr},
                               {"conditionFields", t.conditionFields},
                               {"conditionFieldsHash", t.conditionFieldsHash},
                               {"variants", t.variants},
                               {"variant", t.variant},
                               {"data", t.data},
                               {"createTime", t.createTime},
                               {"lastUpdateTime", t.lastUpdateTime},
                               {"lastStartTime", t.lastStartTime},
                               {"lastPausedTime", t.lastPausedTime},
                               {"lastEndTime", t.lastEndTime},
                               {"lastReleaseTime", t.lastReleaseTime},
                               {"registerTime", t.registerTime},
                               {"isRegisteredNow", t.isRegisteredNow},
                               {"memberStatus", static_cast<int>(t.memberStatus)}};
}

void from_json(const nlohmann::ordered_json& j, CrmTest& t) {
    if (!j.is_object()) throw nlohmann::ordered_json::type_error::create(302, "a test must be an object", &j);
    Read(j, "id", t.id);
    Read(j, "key", t.key);
    Read(j, "type", t.type);
    Read(j, "appId", t.appId);
    Read(j, "appName", t.appName);
    Read(j, "name", t.name);
    Read(j, "testPercent", t.testPercent);
    ReadEnum(j, "status", t.status);
    Read(j, "conditionExpr", t.conditionExpr);
    Read(j, "conditionFields", t.conditionFields);
    Read(j, "conditionFieldsHash", t.conditionFieldsHash);
    Read(j, "variants", t.variants);
    Read(j, "variant", t.variant);
    Read(j, "data", t.data);
    Read(j, "createTime", t.createTime);
    Read(j, "lastUpdateTime", t.lastUpdateTime);
    Read(j, "lastStartTime", t.lastStartTime);
    Read(j, "lastPausedTime", t.lastPausedTime);
    Read(j, "lastEndTime", t.lastEndTime);
    Read(j, "lastReleaseTime", t.lastReleaseTime);
    Read(j, "registerTime", t.registerTime);
    Read(j, "isRegisteredNow", t.isRegisteredNow);
    ReadEnum(j, "memberStatus", t.memberStatus);
}

void from_json(const nlohmann::ordered_json& j, ListUsersCrmTestsRes& r) {
    from_json(j, static_cast<backend::BaseResponse&>(r));
    Read(j, "crmTestList", r.crmTestList);
    Read(j, "cursor", r.cursor);
}
