#pragma once
// Registers the context widgets' behaviour types that templates name:
//   {"type": "HeroContextUIObject"}, {"type": "EnemyContextUIObject"}, {"type": "MinionContextUIObject"},
//   {"type": "ContextUIAnchorObject", "position": [0, 1.2, 0]}, {"type": "ContextUIModule"}
// and the game's widget view models ("HeroViewModel", "MinionViewModel").
void RegisterContextUIBehaviours();
