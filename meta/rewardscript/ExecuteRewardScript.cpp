/*
 * Runs a shop product's content functions one after another on a single context, passes that
 * context to the reward popup, and logs how long it took. A product without a function list skips
 * both steps and logs that instead.
 */
#include "meta/rewardscript/ExecuteRewardScript.h"

#include <chrono>

#include <fmt/format.h>

#include "core/script/AbstractOrvelScriptFunction.h"
#include "core/script/FunctionData.h"
#include "platform/engine/Log.h"
#include "gameui/shortcuts/UIHelper.h"

OrderedMap<std::string, int> ExecuteRewardScript(const ConfigEntity& product) {
    const auto started = std::chrono::steady_clock::now();
    if (product.hasShopProductConfig() && product.shopProductConfig().contentFunctions) {
        const ShopProductConfigComponent& config = product.shopProductConfig();
        FunctionData context;
        context.source = "shop";
        context.item = product.hasUniqueId() ? product.uniqueId().id : std::string();
        // Null entries are skipped. The context is not reset between functions, so return data
        // added by one is still there for the next and for the popup.
        for (const auto& function : *config.contentFunctions)
            if (function) function->Execute(&context);
        UIHelper::ShowRewardPopup(config.rewardChestId, {&context});
    } else {
        engine::Log::Info("Product doesn't have reward script.");
    }
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    engine::Log::Info(fmt::format("Script executed in {}ms", elapsed.count()));
    return {};
}
