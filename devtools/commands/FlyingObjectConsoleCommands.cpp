#include "devtools/commands/FlyingObjectConsoleCommands.h"

#include "devtools/console/OrvelConsoleCommandAttribute.h"

#include "screens/flying/GameFlyingObjects.h"

void RegisterFlyingObjectConsoleCommands() {
    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("new_area_text"),
                                             [] { NewAreaTextFlyingObject::Text(); });
}
