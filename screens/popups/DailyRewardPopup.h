#pragma once
// The frame of the daily rewards. It has no code of its own: the daily-rewards view model on its
// window shows the week, the chests and the time to the next day, and asks for the claims.
#include "ui/framework/UIPopup.h"

class DailyRewardPopup : public UIPopup<> {};
