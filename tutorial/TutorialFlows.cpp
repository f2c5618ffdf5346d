/*
 * Turns JSON resources into flow objects and checks them for dead ends. Load reads the table and
 * hands each entry's text to ParseFlow, which builds the nodes one by one through ReadNode. The
 * small field readers throw on a wrong type, and the place that catches decides how much is lost:
 * a node, a table entry, a flow or the whole table. Problems then inspects the compiled groups of
 * a flow, and Check runs it over the table.
 */
#include "tutorial/TutorialFlows.h"

#include <nlohmann/json.hpp>

#include "core/logging/Dbg.h"
#include "platform/engine/Resources.h"

namespace {

using Json = nlohmann::ordered_json;

// A missing key reads as an empty text; a present value of another type, null included, throws.
std::string Str(const Json& o, const char* key) {
    if (!o.contains(key)) return {};
    if (!o.at(key).is_string()) throw std::runtime_error(std::string("\"") + key + "\" is not a text");
    return o.at(key).get<std::string>();
}

// A fraction passes the number check and is cut when T is an integer: 2.7 read as int becomes 2.
template <class T>
T Num(const Json& o, const char* key, T fallback) {
    if (!o.contains(key)) return fallback;
    if (!o.at(key).is_number()) throw std::runtime_error(std::string("\"") + key + "\" is not a number");
    return o.at(key).get<T>();
}

bool Flag(const Json& o, const char* key, bool fallback) {
    if (!o.contains(key)) return fallback;
    if (!o.at(key).is_boolean()) throw std::runtime_error(std::string("\"") + key + "\" is not true or false");
    return o.at(key).get<bool>();
}

const Json& Data(const Json& node) {
    // Static because a reference to it is returned; a local object would be gone by the time the
    // caller reads it.
    static const Json empty = Json::object();
    if (!node.contains("data")) return empty;
    if (!node.at("data").is_object()) throw std::runtime_error("\"data\" is not an object");
    return node.at("data");
}

std::shared_ptr<TutorialNode> ReadEvent(const Json& node) {
    auto event = std::make_shared<TutorialEventNode>();
    event->id = Str(node, "event");
    const Json& data = Data(node);
    // The event id alone picks the payload class; the fields in "data" have no say in it. For the
    // "empty" kind they are ignored, though "data" must still be an object if present.
    const std::string kind = TutorialEvents::PayloadKind(event->id);
    if (kind == "empty") {
        event->data = std::make_shared<EmptyTutorialEventData>();
    } else if (kind == "popup") {
        event->data = std::make_shared<PopupOpenedTutorialEventData>(Str(data, "popupId"));
    } else if (kind == "next") {
        event->data = std::make_shared<NextButtonClickedTutorialEventData>(Str(data, "id"));
    } else {
        throw std::runtime_error("unknown tutorial event \"" + event->id + "\"");
    }
    return event;
}

// Compares the id with the known conditions in turn and fills the matching class. Missing fields
// fall back to an empty text or 0, so a condition written without "data" still loads.
std::shared_ptr<TutorialConditionData> ReadConditionData(const std::string& id, const Json& data) {
    if (id == TutorialConditions::CanAffordCurrency.id) {
        auto c = std::make_shared<CanAffordCurrencyTutorialConditionData>();
        c->currencyId = Str(data, "currencyId");
        c->amount = Num<int>(data, "amount", 0);
        return c;
    }
    if (id == TutorialConditions::CanAffordStat.id) {
        auto c = std::make_shared<CanAffordStatTutorialConditionData>();
        // The number is not checked against the enum; one without a case in NextUpgradeCost is
        // priced as infinity there.
        c->statType = static_cast<StatType>(Num<int>(data, "statType", 0));
        return c;
    }
    if (id == TutorialConditions::HealthPercentage.id) {
        auto c = std::make_shared<HeroHealthPercentageTutorialConditionData>();
        c->lessThan = Num<float>(data, "lessThan", 0.0f);
        return c;
    }
    if (id == TutorialConditions::Health.id) {
        auto c = std::make_shared<HealthTutorialConditionData>();
        c->amount = Num<int>(data, "amount", 0);
        return c;
    }
    if (id == TutorialConditions::AutoAttack.id) return std::make_shared<AutoAttackTutorialConditionData>();
    if (id == TutorialConditions::MaxHealth.id) return std::make_shared<MaxHealthTutorialConditionData>();
    if (id == TutorialConditions::NewSkill.id) return std::make_shared<NewSkillTutorialConditionData>();
    if (id == TutorialConditions::Skills.id) return std::make_shared<SkillsTutorialConditionData>();
    if (id == TutorialConditions::Strength.id) return std::make_shared<StrengthTutorialConditionData>();
    throw std::runtime_error("unknown tutorial condition \"" + id + "\"");
}

// The first key found decides, in the order event, condition, step: a node with both "event" and
// "step" is read as an event.
std::shared_ptr<TutorialNode> ReadNode(const Json& node) {
    // An authored null is a valid empty entry and raises no error, unlike a node that fails to
    // read.
    if (node.is_null()) return nullptr;
    if (!node.is_object()) throw std::runtime_error("a node is not an object");
    if (node.contains("event")) return ReadEvent(node);
    if (node.contains("condition")) {
        auto condition = std::make_shared<TutorialConditionNode>();
        condition->id = Str(node, "condition");
        condition->data = ReadConditionData(condition->id, Data(node));
        return condition;
    }
    if (node.contains("step")) {
        auto step = std::make_shared<TutorialStepNode>();
        step->id = Str(node, "step");
        step->prefab = Str(node, "prefab");
        step->isCheckpoint = Flag(node, "isCheckpoint", false);
        return step;
    }
    throw std::runtime_error("a node is neither an event, a condition nor a step");
}

}  // namespace

