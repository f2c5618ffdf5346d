/*
 * Puts a pooled character under a fighter's view and drives it from the entity's components.
 * Registration adds the listeners and then calls BuildCharacter, which asks the subclass for a
 * template path and for the character behaviour on the object made from it. The move and attack
 * code works through the behaviour stored there, and does nothing to the animation when there is
 * none. Subclasses supply their component listener and template, and enemies also change the
 * facing rule and the way listeners come off.
 */
#include "battle/views/CharacterViewControllers.h"

#include <cmath>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/pools/SceneObjectPool.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"

namespace {
// This is 180 / pi, so pi / 2 radians become 90 degrees.
constexpr float RAD_TO_DEG = 57.29577951308232f;
}  // namespace

// ---- the shared part ---------------------------------------------------------------------------

void CharacterViewController::Show() {
    GameElementViewController::Show();
    // Clears the view's flag along with the animator's, so the next OnMove finds IsMove false and
    // switches the walk on.
    if (CharacterView* view = character()) view->SetMoveStatus(false);
    transform().localScale(engine::Vector3::one());
}

float CharacterViewController::FacingX(GameEntity& /*entity*/, Vector3 start, Vector3 target) const {
    // OnMove uses only the sign. From (2, 0, 0) to (5, 4, 0) the difference is (3, 4, 0) and the
    // result 0.6, which faces right.
    return (target - start).normalized().x;
}

void CharacterViewController::OnMove(GameEntity* entity, Vector3 startPosition, Vector3 targetPosition,
                                     GameEntity* /*targetEntity*/, float /*duration*/, float /*currentDuration*/,
                                     Easing::EaseType /*easeType*/, bool /*bezier*/,
                                     int /*targetEntityCreationIndex*/) {
    CharacterView* view = character();
    // The test keeps repeated events of one move from setting the animator parameter again.
    if (view != nullptr && !view->IsMove()) view->SetMoveStatus(true);
    const float d = FacingX(*entity, startPosition, targetPosition);
    // The whole scale is overwritten, so a different size given to the container would not survive
    // the first move.
    if (engine::SceneObject* flipped = containerObject())
        flipped->transform().localScale(d >= 0.0f ? Vector3{1.0f, 1.0f, 1.0f} : Vector3{-1.0f, 1.0f, 1.0f});
}

void CharacterViewController::OnMoveRemoved(GameEntity* /*entity*/) {
    if (CharacterView* view = character()) view->SetMoveStatus(false);
}

void CharacterViewController::AddMoveListeners(GameEntity& entity) {
    entity.AddMoveListener(static_cast<IMoveListener*>(this));
    entity.AddMoveRemovedListener(static_cast<IMoveRemovedListener*>(this));
}

void CharacterViewController::RemoveMoveListeners(GameEntity& entity) {
    // Each component is tested first, so this can also be called on an entity that no longer
    // carries the listeners.
    if (entity.hasMoveListener()) entity.RemoveMoveListener(static_cast<IMoveListener*>(this));
    if (entity.hasMoveRemovedListener()) entity.RemoveMoveRemovedListener(static_cast<IMoveRemovedListener*>(this));
}

void CharacterViewController::SetArrow(bool collect, Vector2 direction) {
    engine::SceneObject* arrow = directionObject();
    if (arrow == nullptr) return;
    arrow->SetActive(collect);
    // The turn about z that takes the up axis to (x, y): up turned by a goes to (-sin a, cos a).
    const float degrees =
        direction.x == 0.0f && direction.y == 0.0f ? 0.0f : std::atan2(-direction.x, direction.y) * RAD_TO_DEG;
    // Direction (1, 0) gives atan2(-1, 0), or -90 degrees, which turns the up axis to the right;
    // (-1, 0) gives 90. A zero direction leaves the arrow pointing up.
    arrow->transform().rotation(engine::Quaternion::Euler(0.0f, 0.0f, degrees));
}

void CharacterViewController::Attack() {
    if (CharacterView* view = character()) view->Harvest();
}

