// The two service holders: typed getters over a locator, the hand-over of the static listeners and
// the destruction order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/services/AbstractService.h"
#include "core/services/AppServices.h"
#include "core/services/IHostService.h"
#include "platform/engine/testing/HeadlessEngine.h"

// A stand-in for a real game service type that the holder names.
class EffectHandlerService : public AbstractService {
public:
    // The reference is kept, not a copy, so the vector must still exist whenever OnDestroy runs.
    explicit EffectHandlerService(std::vector<std::string>& journal) : journal_(journal) {}
    void OnInit() override { Status = ServiceStatus::INITIALIZED; }
    void OnDestroy() override {
        journal_.push_back("destroy effects");
        Status = ServiceStatus::DESTROYED;
    }

private:
    std::vector<std::string>& journal_;
};

namespace {

using engine::testing::HeadlessEngine;

// A getter with no locator behind it throws KeyNotFoundException instead of returning null, so
// IsInitialized is the way to ask first. Once a locator is set, the getter hands back the same
// shared object that was registered.
TEST(AppServicesTest, GettersNeedALocatorAndFindTheRegisteredService) {
    HeadlessEngine h;
    EXPECT_FALSE(GameServices::IsInitialized());
    EXPECT_THROW(GameServices::EffectHandler(), KeyNotFoundException);
    EXPECT_THROW(AppServices::Host(), KeyNotFoundException);

    std::vector<std::string> journal;
    auto locator = std::make_shared<ServiceLocator>();
    auto effects = std::make_shared<EffectHandlerService>(journal);
    locator->RegisterService<EffectHandlerService>(effects);
    GameServices::SetLocator(locator);
    EXPECT_TRUE(GameServices::IsInitialized());
    EXPECT_EQ(GameServices::EffectHandler(), effects);
}

TEST(AppServicesTest, ListenersPresentAtHandOverHearTheLocatorUntilDestroy) {
    HeadlessEngine h;
    std::vector<std::string> journal;
    int early = 0, late = 0, destroyed = 0;
    // The address of a local counter serves as the listener's identity; the lambda does the
    // counting.
    AppServices::OnInitialized().Add(engine::Delegate<void()>(&early, [&] { ++early; }));
    AppServices::OnDestroyed().Add(engine::Delegate<void()>(&destroyed, [&] { ++destroyed; }));
    auto locator = std::make_shared<ServiceLocator>();
    locator->RegisterService<EffectHandlerService>(std::make_shared<EffectHandlerService>(journal));
    AppServices::SetLocator(locator);
    AppServices::OnInitialized().Add(engine::Delegate<void()>(&late, [&] { ++late; }));  // too late

    // The event is raised by hand: no initialising routine runs here, so the counts depend on the
    // hand-over alone. The listener added after SetLocator stays at 0.
    locator->OnInitialized.Invoke();
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 0);

    // One call has to reach the registered service's OnDestroy and the OnDestroyed listener added
    // before the hand-over, and leave the holder without services.
    AppServices::Destroy();
    EXPECT_EQ(journal, std::vector<std::string>{"destroy effects"});
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(AppServices::IsDestroyed());
    EXPECT_THROW(AppServices::GetService<EffectHandlerService>(), KeyNotFoundException);
    // The locator no longer calls the holder's listeners.
    locator->OnInitialized.Invoke();
    // The local shared pointer keeps the locator alive after Destroy, so it can be raised a second
    // time; a count of 2 would mean that the listener was still attached.
    EXPECT_EQ(early, 1);
}

}  // namespace
