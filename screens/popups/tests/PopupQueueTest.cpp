// The popup queue opens its popups one at a time, in order, each when the one before has closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/testing/HeadlessEngine.h"
#include "screens/popups/PopupQueue.h"
#include "ui/framework/testing/RecordingUI.h"

namespace {

TEST(PopupQueueTest, ShowsInOrderEachAfterTheLastClosedAndIgnoresOtherClosings) {
    engine::testing::HeadlessEngine h;
    ui_testing::RecordingUI ui(h);
    auto shown = [&] {
        std::vector<std::string> ids;
        for (const auto& r : ui.layer.requests) ids.push_back(r.id);
        return ids;
    };
    auto close = [](const std::string& id) { UIPopupLayerEvents::OnPopupClose.Invoke(nullptr, PopupEventArgs{id}); };
    {
        PopupQueue queue;
        queue.Push("a");
        queue.Push("b");
        queue.Push("c");
        EXPECT_EQ(shown(), (std::vector<std::string>{"a"}));
        EXPECT_EQ(queue.currentPopupId(), "a");

        close("settings_popup");  // not one of the queue's
        EXPECT_EQ(shown(), (std::vector<std::string>{"a"}));
        close("a");
        EXPECT_EQ(shown(), (std::vector<std::string>{"a", "b"}));
        close("a");  // already closed
        close("b");
        close("c");
        EXPECT_EQ(shown(), (std::vector<std::string>{"a", "b", "c"}));
        EXPECT_EQ(queue.currentPopupId(), "");

        queue.Push("d");  // nothing showing: at once
        EXPECT_EQ(shown(), (std::vector<std::string>{"a", "b", "c", "d"}));
    }
    close("d");  // the queue is gone and no longer listens
    EXPECT_TRUE(UIPopupLayerEvents::OnPopupClose.Empty());
}

}  // namespace
