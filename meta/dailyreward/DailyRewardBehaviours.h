#pragma once
// The daily-reward view models as template behaviour types, with their buttons' methods.
void RegisterDailyRewardBehaviours();
