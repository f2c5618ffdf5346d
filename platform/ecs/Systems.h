#pragma once
// Systems and system lists. A system takes part in each pass whose interface it implements;
// `Systems` is an ordered list of systems that is itself a system, so lists nest.
#include <memory>
#include <string>
#include <vector>

#include "platform/ecs/Collector.h"
#include "platform/ecs/Context.h"

namespace ecs {

class ISystem {
public:
    virtual ~ISystem() = default;
};
class IInitializeSystem : public virtual ISystem {
public:
    virtual void Initialize() = 0;
};
class IExecuteSystem : public virtual ISystem {
public:
    virtual void Execute() = 0;
};
class ICleanupSystem : public virtual ISystem {
public:
    virtual void Cleanup() = 0;
};
class ITearDownSystem : public virtual ISystem {
public:
    virtual void TearDown() = 0;
};
// A system run on what a collector gathered; takes part in the execute pass.
class IReactiveSystem : public IExecuteSystem {
public:
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual void Clear() = 0;
};

// An ordered list of systems. Add appends a system to each of the initialise, execute, cleanup
// and tear-down lists whose interface it implements; each pass calls that step of each member in
// the order of addition and catches nothing. The list owns its members.
class Systems : public IInitializeSystem, public IExecuteSystem, public ICleanupSystem, public ITearDownSystem {
public:
    Systems() = default;
    ~Systems() override = default;
    Systems(const Systems&) = delete;
    Systems& operator=(const Systems&) = delete;

    Systems& Add(std::unique_ptr<ISystem> system);

    void Initialize() override;
    void Execute() override;
    void Cleanup() override;
    void TearDown() override;

    // Walk the reactive systems of the execute list, nested lists included.
    void ActivateReactiveSystems();
    void DeactivateReactiveSystems();
    void ClearReactiveSystems();

    std::size_t size() const { return owned_.size(); }

private:
    std::vector<std::unique_ptr<ISystem>> owned_;
    std::vector<IInitializeSystem*> initialize_;
    std::vector<IExecuteSystem*> execute_;
    std::vector<ICleanupSystem*> cleanup_;
    std::vector<ITearDownSystem*> tearDown_;
};

// A reactive system: its collector (made by the derived class's trigger, at construction) gathers
// entities; each Execute() keeps those that pass Filter in a batch (retaining each), clears the
// collector, calls Execute(batch) when the batch is not empty, and afterwards releases and
// empties the batch, also when the execute step throws.
//
// Derived classes override Filter and Execute(std::vector<TEntity*>&); to run the pass on a
// derived object directly, call it through IExecuteSystem& or `using ReactiveSystem::Execute;`.
template <class TEntity>
class ReactiveSystem : public IReactiveSystem {
public:
    explicit ReactiveSystem(std::unique_ptr<Collector<TEntity>> collector) : collector_(std::move(collector)) {
        if (!collector_) throw ContextInfoException("ReactiveSystem", "a reactive system needs a collector");
    }
    ReactiveSystem(Context<TEntity>& context, TriggerOnEvent<TEntity> trigger)
        : ReactiveSystem(context.CreateCollector(trigger.matcher, trigger.groupEvent)) {}
    ReactiveSystem(Context<TEntity>& context, const std::vector<TriggerOnEvent<TEntity>>& triggers)
        : ReactiveSystem(context.CreateCollector(triggers)) {}
    ~ReactiveSystem() override = default;

    void Activate() override { collector_->Activate(); }
    void Deactivate() override { collector_->Deactivate(); }
    void Clear() override { collector_->ClearCollectedEntities(); }

    void Execute() override {
        if (collector_->count() == 0) return;
        for (TEntity* e : *collector_) {
            if (Filter(*e)) {
                e->Retain(this);
                buffer_.push_back(e);
            }
        }
        collector_->ClearCollectedEntities();
        if (buffer_.empty()) return;
        struct ReleaseBatch {
            ReactiveSystem* self;
            ~ReleaseBatch() {
                for (TEntity* e : self->buffer_) e->Release(self);
                self->buffer_.clear();
            }
        } release{this};
        Execute(buffer_);
    }

    Collector<TEntity>& collector() { return *collector_; }

protected:
    virtual bool Filter(TEntity& entity) = 0;
    virtual void Execute(std::vector<TEntity*>& entities) = 0;

private:
    std::unique_ptr<Collector<TEntity>> collector_;
    std::vector<TEntity*> buffer_;
};

}  // namespace ecs
