#pragma once
// The tutorial's panel behaviour on the scene object tagged "TutorialCanvas"; the tutorial's steps
// show their hints on it.
#include "platform/engine/Behaviour.h"

class TutorialPanel : public engine::Behaviour {};
