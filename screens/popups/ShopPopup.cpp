#include "screens/popups/ShopPopup.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/handlers/AnalyticsHandlerService.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/MetaApi.gen.h"
#include "meta/shop/ShopCategoryViewModel.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "ui/framework/UIScenePaths.h"

namespace {

PlayerMetricsData* Metrics(MetaContext* meta) {
    if (meta == nullptr || !meta->hasPlayerMetrics() || !meta->playerMetrics().data) return nullptr;
    return meta->playerMetrics().data.get();
}

engine::RectTransform* RectOf(const engine::ObjectRef<engine::SceneObject>& o) {
    return o ? engine::RectTransform::Of(*o) : nullptr;
}

}  // namespace

void ShopPopup::Open() { UIViews::Popup::Shop().Show(); }

void ShopPopup::OnInitialized() {
    metaContext = &Contexts::sharedInstance().meta();
    if (!scrollView.viewport && !scrollView.viewportPath.empty())
        scrollView.viewport = FindUIObject(sceneObject(), scrollView.viewportPath);
    if (!scrollView.content && !scrollView.contentPath.empty())
        scrollView.content = FindUIObject(sceneObject(), scrollView.contentPath);
}

void ShopPopup::OnBeforeAppear() {
    if (PlayerMetricsData* metrics = Metrics(metaContext)) {
        ++metrics->shopOpenIndex;
        metrics->shopDuration = 0.0f;
        metrics->shopLastSelectedItem.clear();
    }
    if (!properties || properties->category.empty())
        if (engine::RectTransform* content = RectOf(scrollView.content)) content->anchoredPosition({0.0f, 0.0f});
}

void ShopPopup::OnAfterAppear() {
    if (PlayerMetricsData* metrics = Metrics(metaContext)) metrics->shopSource = properties ? properties->source : "";
    GameServices::AnalyticsHandler()->SendIAPFunnelEvent("shop_open");
    if (properties && !properties->category.empty()) FocusOnCategory(properties->category);
}

void ShopPopup::Update() {
    if (PlayerMetricsData* metrics = Metrics(metaContext)) metrics->shopDuration += engine::Time::deltaTime();
}

void ShopPopup::FocusOnCategory(const std::string& category) {
    engine::RectTransform* content = RectOf(scrollView.content);
    engine::RectTransform* viewport = RectOf(scrollView.viewport);
    if (content == nullptr || viewport == nullptr) return;
    const float scrollable = content->sizeDelta().y - viewport->rect().height;
    engine::Log::Info(fmt::format("{}", scrollable));
    engine::SceneObject& scrollRoot = viewport->sceneObject();
    for (ShopCategoryViewModel* view : scrollRoot.GetBehavioursInChildren<ShopCategoryViewModel>(false)) {
        if (view->ID() != category) continue;
        const engine::RectTransform* rect = engine::RectTransform::Of(view->sceneObject());
        if (rect == nullptr) continue;
        const float centre = rect->anchoredPosition().y + rect->rect().height / 2.0f;
        const float y = centre > 0.0f ? 0.0f : std::min(scrollable, -centre);
        engine::Tween::AnchorPos(content->sceneObject(), {0.0f, y}, FOCUS_SECONDS);
        return;
    }
}
