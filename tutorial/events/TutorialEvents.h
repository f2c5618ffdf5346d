#pragma once
// The tutorial's events: game features send them by id with a payload, and the dispatcher hands
// each to the listeners of every event. The table names the events the game sends so far.
#include <string>
#include <vector>

#include "platform/engine/Delegate.h"

// A payload sent with a tutorial event; an awaiting node compares its own with the sent one.
class TutorialEventData {
public:
    virtual ~TutorialEventData() = default;
    virtual bool DataEqual(const TutorialEventData& other) const = 0;
};

class EmptyTutorialEventData : public TutorialEventData {
public:
    bool DataEqual(const TutorialEventData& other) const override;
};

class NextButtonClickedTutorialEventData : public TutorialEventData {
public:
    NextButtonClickedTutorialEventData() = default;
    explicit NextButtonClickedTutorialEventData(std::string eventId) : id(std::move(eventId)) {}
    // Equal when the other is of this kind and this id is empty or the same.
    bool DataEqual(const TutorialEventData& other) const override;

    std::string id;
};

class TutorialEventDispatcher {
public:
    // Called with the event id and its payload.
    using EventDispatchAction = engine::Delegate<void(const std::string&, const TutorialEventData&)>;

    // Hands the event to every listener of all events, in the order they were added (a snapshot:
    // listeners added or removed meanwhile count from the next event).
    static void DispatchEvent(const std::string& type, const TutorialEventData& payload);
    // An empty callback is ignored; the same callback added twice is called twice.
    static void AddAnyEventListener(EventDispatchAction callback);
    // Removes the first equal callback, if any.
    static void RemoveAnyEventListener(const EventDispatchAction& callback);

private:
    static std::vector<EventDispatchAction>& AnyListeners();
};

template <class T>
class TutorialEvent {
public:
    TutorialEvent(const char* eventId) : id(eventId) {}  // NOLINT: ids convert into events
    void SendEvent(const T& data) const { TutorialEventDispatcher::DispatchEvent(id, data); }

    std::string id;
};

class TutorialEvents {
public:
    static inline const TutorialEvent<NextButtonClickedTutorialEventData> NextButtonClicked{"NextButtonClicked"};
    static inline const TutorialEvent<EmptyTutorialEventData> FirstHit{"FirstHit"};
    static inline const TutorialEvent<EmptyTutorialEventData> HeroGetDamage{"HeroGetDamage"};
    static inline const TutorialEvent<EmptyTutorialEventData> FiveEnemyGroup{"FiveEnemyGroup"};
    static inline const TutorialEvent<EmptyTutorialEventData> BossStrengthShowed{"BossStrengthShowed"};
    static inline const TutorialEvent<EmptyTutorialEventData> BossMaxHealthShowed{"BossMaxHealthShowed"};
    static inline const TutorialEvent<EmptyTutorialEventData> LeapUnlocked{"LeapUnlocked"};
    static inline const TutorialEvent<EmptyTutorialEventData> StrengthUpgradeUsed{"StrengthUpgradeUsed"};
    static inline const TutorialEvent<EmptyTutorialEventData> HealthUpgradeUsed{"HealthUpgradeUsed"};
    static inline const TutorialEvent<EmptyTutorialEventData> MaxHealthUpgradeUsed{"MaxHealthUpgradeUsed"};
};
