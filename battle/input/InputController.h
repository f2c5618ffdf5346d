#pragma once
// The behaviour on "_Game" that turns the player's fingers into input entities. Start-up adds it
// after `Game`; until the touch input is built it holds no state and does nothing each frame.
#include "platform/engine/Object.h"

class InputController : public engine::Behaviour {};
