#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/services/AbstractService.h"
#include "core/services/HostService.h"
#include "core/services/ServiceLocator.h"
#include "platform/engine/testing/HeadlessEngine.h"

using engine::LogLevel;

namespace {

using Lines = std::vector<std::string>;

// The virtual base lets an implementing class share one IService with its other bases that also
// derive from it virtually.
class IPersistenceService : public virtual IService {
public:
    virtual int Version() const = 0;
};

// Records its calls in a shared journal; ready inside OnInit unless told to wait.
class JournalService : public AbstractService {
public:
    explicit JournalService(Lines& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void OnInit() override {
        // Written before the possible throw, so a failed start still leaves its "init" line in the
        // journal.
        journal_.push_back("init " + name_);
        if (failInit) throw std::runtime_error("init failed");
        if (readyAtOnce) Status = ServiceStatus::INITIALIZED;
    }
    void OnDestroy() override {
        journal_.push_back("destroy " + name_);
        // Throws before the status changes, so a service that fails here does not become
        // DESTROYED.
        if (failDestroy) throw std::runtime_error("destroy failed");
        Status = ServiceStatus::DESTROYED;
    }
    // Finishes the start of a service that was told to wait, from outside OnInit, as a slow
    // service would.
    void MakeReady() { Status = ServiceStatus::INITIALIZED; }
    bool readyAtOnce = true;
    bool failInit = false;
    bool failDestroy = false;

private:
    Lines& journal_;
    std::string name_;
};

// Registered by its interface in the tests, while the log lines name this concrete class.
class DatabaseService : public JournalService, public IPersistenceService {
public:
    using JournalService::JournalService;
    int Version() const override { return 3; }
};

// Adds no behaviour; it is a separate type so that it gets its own key and its own name in the
// log.
class SlowService : public JournalService {
public:
    using JournalService::JournalService;
};

class ServiceLocatorTest : public ::testing::Test {
protected:
    // The host is created but not initialised. Its listener lists and routines already work in
    // this state, so it can step the locator's routine even when it is itself one of the services
    // to be initialised.
    ServiceLocatorTest() : host(std::make_shared<HostService>()) {
        locator.OnInitialized.Add(engine::Delegate<void()>(this, [this] { journal.push_back("OnInitialized"); }));
        locator.OnDestroyed.Add(engine::Delegate<void()>(this, [this] { journal.push_back("OnDestroyed"); }));
    }
    Lines LocatorLines() {
        Lines out;
        // Keeps only the locator's own lines, so other info output cannot upset the exact
        // comparisons.
        for (const auto& line : harness.log().Texts(LogLevel::Info))
            if (line.starts_with("[ServiceLocator]")) out.push_back(line);
        return out;
    }
    template <class T = JournalService>
    std::shared_ptr<T> Make(const std::string& name) {
        // Every service made here shares the fixture's journal, which is what makes their order
        // comparable.
        return std::make_shared<T>(journal, name);
    }

