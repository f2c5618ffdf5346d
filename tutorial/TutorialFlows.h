#pragma once
// The table of tutorial flows, read from the resources ("Tutorial/TutorialFlows"), and the flows it
// names, each a resource of its own. The table:
//   {"flows": [{"enabled": true, "flow": "Tutorial/Flows/FirstHit"}, ...]}
// A flow:
//   {"flowId": "first_hit", "oneTime": true, "requiredFlows": ["..."],
//    "nodes": [{"event": "NextButtonClicked", "data": {"id": "tap"}},
//              {"condition": "CanAffordStat", "data": {"statType": 0}},
//              {"step": "attack", "prefab": "Prefabs/Tutorial/AttackStep", "isCheckpoint": false},
//              null]}
// An event node's data is read as the payload class of its event ("popupId" for "PopupOpened",
// "id" for "NextButtonClicked", nothing for the others); a condition node's as the class of its
// condition id. A node that does not read (an unknown event or condition, a field of the wrong
// type) is logged as an error naming the flow and left empty, so the rest of the flow still loads.
// Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tutorial/TutorialFlow.h"

class TutorialFlows {
public:
    static constexpr const char* PATH = "Tutorial/TutorialFlows";

    struct FlowData {
        bool enabled = true;  // authored; nothing reads it
        std::shared_ptr<TutorialFlow> flow;
    };

    std::vector<FlowData> flows;

    // The table at a resource path with its flows, or none after logging an error (a missing or
    // malformed table). An entry whose flow does not load is logged and left out.
    static std::shared_ptr<TutorialFlows> Load(std::string_view path = PATH);
    // One flow from its JSON text; `name` names it in messages. None after logging an error.
    static std::shared_ptr<TutorialFlow> ParseFlow(const std::string& name, std::string_view text);

    // What keeps a flow from running through: a flow without a step node (it never starts), a flow
    // whose last group awaits no event (it never ends and holds the tutorial), and a group holding a
    // condition that never holds. One text per problem, naming the flow; empty when sound.
    static std::vector<std::string> Problems(const TutorialFlow& flow);
    // Problems of every flow in the table, each also logged as a warning.
    std::vector<std::string> Check() const;
};
