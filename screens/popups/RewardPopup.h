#pragma once
// The chest reward popup: shows the chest named by `chestVisual` (the "default" chest when none
// matches), opens it on the first tap (or at once with `autoOpen`), brings the reward entries out
// of it one after another, and on closing starts every entry's paused coins. Play is paused in
// place while it shows.
//
// In a template: {"type": "RewardPopup", "id": "reward_popup", "listController": "List",
// "tapToOpenText": "TapToOpen", "tapToClaimText": "TapToClaim",
// "titles": [{"id": "default", "go": "Titles/Default"}, ...]}, paths as UIScenePaths.h reads them,
// resolved when initialised. The chests are every RewardChestAnimation under the popup.
#include <string>
#include <vector>

#include "core/list/ListController.h"
#include "gameui/rewards/RewardViewModel.h"
#include "gameui/shortcuts/UIViews.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "screens/popups/RewardChestAnimation.h"
#include "ui/framework/UIPopup.h"

class RewardPopup : public UIPopup<RewardPopupProperties> {
public:
    struct TitleData {
        std::string id;
        engine::ObjectRef<engine::SceneObject> go;
    };

    static constexpr float TEXT_FADE_SECONDS = 0.4f;
    static constexpr float ENTRY_SECONDS = 0.2f;
    static constexpr float ENTRY_STAGGER_SECONDS = 0.1f;
    static constexpr engine::Vector2 LIST_POSITION_AT_CHEST{0.0f, 110.0f};
    static constexpr const char* DEFAULT_CHEST = "default";

    engine::ObjectRef<ListController> listController;
    engine::ObjectRef<engine::CanvasGroup> tapToOpenText;
    engine::ObjectRef<engine::CanvasGroup> tapToClaimText;
    std::vector<TitleData> titles;
    std::vector<engine::ObjectRef<RewardChestAnimation>> chests;
    engine::ObjectRef<RewardChestAnimation> currentChest;
    bool isOpened = false;

    // The single tap area: opens the chest, then closes the popup.
    void ClosePopup();
    // Brings the entries out of the current chest (or the popup's centre without one).
    void AnimateObjects();

    struct Paths {
        std::string listController;
        std::string tapToOpenText;
        std::string tapToClaimText;
        std::vector<std::pair<std::string, std::string>> titles;  // (id, path)
    };
    void SetPaths(Paths paths) { paths_ = std::move(paths); }

protected:
    void OnInitialized() override;
    void OnBeforeAppear() override;
    void OnAfterEnabled() override;
    void OnBeforeDisappear() override;
    void OnAfterDisappear() override;

private:
    void OnChestAnimateObjects(RewardChestAnimation* chest);
    void Subscribe(RewardChestAnimation& chest);
    void Unsubscribe();
    void AddEntry(const RewardViewModel::RewardPair& pair);
    // The entries' view models in list order.
    std::vector<RewardViewModel*> Entries() const;

    Paths paths_;
    // Named but matched by no chest, and no "default" chest either: the tap brings the entries out.
    bool noChest_ = false;
    engine::ObjectRef<RewardChestAnimation> subscribed_;
};

// Registers RewardPopup and RewardChestAnimation for templates, and their handlers ("ClosePopup",
// "AnimateObjects") for the calls templates wire.
void RegisterRewardPopupBehaviours();