// Works in three stages: the JSON syntax, the flow's own fields, then the nodes. A failure in the
// first two rejects the flow; in the last it costs the one node.
std::shared_ptr<TutorialFlow> TutorialFlows::ParseFlow(const std::string& name, std::string_view text) {
    Json json;
    try {
        json = Json::parse(text);
        if (!json.is_object()) throw std::runtime_error("not an object");
    } catch (const std::exception& error) {
        Dbg::LogError<TutorialFlows>("Tutorial flow \"" + name + "\" does not read: " + error.what());
        return nullptr;
    }
    auto flow = std::make_shared<TutorialFlow>();
    try {
        flow->flowId = Str(json, "flowId");
        flow->oneTime = Flag(json, "oneTime", true);
        if (json.contains("requiredFlows")) {
            if (!json.at("requiredFlows").is_array()) throw std::runtime_error("\"requiredFlows\" is not a list");
            for (const Json& id : json.at("requiredFlows")) {
                if (!id.is_string()) throw std::runtime_error("\"requiredFlows\" holds something other than texts");
                flow->requiredFlows.push_back(id.get<std::string>());
            }
        }
        // Checked with the flow's own fields, so a "nodes" of the wrong type rejects the whole
        // flow and the loop below can rely on a list.
        if (json.contains("nodes") && !json.at("nodes").is_array()) throw std::runtime_error("\"nodes\" is not a list");
    } catch (const std::exception& error) {
        Dbg::LogError<TutorialFlows>("Tutorial flow \"" + name + "\" does not read: " + error.what());
        return nullptr;
    }
    // Str gives an empty text for a missing "flowId", so this catches both the absent and the
    // empty id.
    if (flow->flowId.empty()) {
        Dbg::LogError<TutorialFlows>("Tutorial flow \"" + name + "\" has no flowId");
        return nullptr;
    }
    if (json.contains("nodes")) {
        int position = 0;
        for (const Json& node : json.at("nodes")) {
            // The try sits inside the loop so that one bad node does not stop the reading of those
            // after it.
            try {
                flow->nodes.push_back(ReadNode(node));
            } catch (const std::exception& error) {
                Dbg::LogError<TutorialFlows>("Tutorial flow \"" + flow->flowId + "\", node " +
                                             std::to_string(position) + ": " + error.what());
                // The empty entry keeps later nodes at their authored positions: if node 1 of
                // three fails, the last is still at index 2, matching the number in the messages.
                flow->nodes.push_back(nullptr);
            }
            ++position;
        }
    }
    return flow;
}

