#pragma once
// The after-reading steps of the configuration components and records with raw fields: right
// after a component or record is read from the data, each turns its raw texts into the public
// fields that the game reads (script texts into function lists, price and weight texts into maps,
// tags into a list).
// A raw text that does not read as its form throws json::ReadException, so the component cannot be
// read, as with any member that does not read.

class ChestConfigComponent;
class CurrencyShopProductConfig;
class DailyRewardConfigComponent;
class ItemChestConfigComponent;
class ShopProductConfigComponent;
class TagComponent;
class TaskConfigComponent;
class TimedShopProductConfigComponent;
class PlayerLevelConfigComponentData;
class TasksConfigComponentRewardData;

// contentFunctions = the script calls of content, when content is not empty; else none.
void AfterRead(ChestConfigComponent& component);
// costMap from the "units: price+currency, price+currency" texts of cost; a unit count given twice fails.
void AfterRead(CurrencyShopProductConfig& component);
// chestRewardPoolList from chestRewardPool, and dayRewardPoolList from dayRewardPool (texts that
// are empty or "-" skipped).
void AfterRead(DailyRewardConfigComponent& component);
// weightMap from weights: "rarities" names the rarities, every other member is a key with weights.
void AfterRead(ItemChestConfigComponent& component);
// contentFunctions from content and triggerFunctions from trigger, each when its text is not empty.
void AfterRead(ShopProductConfigComponent& component);
// tagList = the pieces of tags split at ",", each trimmed (empty pieces stay); tags must be given.
void AfterRead(TagComponent& component);
// taskFunction = the one script call of script, rewardFunctions = the calls of rewardScript, each
// when its text is not empty.
void AfterRead(TaskConfigComponent& component);
// refreshCronExpression = refreshCron parsed as a cron expression, when refreshCron is not empty.
void AfterRead(TimedShopProductConfigComponent& component);

// The records (ecs/gen/Records.gen.h).
// rewardFunctions = the script calls of reward, when reward is not empty; else none.
void AfterRead(PlayerLevelConfigComponentData& record);
// rewards = the script calls of rewardScript, when rewardScript is not empty; else none.
void AfterRead(TasksConfigComponentRewardData& record);
