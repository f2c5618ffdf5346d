/*
 * Converts a context widget record to and from JSON, with reading and writing sharing one member
 * list so that their keys cannot drift apart.
 */
#include "screens/contextui/types/ContextUIData.h"

#include "platform/json/Json.h"

namespace {

constexpr auto CONTEXT_UI_DATA_MEMBERS = [](auto& r, auto&& visit) {
    visit("pathToPrefab", r.pathToPrefab);
    visit("uid", r.uid);
};

}  // namespace

void ReadJson(const json::Value& object, ContextUIData& record) {
    json::ReadMembers(object, record, CONTEXT_UI_DATA_MEMBERS);
}
void WriteJson(json::Value& object, const ContextUIData& record) {
    json::WriteMembers(object, record, CONTEXT_UI_DATA_MEMBERS);
}
