#pragma once
// Pages a horizontal list of packs one pack at a time: the left and right buttons move the list's
// content so that the pack at the new index sits at the left edge, eased over half a second of
// scaled time, and show only where there is a pack to move to.
#include "core/list/ListController.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

class ShopPackNavigation : public engine::Behaviour {
public:
    static constexpr float MOVE_SECONDS = 0.5f;

    engine::ObjectRef<ListController> listController;
    engine::ObjectRef<engine::SceneObject> leftButton;
    engine::ObjectRef<engine::SceneObject> rightButton;
    int currentIndex = 0;
    // Whether a move runs.
    bool currentAnim = false;

    void MoveLeft();
    void MoveRight();

protected:
    void OnEnable() override;
    void Update() override;

private:
    void StartMove();
    void UpdateButtons();

    bool updateButtonsNextFrame_ = false;
    float elapsed_ = 0.0f;
    float startX_ = 0.0f;
    float targetX_ = 0.0f;
};
