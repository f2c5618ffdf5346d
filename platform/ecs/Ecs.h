#pragma once
// The whole entity-component framework.
#include "platform/ecs/Collector.h"
#include "platform/ecs/Component.h"
#include "platform/ecs/Context.h"
#include "platform/ecs/ContextInfo.h"
#include "platform/ecs/Entity.h"
#include "platform/ecs/EntityIndex.h"
#include "platform/ecs/Exceptions.h"
#include "platform/ecs/Group.h"
#include "platform/ecs/Matcher.h"
#include "platform/ecs/RefCounter.h"
#include "platform/ecs/Signal.h"
#include "platform/ecs/Systems.h"
