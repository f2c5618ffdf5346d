/*
 * Builds minions, enemies and board tiles as entities of the shared game context, each with a
 * position, a prefab path and a fresh GUID. The caller gets the entity back with its components
 * already added, and an enemy also receives a context widget chosen by its type id.
 */
#include <string>

#include "battle/level/LevelExtensions.h"
#include "core/utils/Guid.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/GameApi.gen.h"
#include "battle/contextui/ContextUIExtensions.h"

GameEntity* LevelExtensions::CreateMinion(engine::Vector3 position) {
    Contexts& contexts = Contexts::sharedInstance();
    GameEntity* minion = contexts.game().CreateEntity();
    minion->AddMinion(false, Vector2{});
    minion->AddPosition(position);
    minion->AddPrefab(MINION_PREFAB);
    minion->AddUniqueId(Guid::NewV4());
    // The life time is read from the config context at creation, so the skills config must be set
    // before a minion is made.
    minion->AddMinionLive(contexts.config().skillsConfig().minionLiveTime);
    return minion;
}

GameEntity* LevelExtensions::GenerateEnemy(engine::Vector3 position, const std::string& enemyType, double health,
                                           double damage) {
    GameEntity* enemy = Contexts::sharedInstance().game().CreateEntity();
    enemy->AddHealth(health);
    enemy->AddEnemyAttackPower(damage);
    enemy->AddEnemy(false, Vector2{});
    enemy->AddPosition(position);
    enemy->AddPrefab(ENEMY_PREFAB);
    enemy->AddConfigId(enemyType);
    enemy->AddUniqueId(Guid::NewV4());
    // The size check keeps the subtraction from wrapping on ids shorter than four characters.
    // "OrcBoss" has 7 characters, is compared from index 3 and matches; "Bossling" does not.
    const bool boss = enemyType.size() >= 4 && enemyType.compare(enemyType.size() - 4, 4, "Boss") == 0;
    ContextUIExtensions::AddContextUI(*enemy, boss ? BOSS_ENEMY_CONTEXT_UI : ENEMY_CONTEXT_UI);
    return enemy;
}

GameEntity* LevelExtensions::CreateBoard(engine::Vector3 position, int index) {
    GameEntity* board = Contexts::sharedInstance().game().CreateEntity();
    board->isBoard(true);
    board->AddPosition(position);
    board->AddPrefab(BOARD_PREFAB + std::to_string(index));
    board->AddUniqueId(Guid::NewV4());
    return board;
}
