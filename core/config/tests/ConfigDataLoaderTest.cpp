// The loading routine: files in index order, progress while a file is still loading, post-load
// methods and failures reported to the caller.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/config/ConfigDataLoader.h"
#include "core/config/ConfigErrors.h"
#include "core/config/ConfigManager.h"
#include "core/config/DataService.h"
#include "core/config/tests/ConfigTestFixture.h"
#include "core/services/HostService.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "platform/engine/Resources.h"

namespace {

using Strings = std::vector<std::string>;
using Report = std::tuple<int, int, float>;

// Runs the loader on a real HostService and records what its callbacks receive, so the tests can
// compare exact sequences and counts.
class ConfigDataLoaderTest : public ConfigFixture {
protected:
    ConfigDataLoaderTest() : host(std::make_shared<HostService>()), loader(*host) { host->OnInit(); }

    // Starts a load that records its progress reports, completion and failure.
    void StartLoad(const std::string& folder = ConfigDataLoader::DATA_FOLDER) {
        loader.LoadCustom(
            folder, [this](int i, int n, float p) { reports.emplace_back(i, n, p); }, [this] { ++completed; },
            [this](const std::string& error) { failures.push_back(error); });
    }

    // Declared before the loader, since members are initialised in this order and the loader keeps
    // a reference to the host.
    std::shared_ptr<HostService> host;
    ConfigDataLoader loader;
    std::vector<Report> reports;
    // A counter rather than a flag, so a completion reported twice would show.
    int completed = 0;
    Strings failures;
};

TEST_F(ConfigDataLoaderTest, ReportsProgressWhileEachFileIsStillLoading) {
    harness.WriteResource("Data/Index.json", R"(["A","B","C"])");
    harness.WriteResource("Data/A.json", R"({"a":{"Info":{"name":"first"}}})");
    // B also carries the record "a" from the first file, so one entity is fed by two files.
    harness.WriteResource("Data/B.json", R"({"b":{"Info":{"name":"second"}},"a":{"RateConfig":{"triggerLevel":4}}})");
    harness.WriteResource("Data/C.json", R"({"c":{"Info":{"name":"third"}}})");
    // One inner list per call, so the outer size tells how often the method ran.
    std::vector<std::vector<ConfigEntity*>> fromB;
    loader.RegisterPostLoadMethod("B", [&](const std::vector<ConfigEntity*>& entities) { fromB.push_back(entities); });
    loader.RegisterPostLoadMethod(
        "B", [](const std::vector<ConfigEntity*>&) { FAIL() << "a later registration is ignored"; });
    // Each request now takes two frames, so a file reports 0/2 = 0.0 and 1/2 = 0.5 and is then
    // done.
    engine::Resources::asyncLoadFrames(2);

    StartLoad();
    int frames = 0;
    // The bound turns a load that never ends into a failed check instead of a hang.
    while (completed == 0 && frames < 20) {
        harness.Step();
        ++frames;
    }

    // StartLoad itself makes the first report and steps 1 to 5 make the other five. Step 2
    // finishes A and reports B at 0.0, step 4 does the same for B and C, and step 6 finishes C and
    // completes.
    EXPECT_EQ(reports, (std::vector<Report>{
                           {0, 3, 0.0f}, {0, 3, 0.5f}, {1, 3, 0.0f}, {1, 3, 0.5f}, {2, 3, 0.0f}, {2, 3, 0.5f}}));
    EXPECT_EQ(frames, 6);  // no frame passes between a finished file and the next
    EXPECT_EQ(completed, 1);
    ASSERT_EQ(fromB.size(), 1u);
    // The order is that of B's text, although "a" was created earlier by file A.
    EXPECT_EQ(fromB[0], (std::vector<ConfigEntity*>{ConfigManager::GetConfig("b"), ConfigManager::GetConfig("a")}));
    EXPECT_EQ(ConfigManager::GetConfig("a")->rateConfig().triggerLevel, 4);
    EXPECT_FALSE(loader.failed());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ConfigDataLoaderTest, FilesReadyAtOnceLoadInsideTheCall) {
    harness.WriteResource("Data/Index.json", R"(["A","Empty"])");
    harness.WriteResource("Data/A.json", R"({"a":{"Info":{"name":"first"}}})");
    // The index lists plain names: "Empty" finds this .txt file just as "A" finds A.json.
    harness.WriteResource("Data/Empty.txt", "");
    int emptyCalls = 0;
    loader.RegisterPostLoadMethod("Empty", [&](const std::vector<ConfigEntity*>& entities) {
        EXPECT_TRUE(entities.empty());
        ++emptyCalls;
    });
    StartLoad();
    // The harness is not stepped in this test, so everything checked here happened inside
    // StartLoad.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(emptyCalls, 1);
    EXPECT_TRUE(reports.empty());
    EXPECT_NE(ConfigManager::GetConfig("a"), nullptr);

    // An index without names completes inside the call as well, with no progress report (so a
    // reader dividing by the file count never sees a count of 0).
    reports.clear();
    harness.WriteResource("Other/Index.json", "[]");
    StartLoad("Other/");
    // The count runs on from the first load, so 2 means one more completion.
    EXPECT_EQ(completed, 2);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ConfigDataLoaderTest, FailuresAreLoggedAndReportedAndKeepWhatWasLoaded) {
    // The third case fails at its first name, so A is not loaded even though it is listed next.
    // The last case lists A again after the missing file, where the load must already have
    // stopped.
    const struct {
        const char* index;  // text of <folder>Index, or null for none
        const char* error;  // a fragment of the error line, which names the file
        bool firstFileLoaded;
    } cases[] = {
        {nullptr, "Config index Case0/Index was not found", false},
        {"{\"A\":1}", "Config index Case1/Index could not be read", false},
        {R"(["../Case2/A", "A"])", "Config data file Case2/../Case2/A was not found", false},
        {R"(["A","Broken"])", "Config data file Case3/Broken could not be loaded", true},
        {R"(["A","Missing","A"])", "Config data file Case4/Missing was not found", true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // A fresh root for each case; otherwise a record "a" left by an earlier case would spoil
        // the HasConfig check.
        Contexts::sharedInstance(std::make_unique<Contexts>());
        // Each case gets its own folder, Case0/ to Case4/, so files written for one cannot be
        // found by another.
        const std::string folder = "Case" + std::to_string(n++) + "/";
        if (c.index != nullptr) {
            harness.WriteResource(folder + "Index.json", c.index);
            harness.WriteResource(folder + "A.json", R"({"a":{"Info":{"name":"first"}}})");
            // Cut off in the middle of an object, so it is found but does not parse. Only the
            // Case3 index lists it.
            harness.WriteResource(folder + "Broken.json", R"({"b":{"Info":{"name":)");
        }
        harness.log().Clear();
        failures.clear();
        StartLoad(folder);

        // Never reset between the cases, so 0 here also covers the cases before.
        EXPECT_EQ(completed, 0);
        EXPECT_TRUE(loader.failed());
        // Exactly one report, since the routine ends at its first error.
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_NE(failures[0].find(c.error), std::string::npos) << failures[0];
        EXPECT_NE(loader.failure().find(c.error), std::string::npos);
        EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Error, c.error));
        // What the files before the failing one added stays.
        EXPECT_EQ(ConfigManager::HasConfig("a"), c.firstFileLoaded);
    }

