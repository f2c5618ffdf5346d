#pragma once
// Behaviours live with scene objects; see SceneObject.h.
#include "platform/engine/SceneObject.h"
