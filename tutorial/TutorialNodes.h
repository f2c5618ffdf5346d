#pragma once
// The nodes of a tutorial flow and the rules that condition nodes ask. A flow is an ordered list of
// event nodes (the event awaited, with the payload it must match), condition nodes (a rule on the
// game state, asked when that event comes) and step nodes (the step to show: a template whose
// step parts do the work). The conditions read the meta, config and game contexts of the contexts
// root. Main thread only.
#include <limits>
#include <memory>
#include <string>

#include "battle/stats/types/StatType.h"
#include "tutorial/events/TutorialEvents.h"

class TutorialNode {
public:
    virtual ~TutorialNode() = default;
    // The flow editor's hooks; nothing happens at run time.
    virtual void Created() {}
    virtual void Removed() {}
};

class TutorialEventNode : public TutorialNode {
public:
    std::string id;
    std::shared_ptr<TutorialEventData> data;

    // The event id is this node's and the node's data is equal to the payload.
    bool Matches(const std::string& eventId, const TutorialEventData& payload) const {
        return eventId == id && data && data->DataEqual(payload);
    }
};

class TutorialConditionData {
public:
    virtual ~TutorialConditionData() = default;
    virtual bool IsConditionMet() const = 0;
    // True for the kinds whose rule is always false: a group holding one never advances on an event.
    virtual bool IsAlwaysFalse() const { return false; }
};

class TutorialConditionNode : public TutorialNode {
public:
    std::string id;
    std::shared_ptr<TutorialConditionData> data;
};

class TutorialStepNode : public TutorialNode {
public:
    std::string id;
    // The step's template, a resource path ("Prefabs/Tutorial/AttackStep").
    std::string prefab;
    bool isCheckpoint = false;

    void Created() override {}
    void Removed() override {}
};

// The wallet's CanAfford(currencyId, amount).
class CanAffordCurrencyTutorialConditionData : public TutorialConditionData {
public:
    std::string currencyId;
    int amount = 0;
    bool IsConditionMet() const override;
};

// The wallet can afford the stat's next upgrade in gold, priced as the upgrade panel prices it.
class CanAffordStatTutorialConditionData : public TutorialConditionData {
public:
    StatType statType = StatType::Hit;
    bool IsConditionMet() const override;
    // The price of the stat's next upgrade; infinite for a value outside the enumeration.
    static double NextUpgradeCost(StatType statType);
};

// The hero's health is at most `lessThan` of the maximum health.
class HeroHealthPercentageTutorialConditionData : public TutorialConditionData {
public:
    float lessThan = 0.0f;
    bool IsConditionMet() const override;
};

// The kinds below are named for the flow editor; their rule is always false.
class AlwaysFalseTutorialConditionData : public TutorialConditionData {
public:
    bool IsConditionMet() const override { return false; }
    bool IsAlwaysFalse() const override { return true; }
};
class HealthTutorialConditionData : public AlwaysFalseTutorialConditionData {
public:
    int amount = 0;
};
class AutoAttackTutorialConditionData : public AlwaysFalseTutorialConditionData {};
class MaxHealthTutorialConditionData : public AlwaysFalseTutorialConditionData {};
class NewSkillTutorialConditionData : public AlwaysFalseTutorialConditionData {};
class SkillsTutorialConditionData : public AlwaysFalseTutorialConditionData {};
class StrengthTutorialConditionData : public AlwaysFalseTutorialConditionData {};

template <class T>
class TutorialCondition {
public:
    TutorialCondition(const char* conditionId) : id(conditionId) {}  // NOLINT: ids convert into conditions
    std::string id;
};

// The condition ids and their classes, for the flows' authors.
class TutorialConditions {
public:
    static inline const TutorialCondition<NewSkillTutorialConditionData> NewSkill{"NewSkill"};
    static inline const TutorialCondition<HealthTutorialConditionData> Health{"Health"};
    static inline const TutorialCondition<AutoAttackTutorialConditionData> AutoAttack{"AutoAttack"};
    static inline const TutorialCondition<MaxHealthTutorialConditionData> MaxHealth{"MaxHealth"};
    static inline const TutorialCondition<StrengthTutorialConditionData> Strength{"Strength"};
    static inline const TutorialCondition<SkillsTutorialConditionData> Skills{"Skills"};
    static inline const TutorialCondition<CanAffordCurrencyTutorialConditionData> CanAffordCurrency{
        "CanAffordCurrency"};
    static inline const TutorialCondition<CanAffordStatTutorialConditionData> CanAffordStat{"CanAffordStat"};
    static inline const TutorialCondition<HeroHealthPercentageTutorialConditionData> HealthPercentage{
        "HealthPercentage"};
};

// Arguments of a flow's and the service's StepChanged: either step may be none.
struct StepChangedEventArgs {
    TutorialStepNode* previousStep = nullptr;
    TutorialStepNode* newStep = nullptr;
};

struct FlowEventArgs {
    std::string flowId;
};
