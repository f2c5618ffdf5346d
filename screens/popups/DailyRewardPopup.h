#pragma once
// The frame of the daily rewards; the daily-rewards view model inside it does the work.
#include "ui/framework/UIPopup.h"

class DailyRewardPopup : public UIPopup<> {};
