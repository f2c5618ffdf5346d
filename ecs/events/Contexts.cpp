/*
 * Creates and owns the five contexts, wraps each in a handle that hides its entity class, and
 * keeps the process-wide root in a lazily filled slot. Walks over all contexts, including Reset,
 * go through the handles.
 */
#include "ecs/events/Contexts.h"

#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/InputApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "ecs/gen/QuestApi.gen.h"
#include "platform/engine/ResetRegistry.h"

// Holds a reference, not ownership, so a handle must not outlive its context; the members'
// declaration order in Contexts destroys the handles first.
template <class TContext>
class Contexts::Handle final : public IContext {
public:
    explicit Handle(TContext& context) : context_(context) {}
    const std::string& name() const override { return context_.contextInfo().name; }
    int count() const override { return context_.count(); }
    std::vector<ecs::Entity*> GetAllEntities() const override {
        std::vector<ecs::Entity*> out;
        for (auto* e : context_.GetEntities()) out.push_back(e);
        return out;
    }
    void Reset() override { context_.Reset(); }

private:
    TContext& context_;
};

namespace {
// Never destroyed: the root lives until the process ends, so nothing depends on the order in
// which static objects are torn down at exit. A process reset drops the root.
std::unique_ptr<Contexts>& SharedSlot() {
    static auto* slot = [] {
        // Registered once, with the slot's creation. The callback re-enters SharedSlot, so it must
        // run later and not inside Register, while the static is still being initialised.
        engine::ResetRegistry::Register("ecs.contexts", [] { Contexts::sharedInstance(nullptr); });
        return new std::unique_ptr<Contexts>();
    }();
    return *slot;
}
}  // namespace

Contexts::Contexts()
    : config_(std::make_unique<ConfigContext>()),
      game_(std::make_unique<GameContext>()),
      input_(std::make_unique<InputContext>()),
      meta_(std::make_unique<MetaContext>()),
      quest_(std::make_unique<QuestContext>()) {
    handles_.push_back(std::make_unique<Handle<ConfigContext>>(*config_));
    handles_.push_back(std::make_unique<Handle<GameContext>>(*game_));
    handles_.push_back(std::make_unique<Handle<InputContext>>(*input_));
    handles_.push_back(std::make_unique<Handle<MetaContext>>(*meta_));
    handles_.push_back(std::make_unique<Handle<QuestContext>>(*quest_));
    // Comes last because the indices are registered on contexts that must already exist.
    InitializeEntityIndices();
}

// Defaulted here, where the generated headers make the context classes complete, as unique_ptr
// needs to delete them.
Contexts::~Contexts() = default;

Contexts& Contexts::sharedInstance() {
    auto& slot = SharedSlot();
    // The slot stays empty until the constructor returns, so code run by the constructor must not
    // call sharedInstance(): it would start building another root.
    if (!slot) slot = std::make_unique<Contexts>();
    return *slot;
}

void Contexts::sharedInstance(std::unique_ptr<Contexts> contexts) { SharedSlot() = std::move(contexts); }

std::vector<IContext*> Contexts::allContexts() const {
    std::vector<IContext*> out;
    for (const auto& h : handles_) out.push_back(h.get());
    return out;
}

void Contexts::Reset() {
    for (IContext* c : allContexts()) c->Reset();
    // The phase lives outside the contexts, so resetting them does not clear it.
    specialWarPhase_ = 0;
}
