/*
 * Turns the tutorial's progress into JSON and back, and passes it through the game's save service.
 * The ReadJson and WriteJson overloads nest: the record holds the progress, which holds the
 * checkpoint. Each key string is part of the saved format and must be the same in both directions,
 * or the value is written but not found again.
 */
#include "tutorial/TutorialPersistency.h"

#include "core/services/AppServices.h"
#include "platform/json/Json.h"
#include "saving/SaveService.h"

void ReadJson(const json::Value& object, TutorialData::Checkpoint& record) {
    json::Read(object, "flowId", record.flowId);
    json::Read(object, "stepId", record.stepId);
}

void WriteJson(json::Value& object, const TutorialData::Checkpoint& record) {
    json::Write(object, "flowId", record.flowId);
    json::Write(object, "stepId", record.stepId);
}

void ReadJson(const json::Value& object, TutorialData& record) {
    json::Read(object, "completedFlows", record.completedFlows);
    json::Read(object, "completedSteps", record.completedSteps);
    json::Read(object, "checkpoint", record.checkpoint);
}

void WriteJson(json::Value& object, const TutorialData& record) {
    json::Write(object, "completedFlows", record.completedFlows);
    json::Write(object, "completedSteps", record.completedSteps);
    json::Write(object, "checkpoint", record.checkpoint);
}

void ReadJson(const json::Value& object, TutorialPersistency::Data& record) {
    json::Read(object, "data", record.data);
    json::Read(object, "appVersion", record.appVersion);
    json::Read(object, "date", record.date);
}

void WriteJson(json::Value& object, const TutorialPersistency::Data& record) {
    json::Write(object, "data", record.data);
    json::Write(object, "appVersion", record.appVersion);
    json::Write(object, "date", record.date);
}

// Takes its own copy of the progress and moves it into the record, so the caller's data stays
// whole. The stamp fields are not filled in here.
void TutorialPersistency::Save(TutorialData data) {
    Data record;
    record.data = std::move(data);
    GameServices::Save()->Save(KEY, record, true);
}

TutorialData TutorialPersistency::Load() {
    const std::shared_ptr<Data> record = GameServices::Save()->Load<Data>(KEY);
    // A null record becomes default progress, so callers need no null check.
    return record ? record->data : TutorialData{};
}
