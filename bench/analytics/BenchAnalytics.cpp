// One custom event with the full global payload through the three analytics adapters, against
// building the same parameter map alone (the caller's two values plus every provider's), in the
// same run. The attribution stand-in records each event in memory and appends it to its file.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/services/HostService.h"
#include "platform/engine/Clock.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "platform/sdk/SdkRecorder.h"
#include "services/analytics/AnalyticsAdapters.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/tests/AnalyticsTestDoubles.h"

namespace {

struct Fixture {
    Fixture() {
        host.OnInit();
        std::vector<std::unique_ptr<IAnalyticsAdapter>> adapters;
        adapters.push_back(std::make_unique<AttributionAnalyticsAdapter>(host));
        adapters.push_back(std::make_unique<GameTelemetryAdapter>(persistence));
        adapters.push_back(std::make_unique<SocialAppEventsAdapter>(host, att));
        service = std::make_unique<AnalyticsService>(persistence, att, host, std::move(adapters));
        service->AddToPayload("user_id",
                              [] { return AnalyticsValue(std::string("5f2b9c1e0a7d4e3f8b6a1c2d3e4f5a6b")); });
        service->AddToPayload("install_date", [] { return AnalyticsValue(engine::Clock::Now()); });
        service->OnInit();
        for (const char* key : {"gold_amt", "p_level", "current_wave", "max_player_level", "max_wave"})
            service->AddToPayload(key, [] { return AnalyticsValue(int32_t{12}); });
    }
    static AnalyticsEventData CallerData() {
        return AnalyticsEventData{{"wave", AnalyticsValue(int32_t{4})}, {"ratio", AnalyticsValue(0.75f)}};
    }
    engine::testing::HeadlessEngine harness;
    HostService host;
    MemoryCorePersistence persistence;
    FixedAttService att;
    std::unique_ptr<AnalyticsService> service;
};

void BM_TrackCustomEventThroughThreeAdapters(benchmark::State& state) {
    Fixture fixture;
    int sent = 0;
    for (auto _ : state) {
        AnalyticsEventData data = Fixture::CallerData();
        fixture.service->TrackCustomEvent("wave_end", &data);
        benchmark::DoNotOptimize(data);
        // Keeps the stand-in's in-memory record small; the file keeps growing as in a real run.
        if (++sent % 4096 == 0) {
            state.PauseTiming();
            sdk::SdkRecorder::Clear();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TrackCustomEventThroughThreeAdapters);

void BM_BuildTheSameMapAlone(benchmark::State& state) {
    Fixture fixture;
    const PayloadTable& payload = fixture.service->GetPayload();
    for (auto _ : state) {
        AnalyticsEventData data = Fixture::CallerData();
        for (const auto& [key, provider] : payload)
            if (data.find(key) == data.end()) data.emplace(key, provider());
        benchmark::DoNotOptimize(data);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildTheSameMapAlone);

}  // namespace
