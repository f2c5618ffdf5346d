/*
 * Both calls read the engine afresh; no time is cached here.
 */
#include "core/gameservices/TimeService.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Time.h"

engine::DateTime TimeService::Now() const { return engine::Clock::UtcNow(); }

float TimeService::DeltaTime() const { return engine::Time::deltaTime(); }
