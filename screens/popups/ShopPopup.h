#pragma once
// The shop: a scroll view over the shop's categories. Each opening counts in the player's shop
// metrics and is reported to the shop funnel; an opening for a category scrolls to it, one without
// starts at the top. The time the shop stays open is counted while its object is active.
#include <string>

#include "gameui/shortcuts/UIViews.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "ui/framework/UIPopup.h"

class MetaContext;

class ShopPopup : public UIPopup<ShopPopupProperties> {
public:
    static constexpr float FOCUS_SECONDS = 0.25f;
    // The layout of the category list: each category's title strip, the gap between products and
    // below each category.
    static constexpr float CATEGORY_TITLE_HEIGHT = 90.0f;
    static constexpr float PRODUCT_SPACING = 20.0f;

    // A scroll view: the visible viewport and the content that scrolls under it.
    struct ScrollView {
        engine::ObjectRef<engine::SceneObject> viewport;
        engine::ObjectRef<engine::SceneObject> content;
        // From a template: paths as UIScenePaths.h reads them, resolved when initialised.
        std::string viewportPath;
        std::string contentPath;
    };

    MetaContext* metaContext = nullptr;
    ScrollView scrollView;

    // The console's "shop": opens the shop with its default properties.
    static void Open();
    // Scrolls the content so that the first active category view with that id has its centre at
    // the top, within the scrollable height; nothing moves when no active view has the id.
    void FocusOnCategory(const std::string& category);
    // Stacks the shown categories down the content from its top, their products in rows from the
    // left, and sizes the content to them, so the scroll area knows how far it scrolls.
    void LayoutContent();

protected:
    void OnInitialized() override;
    void OnBeforeAppear() override;
    void OnAfterAppear() override;
    void Update() override;
};