std::shared_ptr<TutorialFlows> TutorialFlows::Load(std::string_view path) {
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        Dbg::LogError<TutorialFlows>("No tutorial flows at \"" + std::string(path) + "\"");
        return nullptr;
    }
    Json json;
    try {
        json = Json::parse(*text);
        if (!json.is_object() || !json.contains("flows") || !json.at("flows").is_array())
            throw std::runtime_error("expected an object with a list \"flows\"");
    } catch (const std::exception& error) {
        Dbg::LogError<TutorialFlows>("The tutorial flows at \"" + std::string(path) +
                                     "\" do not read: " + error.what());
        return nullptr;
    }
    auto table = std::make_shared<TutorialFlows>();
    for (const Json& entry : json.at("flows")) {
        std::string flowPath;
        bool enabled = true;
        // Covers the entry's own fields only; a bad entry is skipped and the loop goes on with the
        // next.
        try {
            if (!entry.is_object()) throw std::runtime_error("an entry is not an object");
            flowPath = Str(entry, "flow");
            enabled = Flag(entry, "enabled", true);
        } catch (const std::exception& error) {
            Dbg::LogError<TutorialFlows>("The tutorial flows at \"" + std::string(path) + "\": " + error.what());
            continue;
        }
        const std::optional<std::string> flowText = engine::Resources::LoadText(flowPath);
        if (!flowText) {
            Dbg::LogError<TutorialFlows>("No tutorial flow at \"" + flowPath + "\"");
            continue;
        }
        // `enabled` is stored and does not filter: a disabled entry is loaded as well. ParseFlow
        // has already logged the reason when it returns none.
        if (auto flow = ParseFlow(flowPath, *flowText)) table->flows.push_back({enabled, std::move(flow)});
    }
    return table;
}

std::vector<std::string> TutorialFlows::Problems(const TutorialFlow& source) {
    // Compiles a scratch flow, so the groups and the position of `source` stay untouched even
    // while it runs. The nodes themselves are shared, not copied. Being new, the scratch flow has
    // no groups and needs no Reset.
    TutorialFlow flow;
    flow.nodes = source.nodes;
    flow.Initialize();
    std::vector<std::string> problems;
    const auto& steps = flow.Steps();
    // Initialize opens one group and adds one per step, so a size of 1 means no step at all. The
    // last group is asked for events only when there is a step to end after.
    if (steps.size() == 1)
        problems.push_back("Tutorial flow \"" + source.flowId + "\" has no step: it never starts");
    else if (steps.back().eventNodes.empty())
        problems.push_back("Tutorial flow \"" + source.flowId +
                           "\" awaits no event after its last step: it never ends and holds the tutorial");
    // The last group is included: a condition there that never holds keeps the flow from ending.
    for (std::size_t k = 0; k < steps.size(); ++k) {
        for (int p : steps[k].conditionNodes) {
            const auto* node = static_cast<const TutorialConditionNode*>(flow.nodes[static_cast<std::size_t>(p)].get());
            // Missing data counts as never holding, in line with SendEvent, which refuses such a
            // condition.
            if (node->data && !node->data->IsAlwaysFalse()) continue;
            problems.push_back("Tutorial flow \"" + source.flowId + "\", group " + std::to_string(k) +
                               ": the condition \"" + node->id + "\" never holds, so the group never advances");
        }
    }
    return problems;
}

std::vector<std::string> TutorialFlows::Check() const {
    std::vector<std::string> all;
    for (const FlowData& entry : flows) {
        if (!entry.flow) continue;
        for (std::string& problem : Problems(*entry.flow)) {
            // Logged before the move, which may leave the string without its text.
            Dbg::LogWarning<TutorialFlows>(problem);
            all.push_back(std::move(problem));
        }
    }
    return all;
}
