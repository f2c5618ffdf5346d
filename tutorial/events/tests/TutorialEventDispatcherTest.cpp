// The tutorial's event bus: per-id listeners before the listeners of every event, the newest first
// in each group, over snapshots checked against the live lists so that listeners may remove
// themselves, add others or send events while they run; and the payloads' matching rules.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/ResetRegistry.h"
#include "tutorial/events/TutorialEvents.h"

namespace {

using Action = TutorialEventDispatcher::EventDispatchAction;

class TutorialEventDispatcherTest : public ::testing::Test {
protected:
    TutorialEventDispatcherTest() { engine::ResetRegistry::ResetAll(); }
    ~TutorialEventDispatcherTest() override { engine::ResetRegistry::ResetAll(); }

    // A listener under its own token that records "name:event" and then runs `then`.
    Action Recorder(const std::string& name, std::function<void()> then = {}) {
        tokens.push_back(std::make_unique<int>(0));
        return Action(tokens.back().get(), [this, name, then](const std::string& type, const TutorialEventData&) {
            calls.push_back(name + ":" + type);
            if (then) then();
        });
    }

    std::vector<std::unique_ptr<int>> tokens;
    std::vector<std::string> calls;
};

TEST_F(TutorialEventDispatcherTest, PerIdListenersComeFirstAndTheNewestFirstInEachGroup) {
    TutorialEventDispatcher::AddEventListener("FirstHit", Recorder("a"));
    TutorialEventDispatcher::AddEventListener("FirstHit", Recorder("b"));
    TutorialEventDispatcher::AddEventListener("LeapUsed", Recorder("other"));
    TutorialEventDispatcher::AddAnyEventListener(Recorder("x"));
    TutorialEventDispatcher::AddAnyEventListener(Recorder("y"));
    // Ignored: an empty callback, an empty id.
    TutorialEventDispatcher::AddEventListener("FirstHit", Action());
    TutorialEventDispatcher::AddEventListener("", Recorder("never"));

    struct Case {
        std::string type;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases{
        {"FirstHit", {"b:FirstHit", "a:FirstHit", "y:FirstHit", "x:FirstHit"}},
        {"SlamUsed", {"y:SlamUsed", "x:SlamUsed"}},  // no per-id list
        {"", {"y:", "x:"}},  // an empty id still reaches the any-event listeners
    };
    for (const Case& c : cases) {
        calls.clear();
        TutorialEventDispatcher::DispatchEvent(c.type, EmptyTutorialEventData{});
        EXPECT_EQ(calls, c.calls) << "event \"" << c.type << "\"";
    }

    // The same callback twice is called twice; a removal takes out one entry.
    const Action twice = Recorder("twice");
    TutorialEventDispatcher::AddEventListener("GameStarted", twice);
    TutorialEventDispatcher::AddEventListener("GameStarted", twice);
    calls.clear();
    TutorialEventDispatcher::DispatchEvent("GameStarted", EmptyTutorialEventData{});
    EXPECT_EQ(calls,
              (std::vector<std::string>{"twice:GameStarted", "twice:GameStarted", "y:GameStarted", "x:GameStarted"}));
    TutorialEventDispatcher::RemoveEventListener("GameStarted", twice);
    calls.clear();
    TutorialEventDispatcher::DispatchEvent("GameStarted", EmptyTutorialEventData{});
    EXPECT_EQ(calls, (std::vector<std::string>{"twice:GameStarted", "y:GameStarted", "x:GameStarted"}));
}

TEST_F(TutorialEventDispatcherTest, ListenersMayRemoveThemselvesAddOthersAndSendEventsWhileRunning) {
    Action self, added, older;
    older = Recorder("older");
    added = Recorder("added");
    // Newest first: "self" runs before "older"; it removes itself and "older" and adds "added".
    TutorialEventDispatcher::AddAnyEventListener(older);
    self = Recorder("self", [&] {
        TutorialEventDispatcher::RemoveAnyEventListener(self);
        TutorialEventDispatcher::RemoveAnyEventListener(older);
        TutorialEventDispatcher::AddAnyEventListener(added);
    });
    TutorialEventDispatcher::AddAnyEventListener(self);
    // A per-id listener that sends another event from inside: it is delivered in full, and the
    // outer dispatch goes on with its own snapshot.
    bool sent = false;
    TutorialEventDispatcher::AddEventListener("FirstHit", Recorder("nested", [&] {
                                                  if (sent) return;
                                                  sent = true;
                                                  TutorialEventDispatcher::DispatchEvent("LeapUsed",
                                                                                         EmptyTutorialEventData{});
                                              }));
    TutorialEventDispatcher::AddEventListener("FirstHit", Recorder("before"));

    TutorialEventDispatcher::DispatchEvent("FirstHit", EmptyTutorialEventData{});
    EXPECT_EQ(calls,
              (std::vector<std::string>{"before:FirstHit", "nested:FirstHit",
                                        // the inner event: "self" removes itself and "older", so "older" is skipped
                                        "self:LeapUsed",
                                        // the outer any-event phase starts after the inner one, from the live list
                                        "added:FirstHit"}));

    calls.clear();
    TutorialEventDispatcher::DispatchEvent("SlamUsed", EmptyTutorialEventData{});
    EXPECT_EQ(calls, (std::vector<std::string>{"added:SlamUsed"}));

    // A listener's exception reaches the sender, and the bus keeps working afterwards.
    const int throwerToken = 0;
    const Action thrower(&throwerToken, [](const std::string&, const TutorialEventData&) {
        throw std::runtime_error("listener failed");
    });
    TutorialEventDispatcher::AddAnyEventListener(thrower);
    EXPECT_THROW(TutorialEventDispatcher::DispatchEvent("SlamUsed", EmptyTutorialEventData{}), std::runtime_error);
    TutorialEventDispatcher::RemoveAnyEventListener(thrower);
    calls.clear();
    TutorialEventDispatcher::DispatchEvent("SlamUsed", EmptyTutorialEventData{});
    EXPECT_EQ(calls, (std::vector<std::string>{"added:SlamUsed"}));
}

TEST(TutorialEventDataTest, NodesMatchPayloadsOfTheirKindByIdOrAnyWhenTheirIdIsEmpty) {
    const EmptyTutorialEventData empty;
    const PopupOpenedTutorialEventData anyPopup, shop("shop_popup"), reward("reward_popup");
    const NextButtonClickedTutorialEventData anyNext, tap("tap"), ok("ok");
    struct Case {
        const TutorialEventData& node;
        const TutorialEventData& sent;
        bool equal;
    };
    const std::vector<Case> cases{
        {empty, empty, true},  {empty, shop, false}, {anyPopup, reward, true},   {shop, shop, true},
        {shop, reward, false}, {shop, empty, false}, {anyNext, tap, true},       {tap, tap, true},
        {tap, ok, false},      {ok, tap, false},     {anyNext, anyPopup, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].node.DataEqual(cases[i].sent), cases[i].equal) << "case " << i;
}

}  // namespace