    // A later successful load clears the flag.
    harness.WriteResource("Data/Index.json", R"(["A"])");
    // An object without records is valid data, so this load completes with nothing to merge.
    harness.WriteResource("Data/A.json", "{}");
    StartLoad();
    EXPECT_FALSE(loader.failed());
    EXPECT_EQ(completed, 1);
}

TEST_F(ConfigDataLoaderTest, DataServiceOwnsTheLoader) {
    // This service builds its own loader on the shared host; the fixture's loader plays no part
    // here.
    DataService service(*host);
    EXPECT_EQ(service.configDataLoader(), nullptr);
    // The exception comes from Loader(), before anything is attached to the host, so the empty
    // callbacks do not matter.
    EXPECT_THROW(service.LoadConfig({}, {}), ServiceNotInitializedException);
    service.OnInit();
    EXPECT_EQ(service.GetStatus(), ServiceStatus::INITIALIZED);
    ASSERT_NE(service.configDataLoader(), nullptr);

    harness.WriteResource("Custom/Index.json", R"(["A"])");
    harness.WriteResource("Custom/A.json", R"({"a":{"Info":{"name":"first"}}})");
    bool done = false;
    // No step is needed before the check: the file is ready at once, so the routine ends inside
    // the call while the captured flag is still in scope.
    service.LoadCustomConfig("Custom/", {}, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_NE(ConfigManager::GetConfig("a"), nullptr);
    service.OnDestroy();
    EXPECT_EQ(service.GetStatus(), ServiceStatus::DESTROYED);
}

}  // namespace