void CharacterViewController::Update() {
    GameEntity* entity = gameEntity();
    // Without an entity or a Position the view stays where it was last placed.
    if (entity == nullptr || !entity->hasPosition()) return;
    // Unchanged places are not written: a transform change makes the collider queries place
    // every collider again.
    if (const Vector3 value = entity->position().value; transform().position() != value) transform().position(value);
}

// Removes the old characters, clears both references, then fetches, places and records the new
// one. Without a container it returns before changing anything.
void CharacterViewController::BuildCharacter(GameEntity& entity) {
    SceneObjectPool& pool = SceneObjectPool::Instance();
    engine::SceneObject* parent = characterContainerObject();
    if (parent == nullptr) return;
    // The children are gathered before any is detached, because SetParent would change the list
    // being walked.
    std::vector<engine::SceneObject*> dropped;
    for (engine::SceneObject* child : parent->children())
        if (child->GetBehaviourInChildren<CharacterView>(true) != nullptr) dropped.push_back(child);
    for (engine::SceneObject* old : dropped) {
        old->SetParent(nullptr, false);
        // The one taken from the pool goes back there, to be placed again; one the template
        // itself carried is destroyed.
        if (old == pooledCharacter_.get())
            pool.PoolSceneObject(old);
        else
            engine::Destroy(old);
    }
    // Cleared before the early returns below, so a missing template leaves character() null
    // instead of pointing at the character just dropped.
    characterView_ = nullptr;
    pooledCharacter_ = nullptr;

    const std::string path = CharacterPath(entity);
    if (path.empty()) return;
    engine::SceneObject* made = pool.GetSceneObject(path);
    if (made == nullptr) return;
    made->SetParent(parent, false);
    // A pooled object can come back with the placement of its last use, so position and scale are
    // both reset under the new parent.
    made->transform().localPosition(engine::Vector3::zero());
    made->transform().localScale(engine::Vector3::one());
    made->SetActive(true);
    pooledCharacter_ = made;
    // When the expected behaviour is missing, the object stays in place, but character() is null,
    // so walk and attack calls pass it by.
    characterView_ = FindCharacterView(*made);
    if (!characterView_)
        engine::Log::Error("The character \"" + path + "\" of " + sceneObject().name() + " has no character view");
}

// ---- hero and minions --------------------------------------------------------------------------

void HeroViewController::RegisterListeners(GameEntity& entity) {
    GameElementViewController::RegisterListeners(entity);
    entity.AddHeroListener(static_cast<IHeroListener*>(this));
    AddMoveListeners(entity);
    // Every registration rebuilds the character. DeregisterListeners has no matching step here: it
    // takes off listeners and leaves the replacement to the next build.
    BuildCharacter(entity);
}

void HeroViewController::DeregisterListeners(GameEntity& entity) {
    // The hero and move listeners come off before the base's, the reverse of the order in which
    // they were added.
    if (entity.hasHeroListener()) entity.RemoveHeroListener(static_cast<IHeroListener*>(this));
    RemoveMoveListeners(entity);
    GameElementViewController::DeregisterListeners(entity);
}

void HeroViewController::OnHero(GameEntity* /*entity*/, bool collect, Vector2 direction) {
    SetArrow(collect, direction);
}

std::string HeroViewController::CharacterPath(GameEntity& /*entity*/) const { return CHARACTER_PREFAB; }

CharacterView* HeroViewController::FindCharacterView(engine::SceneObject& made) const {
    // Looking for HeroView and not just a CharacterView is what makes the static_cast in
    // characterView() valid.
    return made.GetBehaviour<HeroView>();
}

void MinionViewController::RegisterListeners(GameEntity& entity) {
    GameElementViewController::RegisterListeners(entity);
    entity.AddMinionListener(static_cast<IMinionListener*>(this));
    AddMoveListeners(entity);
    // Follows the same sequence as the hero's view, with the path and behaviour type taken from
    // the overrides below.
    BuildCharacter(entity);
}

