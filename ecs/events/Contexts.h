#pragma once
// The one root of all entity state: the five contexts and the entity indices registered on them.
// Every part of the game reaches the contexts through Contexts::sharedInstance().
// The contexts are declared only: a source that uses one includes its ecs/gen/<Name>Api.gen.h.
#include <memory>
#include <string>
#include <vector>

namespace ecs {
class Entity;
}  // namespace ecs

class ConfigContext;
class GameContext;
class InputContext;
class MetaContext;
class QuestContext;

// One context of the root seen without its entity class (for code that walks all of them).
class IContext {
public:
    virtual ~IContext() = default;
    virtual const std::string& name() const = 0;
    virtual int count() const = 0;
    // The enabled entities, in creation order.
    virtual std::vector<ecs::Entity*> GetAllEntities() const = 0;
    // The framework's context reset: every entity destroyed, creation indices restarted.
    virtual void Reset() = 0;
};

class Contexts {
public:
    // Names of the entity indices, under which each context registers and looks them up.
    static constexpr const char* ConfigId = "ConfigId";
    static constexpr const char* Grid = "Grid";
    static constexpr const char* GridElementDefinition = "GridElementDefinition";
    static constexpr const char* GridElementEntityIndex = "GridElementEntityIndex";
    static constexpr const char* Scene = "Scene";
    static constexpr const char* TagEntityIndex = "TagEntityIndex";
    static constexpr const char* TaskSetTask = "TaskSetTask";
    static constexpr const char* UniqueId = "UniqueId";

    // Creates the contexts (config, game, input, meta, quest, in that order), then registers the
    // thirteen entity indices on them.
    Contexts();
    ~Contexts();
    Contexts(const Contexts&) = delete;
    Contexts& operator=(const Contexts&) = delete;

    // The root of the process: the first read creates it, later reads return the same root.
    static Contexts& sharedInstance();
    // Replaces the root of the process (test fixtures). Null drops it; the next read then
    // creates a new one. Whatever still refers to the old root's contexts must be gone first.
    static void sharedInstance(std::unique_ptr<Contexts> contexts);

    ConfigContext& config() { return *config_; }
    GameContext& game() { return *game_; }
    InputContext& input() { return *input_; }
    MetaContext& meta() { return *meta_; }
    QuestContext& quest() { return *quest_; }

    // A new list of the five contexts: config, game, input, meta, quest.
    std::vector<IContext*> allContexts() const;
    // Resets every context, in the order of allContexts(), and the state kept beside them.
    void Reset();

    // Where the special war stands beyond what its components show (battle/specialwar names the
    // values; 0 is no war under way). It is kept with the entities it belongs to, so a new root
    // starts without a war and a hash of the root's state sees it.
    int specialWarPhase() const { return specialWarPhase_; }
    void specialWarPhase(int phase) { specialWarPhase_ = phase; }

private:
    void InitializeEntityIndices();  // generated from the catalogues' entity-index marks

    template <class TContext>
    class Handle;

    std::unique_ptr<ConfigContext> config_;
    std::unique_ptr<GameContext> game_;
    std::unique_ptr<InputContext> input_;
    std::unique_ptr<MetaContext> meta_;
    std::unique_ptr<QuestContext> quest_;
    std::vector<std::unique_ptr<IContext>> handles_;
    int specialWarPhase_ = 0;
};
