#pragma once
// Registers the behaviour types of the battle's entity views that templates name: the view
// controllers of the fighters, board tiles, pickups, coins, fireball and finger trail, the
// characters, and the board and enemy view models. Start-up calls it once, in its fixed order.
void RegisterViewBehaviours();
