/*
 * Declares one float variable; Game::Timescale is passed twice because the same name serves both
 * reading and writing.
 */
#include "devtools/commands/GameConsoleVariables.h"

#include "battle/game/Game.h"
#include "devtools/console/OrvelConsoleCommandAttribute.h"

void RegisterGameConsoleVariables() {
    OrvelConsoleDeclarations::DeclareVariable<float>(OrvelConsolePropertyAttribute("timescale"), &Game::Timescale,
                                                     &Game::Timescale);
}