    engine::testing::HeadlessEngine harness;
    std::shared_ptr<HostService> host;
    ServiceLocator locator;
    Lines journal;
};

TEST_F(ServiceLocatorTest, InitialisesInOrderAndWaitsFrameByFrameForASlowService) {
    auto slow = std::make_shared<SlowService>(journal, "slow");
    slow->readyAtOnce = false;
    int updates = 0;
    host->AddUpdateListener(engine::Delegate<void()>(&updates, [&] {
        // The slow service turns ready in the second frame's update. The routine resumes later in
        // that same frame, so the second step already shows it as initialised.
        if (++updates == 2) slow->MakeReady();
    }));
    locator.RegisterService<IHostService>(host);
    locator.RegisterService<IPersistenceService>(std::make_shared<DatabaseService>(journal, "db"));
    locator.RegisterService<SlowService>(slow);

    // A service that is ready at once costs no frame: the host and the database are finished
    // inside this call, and it returns only when the slow service makes the routine wait. That
    // gives two lines each for the first two and one for the third.
    host->AttachRoutine(locator.Initialize());
    EXPECT_EQ(
        LocatorLines(),
        (Lines{"[ServiceLocator] Initializing => [HostService]", "[ServiceLocator] Initialized => [HostService]",
               "[ServiceLocator] Initializing => [DatabaseService]",
               "[ServiceLocator] Initialized => [DatabaseService]", "[ServiceLocator] Initializing => [SlowService]"}));
    harness.Step();
    // One frame on, the slow service is still not ready, so nothing has been logged and
    // OnInitialized has not been raised.
    EXPECT_EQ(LocatorLines().size(), 5u);
    EXPECT_EQ(journal, (Lines{"init db", "init slow"}));
    harness.Step();
    EXPECT_EQ(LocatorLines().back(), "[ServiceLocator] Initialized => [SlowService]");
    EXPECT_EQ(LocatorLines().size(), 6u);
    EXPECT_EQ(journal, (Lines{"init db", "init slow", "OnInitialized"}));
    harness.StepFrames(3);
    EXPECT_EQ(journal.size(), 3u);  // raised once
}

TEST_F(ServiceLocatorTest, AnEmptyLocatorIsInitialisedInsideTheAttachCall) {
    // With no service to wait for, the routine runs to its end in its first step, and the event is
    // raised without a frame passing.
    host->AttachRoutine(locator.Initialize());
    EXPECT_EQ(journal, Lines{"OnInitialized"});
}

TEST_F(ServiceLocatorTest, LookupIsByExactKey) {
    auto db = std::make_shared<DatabaseService>(journal, "db");
    locator.RegisterService<IPersistenceService>(db);
    EXPECT_EQ(locator.GetService<IPersistenceService>().get(), db.get());
    EXPECT_EQ(locator.GetService<IPersistenceService>()->Version(), 3);
    // The object is a DatabaseService, but it was registered under the interface, and the lookup
    // does not search by base or derived type.
    EXPECT_THROW(locator.GetService<DatabaseService>(), KeyNotFoundException);

    // Registered as none: found as none. Registered under a type it is not: a cast error.
    locator.RegisterService(std::type_index(typeid(SlowService)), nullptr);
    EXPECT_EQ(locator.GetService<SlowService>(), nullptr);
    // This overload takes any service under any key. The mismatch shows only when the typed getter
    // casts, so a wrong registration surfaces at its first use.
    locator.RegisterService(std::type_index(typeid(IHostService)), Make("impostor"));
    EXPECT_THROW(locator.GetService<IHostService>(), ServiceCastException);

    // A duplicate key is refused and leaves the order as it was.
    EXPECT_THROW(locator.RegisterService<IPersistenceService>(Make<DatabaseService>("second")), DuplicateKeyException);
    // The three are the database, the empty entry and the impostor; an entry holding null still
    // counts.
    EXPECT_EQ(locator.GetServices().size(), 3u);
}

TEST_F(ServiceLocatorTest, DestroysInReverseOrderAndEmpties) {
    auto a = Make("a");
    auto b = Make<SlowService>("b");
    b->readyAtOnce = false;  // its status does not matter
    locator.RegisterService<JournalService>(a);
    locator.RegisterService<SlowService>(b);
    locator.RegisterService<IPersistenceService>(std::make_shared<DatabaseService>(journal, "c"));
    // Held by reference on purpose: a copy would still have three entries after Destroy.
    const auto& live = locator.GetServices();

    locator.Destroy();
    // Registered a, b, c and destroyed c, b, a, so a service can still use the ones registered
    // before it. OnDestroyed comes last, when every service is done.
    EXPECT_EQ(journal, (Lines{"destroy c", "destroy b", "destroy a", "OnDestroyed"}));
    EXPECT_TRUE(live.empty());  // the list handed out earlier is the live one
    EXPECT_THROW(locator.GetService<JournalService>(), KeyNotFoundException);

    // A destroyed locator takes registrations again.
    locator.RegisterService<JournalService>(a);
    EXPECT_EQ(locator.GetService<JournalService>(), a);
}

TEST_F(ServiceLocatorTest, AFailingDestroyLeavesTheRestInPlace) {
    auto a = Make("a");
    auto b = Make<SlowService>("b");
    b->failDestroy = true;
    locator.RegisterService<JournalService>(a);
    locator.RegisterService<SlowService>(b);
    locator.RegisterService<IPersistenceService>(std::make_shared<DatabaseService>(journal, "c"));
    // c is destroyed, b throws, and the exception leaves Destroy: a is never reached and
    // OnDestroyed is not raised. The list is not emptied either, so c stays registered although it
    // is already destroyed.
    EXPECT_THROW(locator.Destroy(), std::runtime_error);
    EXPECT_EQ(journal, (Lines{"destroy c", "destroy b"}));
    EXPECT_EQ(locator.GetServices().size(), 3u);
}

TEST_F(ServiceLocatorTest, AFailingOnInitEndsTheRoutine) {
    auto a = Make("a");
    a->failInit = true;
    locator.RegisterService<JournalService>(a);
    locator.RegisterService<SlowService>(Make<SlowService>("b"));
    // The exception from OnInit does not reach this caller; it ends the routine and goes to the
    // log. The second service is never started and OnInitialized is never raised.
    host->AttachRoutine(locator.Initialize());
    harness.StepFrames(2);
    EXPECT_EQ(journal, Lines{"init a"});
    EXPECT_EQ(LocatorLines(), Lines{"[ServiceLocator] Initializing => [JournalService]"});
    EXPECT_TRUE(harness.log().Contains(LogLevel::Exception, "init failed"));
}

TEST_F(ServiceLocatorTest, ARoutineOutlivingItsLocatorStopsQuietly) {
    auto waiting = Make("w");
    waiting->readyAtOnce = false;
    {
        ServiceLocator shortLived;
        shortLived.RegisterService<JournalService>(waiting);
        shortLived.RegisterService<SlowService>(Make<SlowService>("never"));
        // The routine is waiting for "w" when the block ends and the locator is destroyed under
        // it.
        host->AttachRoutine(shortLived.Initialize());
    }
    waiting->MakeReady();
    harness.StepFrames(2);
    // "w" is ready now, yet "never" is not started and no event is raised: the routine notices
    // that its locator is gone before it goes on.
    EXPECT_EQ(journal, Lines{"init w"});
}

TEST_F(ServiceLocatorTest, ChangingTheServicesDuringInitialisationEndsTheRoutine) {
    auto waiting = Make("w");
    waiting->readyAtOnce = false;
    locator.RegisterService<JournalService>(waiting);
    locator.RegisterService<SlowService>(Make<SlowService>("next"));
    host->AttachRoutine(locator.Initialize());
    // The locator itself lives on here, but its list is emptied while the routine waits.
    locator.Destroy();
    // Ends the wait, so the routine resumes and finds the changed list. It stops with a logged
    // exception instead of starting "next", which has already been destroyed.
    waiting->MakeReady();
    harness.Step();
    EXPECT_EQ(journal, (Lines{"init w", "destroy next", "destroy w", "OnDestroyed"}));
    EXPECT_TRUE(harness.log().Contains(LogLevel::Exception, "changed while it was initialising"));
}

}  // namespace
