#pragma once
// The tutorial's events: game features send them by id with a payload on a static bus, and the bus
// hands each to the listeners of that id and then to the listeners of every event, newest first in
// each group. The table names every event the game sends, with its payload class.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Delegate.h"

// A payload sent with a tutorial event; an awaiting node compares its own with the sent one.
class TutorialEventData {
public:
    virtual ~TutorialEventData() = default;
    // Asked on the node's data with the sent payload.
    virtual bool DataEqual(const TutorialEventData& other) const = 0;
};

class EmptyTutorialEventData : public TutorialEventData {
public:
    // Equal when the other is empty data too.
    bool DataEqual(const TutorialEventData& other) const override;
};

class PopupOpenedTutorialEventData : public TutorialEventData {
public:
    PopupOpenedTutorialEventData() = default;
    explicit PopupOpenedTutorialEventData(std::string id) : popupId(std::move(id)) {}
    // Equal when the other is of this kind and this popup id is empty or the same.
    bool DataEqual(const TutorialEventData& other) const override;

    std::string popupId;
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

    struct EventListenerData {
        std::string EventType;
        EventDispatchAction DispatchCallback;
    };

    // Hands the event to the listeners of `type` (when it is not empty), then to the listeners of
    // every event, the newest first in each group. Each group is walked over a snapshot checked
    // against the live list: a listener removed meanwhile is not called, one added meanwhile is
    // called from the next event. A listener may send another event, which is delivered in full
    // before the outer one goes on. A listener's exception passes on to the sender.
    static void DispatchEvent(const std::string& type, const TutorialEventData& payload);

    // Ignored for an empty callback or id; the same callback added twice is called twice.
    static void AddEventListener(const std::string& type, EventDispatchAction callback);
    // Removes the first entry of the id's list with an equal callback; ignored when there is none.
    static void RemoveEventListener(const std::string& type, const EventDispatchAction& callback);
    // The same for the listeners of every event.
    static void AddAnyEventListener(EventDispatchAction callback);
    static void RemoveAnyEventListener(const EventDispatchAction& callback);

private:
    struct State {
        std::map<std::string, std::vector<EventListenerData>> eventBinderMap;
        std::vector<EventDispatchAction> eventAnyBinderList;
        // Scratch snapshots, one pair per nesting depth of dispatches, kept from one dispatch to
        // the next so that dispatching allocates no lists once they have grown.
        std::vector<std::vector<EventListenerData>> buffer;
        std::vector<std::vector<EventDispatchAction>> actionBuffer;
        int depth = 0;
        std::recursive_mutex anyLock;
        std::recursive_mutex mapLock;
    };
    static State& state();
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
    // Nothing in the game sends this one; it is part of the table for the flows' authors.
    static inline const TutorialEvent<EmptyTutorialEventData> GameStarted{"GameStarted"};
    static inline const TutorialEvent<PopupOpenedTutorialEventData> PopupOpened{"PopupOpened"};
    static inline const TutorialEvent<NextButtonClickedTutorialEventData> NextButtonClicked{"NextButtonClicked"};
    static inline const TutorialEvent<EmptyTutorialEventData> FirstHit{"FirstHit"};
    static inline const TutorialEvent<EmptyTutorialEventData> FiveEnemyGroup{"FiveEnemyGroup"};
    static inline const TutorialEvent<EmptyTutorialEventData> SlamUsed{"SlamUsed"};
    static inline const TutorialEvent<EmptyTutorialEventData> LeapUsed{"LeapUsed"};
    static inline const TutorialEvent<EmptyTutorialEventData> HeroGetDamage{"HeroGetDamage"};
    static inline const TutorialEvent<EmptyTutorialEventData> HealthUpgradeUsed{"HealthUpgradeUsed"};
    static inline const TutorialEvent<EmptyTutorialEventData> StrengthUpgradeUsed{"StrengthUpgradeUsed"};
    static inline const TutorialEvent<EmptyTutorialEventData> MaxHealthUpgradeUsed{"MaxHealthUpgradeUsed"};
    static inline const TutorialEvent<EmptyTutorialEventData> LeapUnlocked{"LeapUnlocked"};
    static inline const TutorialEvent<EmptyTutorialEventData> BossStrengthShowed{"BossStrengthShowed"};
    static inline const TutorialEvent<EmptyTutorialEventData> BossMaxHealthShowed{"BossMaxHealthShowed"};

    // The payload class of a known event id: "empty", "popup", "next" or "" for an unknown id.
    static std::string PayloadKind(const std::string& id);
};
