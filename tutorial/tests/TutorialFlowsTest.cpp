// The flows as data: compiling nodes into step groups, the load-time warnings of flows that would
// hold the tutorial, nodes that do not read, and the shipped table read without a problem.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/testing/HeadlessEngine.h"
#include "tutorial/TutorialFlows.h"

namespace {

TEST(TutorialFlowsTest, NodesCompileIntoGroupsClosedByTheirStepNodes) {
    engine::testing::HeadlessEngine harness;
    const auto flow = TutorialFlows::ParseFlow("fixture", R"({"flowId": "f", "nodes": [
      {"event": "FirstHit"}, {"condition": "CanAffordStat", "data": {"statType": 1}}, {"step": "s2"},
      {"event": "NextButtonClicked", "data": {"id": "tap"}}, {"step": "s4"}, null, {"event": "LeapUsed"}]})");
    ASSERT_NE(flow, nullptr);
    flow->Initialize();
    const auto& steps = flow->Steps();
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].eventNodes, std::vector<int>{0});
    EXPECT_EQ(steps[0].conditionNodes, std::vector<int>{1});
    EXPECT_EQ(steps[0].stepNode, 2);
    EXPECT_EQ(steps[1].eventNodes, std::vector<int>{3});
    EXPECT_TRUE(steps[1].conditionNodes.empty());
    EXPECT_EQ(steps[1].stepNode, 4);
    EXPECT_EQ(steps[2].eventNodes, std::vector<int>{6});  // the empty entry is skipped
    EXPECT_EQ(steps[2].stepNode, -1);
    EXPECT_TRUE(TutorialFlows::Problems(*flow).empty());
}

TEST(TutorialFlowsTest, FlowsThatWouldHoldTheTutorialAndNodesThatDoNotReadAreReported) {
    engine::testing::HeadlessEngine harness;
    struct Case {
        const char* flow;
        std::vector<std::string> problems;  // fragments, one per problem
    };
    const std::vector<Case> cases{
        {R"({"flowId": "dead", "nodes": [{"event": "FirstHit"}, {"step": "s"}]})", {"never ends"}},
        {R"({"flowId": "stepless", "nodes": [{"event": "FirstHit"}]})", {"never starts"}},
        {R"({"flowId": "stuck", "nodes": [{"event": "FirstHit"}, {"condition": "Skills"}, {"step": "s"},
            {"event": "FirstHit"}]})",
         {"\"Skills\" never holds"}},
        // An unknown event leaves its node empty: the flow then has a group awaiting nothing.
        {R"({"flowId": "typo", "nodes": [{"event": "FirstHit"}, {"step": "s"}, {"event": "FristHit"}]})",
         {"never ends"}},
    };
    for (const Case& c : cases) {
        const auto flow = TutorialFlows::ParseFlow("fixture", c.flow);
        ASSERT_NE(flow, nullptr) << c.flow;
        const std::vector<std::string> problems = TutorialFlows::Problems(*flow);
        ASSERT_EQ(problems.size(), c.problems.size()) << c.flow;
        for (std::size_t i = 0; i < problems.size(); ++i)
            EXPECT_NE(problems[i].find(c.problems[i]), std::string::npos) << problems[i];
    }
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Error, "unknown tutorial event \"FristHit\""));
    // Not a flow at all.
    EXPECT_EQ(TutorialFlows::ParseFlow("fixture", "[1, 2]"), nullptr);
    EXPECT_EQ(TutorialFlows::ParseFlow("fixture", R"({"nodes": []})"), nullptr);  // no id
}

TEST(TutorialFlowsTest, TheShippedFlowsLoadWithoutAProblem) {
    engine::testing::HeadlessEngine harness;
    const auto table = TutorialFlows::Load();
    ASSERT_NE(table, nullptr);
    EXPECT_GE(table->flows.size(), 1u);
    EXPECT_EQ(table->Check(), std::vector<std::string>{});
    EXPECT_TRUE(harness.log().Texts(engine::LogLevel::Error).empty());
    EXPECT_EQ(table->flows.front().flow->flowId, "first_hit");
}

}  // namespace
