/*
 * Declares one command and one integer variable on PlayerLevelUpSystem. The command's single
 * argument is shown as "count", and SetPlayerLevel fills both of the variable's function slots.
 */
#include "devtools/commands/PlayerConsoleCommands.h"

#include "devtools/console/OrvelConsoleCommandAttribute.h"
#include "ecs/gen/MetaApi.gen.h"
#include "meta/player/PlayerLevelUpSystem.h"

void RegisterPlayerConsoleCommands() {
    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("level_up"),
                                             &PlayerLevelUpSystem::LevelUpPlayer, {"count"});
    OrvelConsoleDeclarations::DeclareVariable<int>(OrvelConsolePropertyAttribute("player_level"),
                                                   &PlayerLevelUpSystem::SetPlayerLevel,
                                                   &PlayerLevelUpSystem::SetPlayerLevel);
}
