/*
 * Checks the review service frame by frame on a headless engine, with the real host service
 * attaching its routines. One test uses the default manager and the platform prompt's own request
 * count. The others inject a scripted manager, finish its steps by hand and compare the recorded
 * calls and the exposed review info after stepping frames.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/services/HostService.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "platform/sdk/NotificationScheduler.h"
#include "services/rate/RateService.h"

namespace {

// A review manager whose steps complete when the test says so; records what it was asked.
struct ScriptedManager : IReviewManager {
    // Points at the fixture's vector, so the record outlives the manager, which dies with its
    // routine.
    std::vector<std::string>* calls;
    std::shared_ptr<ReviewOperation> request = std::make_shared<ReviewOperation>();
    std::shared_ptr<ReviewOperation> launch = std::make_shared<ReviewOperation>();

    explicit ScriptedManager(std::vector<std::string>* c) : calls(c) {}
    std::shared_ptr<ReviewOperation> RequestReviewFlow() override {
        calls->push_back("request");
        return request;
    }
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override {
        calls->push_back("launch " + std::to_string(info.requestId));
        return launch;
    }
};

// The harness is declared before the host, so the engine exists when the constructor initialises
// the host and is destroyed after it.
class RateServiceTest : public ::testing::Test {
protected:
    RateServiceTest() { host.OnInit(); }

    // The factory captures the fixture, so the returned service must not be used after the test
    // ends.
    RateService Scripted() {
        return RateService(host, [this] {
            auto manager = std::make_unique<ScriptedManager>(&calls);
            // The routine owns the manager; this raw pointer is valid only until that routine
            // finishes.
            managers.push_back(manager.get());
            return manager;
        });
    }

    engine::testing::HeadlessEngine harness;
    HostService host;
    std::vector<std::string> calls;
    std::vector<ScriptedManager*> managers;
};

TEST_F(RateServiceTest, ThePlatformPromptIsShownOncePerRequest) {
    RateService service(host);
    service.OnInit();
    EXPECT_EQ(service.GetStatus(), ServiceStatus::INITIALIZED);
    service.RequestReview();
    harness.StepFrames(2);
    service.RequestReview();
    harness.StepFrames(2);
    EXPECT_EQ(sdk::ReviewPrompt::requests(), 2);
    // The slot is empty again because both waits finished within the stepped frames.
    EXPECT_FALSE(service.reviewInfo());
    service.OnDestroy();
    EXPECT_EQ(service.GetStatus(), ServiceStatus::DESTROYED);
}

TEST_F(RateServiceTest, TheFlowLaunchesWithTheInfoOnlyAfterTheRequestCompletes) {
    RateService service = Scripted();
    service.RequestReview();
    // Frames pass with isDone still false, so the routine must stay at its first wait and record
    // no launch.
    harness.StepFrames(2);
    EXPECT_EQ(calls, std::vector<std::string>{"request"});
    managers[0]->request->info = ReviewInfo{7};
    managers[0]->request->isDone = true;
    harness.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"request", "launch 7"}));
    ASSERT_TRUE(service.reviewInfo());
    EXPECT_EQ(service.reviewInfo()->requestId, 7);
    // The routine is still waiting on the launch here, so the manager behind managers[0] is alive.
    managers[0]->launch->isDone = true;
    harness.Step();
    EXPECT_FALSE(service.reviewInfo());
}

TEST_F(RateServiceTest, AFailedRequestNeverLaunchesTheFlowAndLogsNothing) {
    RateService service = Scripted();
    service.RequestReview();
    // The factory runs inside RequestReview, so managers[0] exists before a frame is stepped.
    managers[0]->request->error = "no review available";
    managers[0]->request->isDone = true;
    // Counted after the request is made, so the comparison covers only lines logged while the
    // failure is handled.
    const size_t lines = harness.log().Lines().size();
    harness.StepFrames(3);
    EXPECT_EQ(calls, std::vector<std::string>{"request"});
    EXPECT_FALSE(service.reviewInfo());
    EXPECT_EQ(harness.log().Lines().size(), lines);
}

}  // namespace
