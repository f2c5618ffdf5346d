/*
 * Tracks a shop visit in the player metrics, lays out the categories and scrolls to a requested
 * one. Before appearing, the popup resets the visit's metrics; after appearing, it records the
 * source, sends the funnel event and starts any focus. Update then adds to the duration and
 * repeats the layout every frame. The focus relies on the geometry the layout writes: bottom-edge
 * pivots on the categories and a content height that covers them.
 */
#include "screens/popups/ShopPopup.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/handlers/AnalyticsHandlerService.h"
#include "core/list/ListController.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/MetaApi.gen.h"
#include "meta/shop/ShopCategoryViewModel.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "ui/framework/UIScenePaths.h"

namespace {

// Returns null when the context, the component or its data is missing, and callers then skip the
// metrics but still do the rest of their work.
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
    // With a category requested, the old scroll position stays, and the tween in OnAfterAppear
    // starts from it.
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
    LayoutContent();
}

void ShopPopup::LayoutContent() {
    engine::RectTransform* content = RectOf(scrollView.content);
    if (content == nullptr) return;
    // The category list: the list controller on a child of the content; without one the content
    // is laid out by whoever filled it.
    ListController* categories = nullptr;
    // The assignment happens for every child tried, so the pointer ends as null when no direct
    // child has a list controller.
    for (engine::SceneObject* child : content->sceneObject().children())
        if ((categories = child->GetBehaviour<ListController>()) != nullptr) break;
    // An empty list leaves the content's size as it was.
    if (categories == nullptr || categories->Length() == 0) return;
    const float width = content->rect().width;
    float top = 0.0f;
    for (int c = 0; c < categories->Length(); ++c) {
        engine::SceneObject* row = (*categories)[c].SceneObject();
        ShopCategoryViewModel* category = row != nullptr ? row->GetBehaviour<ShopCategoryViewModel>() : nullptr;
        engine::RectTransform* rect = row != nullptr ? engine::RectTransform::Of(*row) : nullptr;
        // A skipped row takes no space, so hiding a category closes the gap on the next pass.
        if (category == nullptr || rect == nullptr || !row->activeSelf()) continue;
        // The products: rows of the category's list, left to right, wrapping at the content's width.
        float height = CATEGORY_TITLE_HEIGHT;
        if (ListController* list = category->sceneObject().GetBehaviourInChildren<ListController>(false)) {
            float x = 0.0f, rowTop = 0.0f, rowHeight = 0.0f;
            for (int i = 0; i < list->Length(); ++i) {
                engine::SceneObject* element = (*list)[i].SceneObject();
                engine::RectTransform* product = element != nullptr ? engine::RectTransform::Of(*element) : nullptr;
                if (product == nullptr) continue;
                const engine::Vector2 size = product->sizeDelta();
                // With a width of 1000 and products 480 wide, the second starts at 500 and ends at
                // 980, so it fits; the third would start at 1000 and wraps. The x > 0 test keeps a
                // product wider than the content at the start of its row instead of adding an
                // empty row before it.
                if (x > 0.0f && x + size.x > width) {
                    x = 0.0f;
                    rowTop += rowHeight + PRODUCT_SPACING;
                    rowHeight = 0.0f;
                }
                product->anchorMin({0.0f, 1.0f});
                product->anchorMax({0.0f, 1.0f});
                product->pivot({0.0f, 1.0f});
                product->anchoredPosition({x, -rowTop});
                x += size.x + PRODUCT_SPACING;
                // The tallest product sets the row's height, so the next row clears all of this
                // one.
                rowHeight = std::max(rowHeight, size.y);
            }
            if (engine::RectTransform* products = engine::RectTransform::Of(list->sceneObject())) {
                products->anchorMin({0.0f, 1.0f});
                products->anchorMax({0.0f, 1.0f});
                products->pivot({0.0f, 1.0f});
                products->sizeDelta({width, rowTop + rowHeight});
                products->anchoredPosition({0.0f, -CATEGORY_TITLE_HEIGHT});
            }
            // Two product rows 300 high give rowTop 320 plus 300, or 620; with the 90 title strip
            // the category is 710 high.
            height += rowTop + rowHeight;
        }
        // Anchored at the content's top by its bottom edge, so that its anchored y plus half its
        // height is its centre, as the focus on a category reads it.
        rect->anchorMin({0.5f, 1.0f});
        rect->anchorMax({0.5f, 1.0f});
        rect->pivot({0.5f, 0.0f});
        rect->sizeDelta({width, height});
        rect->anchoredPosition({0.0f, -(top + height)});
        top += height + PRODUCT_SPACING;
    }
    // The last category's trailing gap is dropped: heights of 710 and 400 leave top at 1150 and
    // the content at 1130. If every row was skipped, top is 0 and the clamp prevents a height of
    // -20.
    content->sizeDelta({content->sizeDelta().x, std::max(0.0f, top - PRODUCT_SPACING)});
}

void ShopPopup::FocusOnCategory(const std::string& category) {
    engine::RectTransform* content = RectOf(scrollView.content);
    engine::RectTransform* viewport = RectOf(scrollView.viewport);
    if (content == nullptr || viewport == nullptr) return;
    // How far the content can move: 1130 of content in a 700 viewport leaves 430.
    const float scrollable = content->sizeDelta().y - viewport->rect().height;
    engine::Log::Info(fmt::format("{}", scrollable));
    engine::SceneObject& scrollRoot = viewport->sceneObject();
    for (ShopCategoryViewModel* view : scrollRoot.GetBehavioursInChildren<ShopCategoryViewModel>(false)) {
        if (view->ID() != category) continue;
        const engine::RectTransform* rect = engine::RectTransform::Of(view->sceneObject());
        if (rect == nullptr) continue;
        const float centre = rect->anchoredPosition().y + rect->rect().height / 2.0f;
        // Positions below the content's top are negative, so the centre is negated to get the
        // scroll offset. With categories 710 and 400 high and 430 scrollable, the first has its
        // centre at -355 and scrolls to 355; the second has its centre at -930 and stops at 430.
        const float y = centre > 0.0f ? 0.0f : std::min(scrollable, -centre);
        engine::Tween::AnchorPos(content->sceneObject(), {0.0f, y}, FOCUS_SECONDS);
        return;
    }
}
