// Benchmarks of data binding: one change notification of a view model redrawing the 1,000 texts
// bound to that member (each through its binder's lookup, boxing and composite format), against
// writing the same 1,000 texts directly from the number. Items are texts; each iteration is one
// change.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Log.h"
#include "ui/binding/UITextBinder.h"
#include "ui/binding/ViewModelBase.h"

namespace {

constexpr int TEXTS = 1000;

class WalletViewModel : public ViewModelBase {
public:
    int gold = 0;
    BindingSource GetBindingMembers() const override {
        static const BindingTable<WalletViewModel> table =
            BindingTable<WalletViewModel>().Field("Gold", &WalletViewModel::gold);
        return BindingSource::Of(this, table);
    }
};

// One engine for the program, with a wallet view model over 1,000 bound texts.
struct Screen {
    WalletViewModel* wallet = nullptr;
    std::vector<engine::Text*> texts;
};

Screen& TheScreen() {
    static Screen& screen = *[] {
        engine::Log::SetEcho(false);
        new engine::Engine();
        auto* s = new Screen();
        engine::SceneObject* root = engine::SceneObject::Create("Wallet");
        s->wallet = root->AddBehaviour<WalletViewModel>();
        for (int i = 0; i < TEXTS; ++i) {
            engine::SceneObject* label = engine::SceneObject::Create("Label", root);
            label->SetActive(false);
            s->texts.push_back(label->AddBehaviour<engine::Text>());
            label->AddBehaviour<UITextBinder>()->bindProperties = {{"Gold"}};
            label->SetActive(true);
        }
        return s;
    }();
    return screen;
}

void BM_BoundTextsRedrawOnOneChange(benchmark::State& state) {
    Screen& screen = TheScreen();
    for (auto _ : state) {
        ++screen.wallet->gold;
        screen.wallet->OnPropertyChanged("Gold");
    }
    if (screen.texts.back()->text != std::to_string(screen.wallet->gold)) state.SkipWithError("a text was not redrawn");
    state.SetItemsProcessed(state.iterations() * TEXTS);
}
BENCHMARK(BM_BoundTextsRedrawOnOneChange)->Unit(benchmark::kMicrosecond);

void BM_TextsSetDirectly(benchmark::State& state) {
    Screen& screen = TheScreen();
    for (auto _ : state) {
        ++screen.wallet->gold;
        for (engine::Text* text : screen.texts) text->text = std::to_string(screen.wallet->gold);
        benchmark::DoNotOptimize(screen.texts.data());
    }
    state.SetItemsProcessed(state.iterations() * TEXTS);
}
BENCHMARK(BM_TextsSetDirectly)->Unit(benchmark::kMicrosecond);

}  // namespace
