#pragma once
// The views of the battle's fighters: the hero, the minions, the enemies and the special enemy.
// Each places its character (a separate template, taken from the pool) in its character container,
// follows its entity every frame, switches the walk animation on while the entity moves, flips its
// container to face the way it walks, and points its direction arrow while the entity collects.
#include <string>

#include "battle/views/CharacterView.h"
#include "battle/views/ViewParts.h"
#include "battle/world/GameElementViewController.h"
#include "platform/ecs/EntityRef.h"

class CharacterViewController : public GameElementViewController, public IMoveListener, public IMoveRemovedListener {
public:
    // The arrow showing the entity's direction (none unless the template names one).
    views::ObjectPart directionGo;
    // The object flipped to face left or right (the view's object unless named).
    views::ObjectPart container;
    // Where the character is placed (the view's object unless named).
    views::ObjectPart characterContainer;

    // The character placed by the last registration, none before it or when it could not be built.
    CharacterView* character() const { return characterView_.get(); }

    // Base, then the walk off and the view's own scale back to 1.
    void Show() override;
    // Walk on (when off) and face the way of the move: right when the x of the unit vector is 0 or
    // more, left otherwise.
    void OnMove(GameEntity* entity, Vector3 startPosition, Vector3 targetPosition, GameEntity* targetEntity,
                float duration, float currentDuration, Easing::EaseType easeType, bool bezier,
                int targetEntityCreationIndex) override;
    void OnMoveRemoved(GameEntity* entity) override;

    engine::SceneObject* containerObject() { return container.Get(sceneObject(), "view", "container", true); }
    engine::SceneObject* characterContainerObject() {
        return characterContainer.Get(sceneObject(), "view", "character container", true);
    }
    engine::SceneObject* directionObject() { return directionGo.Get(sceneObject(), "view", "direction arrow", false); }

protected:
    // The template of the entity's character; empty when it has none (logged by the caller's rule).
    virtual std::string CharacterPath(GameEntity& entity) const = 0;
    // The character behaviour of this kind of view on a built character, or null.
    virtual CharacterView* FindCharacterView(engine::SceneObject& character) const = 0;
    // The x that decides the facing of a move from `start` to `target`.
    virtual float FacingX(GameEntity& entity, Vector3 start, Vector3 target) const;

    // Drops the characters in the character container and places a new one from the pool.
    void BuildCharacter(GameEntity& entity);
    void AddMoveListeners(GameEntity& entity);
    void RemoveMoveListeners(GameEntity& entity);
    // Shows the arrow while collecting, turned from the up axis to the direction.
    void SetArrow(bool collect, Vector2 direction);
    // Plays the attack animation of the character.
    void Attack();

    // Follows the entity's Position.
    void Update() override;

private:
    engine::ObjectRef<CharacterView> characterView_;
    // The character this view took from the pool; it goes back there when the view rebuilds.
    engine::ObjectRef<engine::SceneObject> pooledCharacter_;
};

class HeroViewController : public CharacterViewController, public IHeroListener {
public:
    static constexpr const char* CHARACTER_PREFAB = "Prefabs/Character";

    HeroView* characterView() const { return static_cast<HeroView*>(character()); }

    void RegisterListeners(GameEntity& entity) override;
    void DeregisterListeners(GameEntity& entity) override;
    void OnHero(GameEntity* entity, bool collect, Vector2 direction) override;
    // The target of the character's attack animation event.
    void HeroAttack() { Attack(); }

protected:
    std::string CharacterPath(GameEntity& entity) const override;
    CharacterView* FindCharacterView(engine::SceneObject& character) const override;
};

class MinionViewController : public CharacterViewController, public IMinionListener {
public:
    static constexpr const char* CHARACTER_PREFAB = "Prefabs/CharacterMinion";

    MinionView* characterView() const { return static_cast<MinionView*>(character()); }

    void RegisterListeners(GameEntity& entity) override;
    void DeregisterListeners(GameEntity& entity) override;
    void OnMinion(GameEntity* entity, bool collect, Vector2 direction) override;
    void HeroAttack() { Attack(); }

protected:
    std::string CharacterPath(GameEntity& entity) const override;
    CharacterView* FindCharacterView(engine::SceneObject& character) const override;
};

// An enemy's character is the template its type's configuration record names. A pushed enemy
// (with EnemyForce) keeps facing the hero. Returned because its entity was destroyed, the view
// leaves its enemy and move listeners on that entity, which goes away with them.
class EnemyViewController : public CharacterViewController, public IEnemyListener {
public:
    HeroView* characterView() const { return static_cast<HeroView*>(character()); }

    void RegisterListeners(GameEntity& entity) override;
    void DeregisterListeners(GameEntity& entity) override;
    void OnEnemy(GameEntity* entity, bool collect, Vector2 direction) override;
    void EnemyAttack() { Attack(); }

protected:
    std::string CharacterPath(GameEntity& entity) const override;
    CharacterView* FindCharacterView(engine::SceneObject& character) const override;
    float FacingX(GameEntity& entity, Vector3 start, Vector3 target) const override;
    // Whether a pushed enemy faces the hero rather than its way.
    virtual bool FacesHeroWhenPushed() const { return true; }
    // Also takes its listeners off an entity it left them on, should the view go first.
    void OnDestroy() override;

private:
    void RemoveOwnListeners(GameEntity& entity);

    ecs::EntityRef<GameEntity> leftOn_;
};

// The special enemy: an enemy view with its own character and no push facing.
class SpecialEnemyViewController : public EnemyViewController {
public:
    static constexpr const char* CHARACTER_PREFAB = "Prefabs/CharacterSpecialEnemy";

protected:
    std::string CharacterPath(GameEntity& entity) const override;
    bool FacesHeroWhenPushed() const override { return false; }
};
