#pragma once
// The tutorial's saved progress, stored as the record "tutorial":
//   {"data": {"completedFlows": [...], "completedSteps": [...],
//             "checkpoint": {"flowId": "...", "stepId": "..."}}, "appVersion": "...", "date": "..."}
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "saving/SaveData.h"

struct TutorialData {
    struct Checkpoint {
        // Empty until the first checkpoint step is shown.
        std::string flowId;
        std::string stepId;
    };
    // In completion order, without repeats.
    std::vector<std::string> completedFlows;
    std::vector<std::string> completedSteps;
    Checkpoint checkpoint;
};

void ReadJson(const nlohmann::ordered_json& object, TutorialData::Checkpoint& record);
void WriteJson(nlohmann::ordered_json& object, const TutorialData::Checkpoint& record);
void ReadJson(const nlohmann::ordered_json& object, TutorialData& record);
void WriteJson(nlohmann::ordered_json& object, const TutorialData& record);
