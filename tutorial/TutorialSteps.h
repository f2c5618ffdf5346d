#pragma once
// The step parts that step templates carry, and the next button. Each part does one thing while
// its step is shown (see ITutorialStep in TutorialPanel.h). In a template, for example:
//   {"type": "BlockInput"}
//   {"type": "CompleteTutorialFlow", "flowId": "first_hit"}
//   {"type": "FadeInTutorialStep", "canvasGroup": "Content", "duration": 0.25, "delay": 0.5}
//   {"type": "HighlightBoard", "pieceIds": ["..."], "tilePositions": [[3, 4]], "useSortingOrders": true}
//   {"type": "HighlightUI", "objects": [{"id": "Slam", "raycast": true}]}
//   {"type": "ResizeForWorld"}
//   {"type": "SetWorldPosition", "worldPosition": [0, 1, 0], "frameDelay": 3}
//   {"type": "PauseGameTutorialStep"}
//   {"type": "NextButton", "id": "ok"}   (its Clicked is wired to a button's onClick)
// Object references ("canvasGroup") are paths as UIScenePaths.h reads them. Main thread only.
#include <string>
#include <vector>

#include "platform/engine/Canvas.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "tutorial/TutorialPanel.h"

class BlockInput : public engine::Behaviour, public ITutorialStep {
public:
    void Enter(const std::string& id) override;
    void Exit() override;
};

class CompleteTutorialFlow : public engine::Behaviour, public ITutorialStep {
public:
    std::string flowId;
    void Enter(const std::string& id) override;
    void Exit() override {}
};

class FadeInTutorialStep : public engine::Behaviour, public ITutorialStep {
public:
    engine::ObjectRef<engine::CanvasGroup> canvasGroup;
    float duration = 0.0f;
    float delay = 0.0f;

    void Enter(const std::string& id) override;
    void Exit() override {}
    float GetTutorialDelay() const { return delay; }

    void SetCanvasGroupPath(std::string path) { canvasGroupPath_ = std::move(path); }

private:
    std::string canvasGroupPath_;
};

class HighlightBoard : public engine::Behaviour, public ITutorialStep {
public:
    std::vector<std::string> pieceIds;
    std::vector<engine::Vector2Int> tilePositions;
    bool useSortingOrders = false;

    void Enter(const std::string& id) override;
    void Exit() override;
};

class HighlightUI : public engine::Behaviour, public ITutorialStep {
public:
    struct Data {
        std::string id;
        bool raycast = false;
    };
    std::vector<Data> objects;

    void Enter(const std::string& id) override;
    void Exit() override;
};

class ResizeForWorld : public engine::Behaviour, public ITutorialStep {
public:
    // The local scale for a screen of w × h pixels: 0.125 × max(0.5625 ÷ (w ÷ h) × 6.32, 6.32).
    static float ScaleFor(int width, int height);
    void Enter(const std::string& id) override;
    void Exit() override {}
};

class SetWorldPosition : public engine::Behaviour, public ITutorialStep {
public:
    engine::Vector3 worldPosition;
    int frameDelay = 0;

    void Enter(const std::string& id) override;
    void Exit() override {}
};

class PauseGameTutorialStep : public engine::Behaviour, public ITutorialStep {
public:
    void Enter(const std::string& id) override;
    void Exit() override;
};

class NextButton : public engine::Behaviour {
public:
    std::string id;
    // Sends "NextButtonClicked" with this id.
    void Clicked();
};

// Registers the step parts, the next button (with its handler "Clicked") and the panel for
// templates. Start-up calls it once, after RegisterTutorialUIBehaviours.
void RegisterTutorialStepBehaviours();
