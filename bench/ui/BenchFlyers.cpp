// Benchmarks of flying objects: 500 default flyers in flight, one engine frame per iteration (the
// module's flight routines moving every flyer along its eased line), against a plain loop that
// moves 500 points along the same eased lines. Items are flyers (or points) moved per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Resources.h"
#include "ui/easing/Easing.h"
#include "ui/flying/FlyingBehaviours.h"
#include "ui/flying/FlyingObjectModule.h"

namespace {

constexpr int FLYERS = 500;
constexpr float FRAME = 1.0f / 60.0f;
constexpr const char* FLYER = "Prefabs/Bench/Flyer";

// One engine for the program, reading its templates from a folder of its own that holds the flyer:
// slow enough (a hundredth of a canvas unit per second) that no flight ends while it runs.
engine::Engine& TheEngine() {
    static engine::Engine& e = *[] {
        engine::Log::SetEcho(false);
        namespace fs = std::filesystem;
        const fs::path folder =
            fs::temp_directory_path() /
            ("bench_ui_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(folder / "Prefabs" / "Bench");
        std::ofstream(folder / "Prefabs" / "Bench" / "Flyer.json")
            << R"({"name": "Flyer", "components": [{"type": "DefaultFlyingObject", "speed": 0.01, "easeType": 2}]})";
        engine::Resources::root(folder);
        // The folder goes when the program ends.
        static const struct Cleanup {
            fs::path path;
            ~Cleanup() {
                std::error_code ignored;
                fs::remove_all(path, ignored);
            }
        } cleanup{folder};
        RegisterFlyingBehaviours();
        return new engine::Engine();
    }();
    return e;
}

void BM_FlyersInFlight(benchmark::State& state) {
    engine::Engine& e = TheEngine();
    engine::SceneObject* root = e.CreateObject("FlyingRoot");
    engine::RectTransform::Ensure(*root).sizeDelta({1080, 1920});
    auto* module = e.CreateObject("FlyingObjectModule")->AddBehaviour<FlyingObjectModule>();
    module->targetRoot = root;
    module->uiCamera = e.CreateObject("UICamera")->AddBehaviour<engine::Camera>();
    module->Initialize();
    std::vector<std::shared_ptr<FlyingObjectData>> flights;
    for (int i = 0; i < FLYERS; ++i) {
        auto data = std::make_shared<FlyingObjectData>();
        data->assetPath = FLYER;
        data->startViewportPosition = {0.5f, 0.5f, 0};
        data->endViewportPosition = {static_cast<float>(i % 20) / 20.0f, 1.0f, 0};
        module->CreateFlyingObject(data, false);
        flights.push_back(std::move(data));
    }
    if (module->GetFlyingObjectsWithId(FLYER)->size() != FLYERS) throw std::runtime_error("flights ended early");
    for (auto _ : state) e.Step(FRAME);
    if (module->GetFlyingObjectsWithId(FLYER)->size() != FLYERS) throw std::runtime_error("flights ended early");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * FLYERS);
    module->CancelAllFlyingObjects(true);
    engine::Destroy(&module->sceneObject());
    engine::Destroy(root);
    e.Step(FRAME);
}
BENCHMARK(BM_FlyersInFlight)->Unit(benchmark::kMicrosecond);

// The same flights as plain data: each frame every point advances its time and takes its eased
// position between its start and end.
void BM_BaselinePointUpdateLoop(benchmark::State& state) {
    struct Point {
        engine::Vector2 start;
        engine::Vector2 end;
        engine::Vector3 position;
        float elapsed = 0.0f;
        float duration = 0.0f;
    };
    std::vector<Point> points(FLYERS);
    for (int i = 0; i < FLYERS; ++i) {
        Point& p = points[static_cast<size_t>(i)];
        p.end = {static_cast<float>(i % 20) * 54.0f - 540.0f, 960.0f};
        p.duration = (p.end - p.start).magnitude() / 0.01f;
    }
    for (auto _ : state) {
        for (Point& p : points) {
            const float t = Easing::Ease(Easing::EaseType::QuadOut, 0.0f, 1.0f, p.elapsed / p.duration);
            const engine::Vector2 q = p.start + (p.end - p.start) * t;
            p.position = {q.x, q.y, 0.0f};
            p.elapsed += FRAME;
        }
        benchmark::DoNotOptimize(points.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * FLYERS);
}
BENCHMARK(BM_BaselinePointUpdateLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