void MinionViewController::DeregisterListeners(GameEntity& entity) {
    if (entity.hasMinionListener()) entity.RemoveMinionListener(static_cast<IMinionListener*>(this));
    RemoveMoveListeners(entity);
    GameElementViewController::DeregisterListeners(entity);
}

void MinionViewController::OnMinion(GameEntity* /*entity*/, bool collect, Vector2 direction) {
    SetArrow(collect, direction);
}

std::string MinionViewController::CharacterPath(GameEntity& /*entity*/) const { return CHARACTER_PREFAB; }

CharacterView* MinionViewController::FindCharacterView(engine::SceneObject& made) const {
    // Must stay a MinionView, the type characterView() casts to.
    return made.GetBehaviour<MinionView>();
}

// ---- enemies -----------------------------------------------------------------------------------

void EnemyViewController::RegisterListeners(GameEntity& entity) {
    GameElementViewController::RegisterListeners(entity);
    entity.AddEnemyListener(static_cast<IEnemyListener*>(this));
    AddMoveListeners(entity);
    BuildCharacter(entity);
}

void EnemyViewController::DeregisterListeners(GameEntity& entity) {
    GameElementViewController::DeregisterListeners(entity);
    // Only a live entity has its listeners removed now. One that is disabled or destroyed is
    // remembered in leftOn_, so OnDestroy can still remove them if the entity outlasts this view.
    if (entity.isEnabled() && !entity.isDestroyed())
        RemoveOwnListeners(entity);
    else
        leftOn_ = &entity;
}

void EnemyViewController::RemoveOwnListeners(GameEntity& entity) {
    if (entity.hasEnemyListener()) entity.RemoveEnemyListener(static_cast<IEnemyListener*>(this));
    RemoveMoveListeners(entity);
}

void EnemyViewController::OnDestroy() {
    GameElementViewController::OnDestroy();
    // The reference gives null once the entity is gone, and then there is nothing left to take
    // off.
    if (GameEntity* entity = leftOn_.get()) RemoveOwnListeners(*entity);
    leftOn_.reset();
}

void EnemyViewController::OnEnemy(GameEntity* /*entity*/, bool collect, Vector2 direction) {
    SetArrow(collect, direction);
}

// Goes from the entity's ConfigId to its configuration record and from there to the record's
// Prefab path. A break anywhere in that chain returns an empty path, on which BuildCharacter stops
// with no character placed.
std::string EnemyViewController::CharacterPath(GameEntity& entity) const {
    if (!entity.hasConfigId()) {
        engine::Log::Error("EnemyViewController: " + entity.ToString() + " has no ConfigId, so no character");
        return {};
    }
    ConfigEntity* config = ConfigManager::GetConfig(entity.configId().id);
    if (config == nullptr) return {};
    if (!config->hasPrefab()) {
        engine::Log::Error("EnemyViewController: the enemy type " + entity.configId().id + " has no Prefab");
        return {};
    }
    return config->prefab().path;
}

CharacterView* EnemyViewController::FindCharacterView(engine::SceneObject& made) const {
    // Enemies share the hero's behaviour type, and the special enemy inherits this lookup, so its
    // template needs a HeroView too.
    return made.GetBehaviour<HeroView>();
}

float EnemyViewController::FacingX(GameEntity& entity, Vector3 start, Vector3 target) const {
    // With the hero at x 0 and an enemy pushed along x from 2 to 3, hero minus target is -3, so
    // the result is -1 and the enemy faces left, towards the hero. The ordinary rule would give 1
    // and turn its back.
    if (FacesHeroWhenPushed() && entity.hasEnemyForce()) {
        GameEntity* hero = Contexts::sharedInstance().game().heroEntity();
        if (hero != nullptr && hero->hasPosition()) return (hero->position().value - target).normalized().x;
    }
    // Also reached by a pushed enemy when there is no hero or the hero has no Position.
    return CharacterViewController::FacingX(entity, start, target);
}

// The fixed template means a special enemy needs neither a ConfigId nor a Prefab record to get its
// character.
std::string SpecialEnemyViewController::CharacterPath(GameEntity& /*entity*/) const { return CHARACTER_PREFAB; }
