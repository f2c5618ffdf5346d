#pragma once
// The tutorial's game service. It receives every tutorial event (an any-event listener of the
// bus), advances the running flow or starts the first eligible one, shows the new step on the
// panel, reports each finished step to analytics and records completed steps, completed flows and
// a checkpoint in the saved record "tutorial", each change flushed at once.
//
// OnInit reads the stored preference "tutorial_disabled" (the tutorial is on unless it is 1),
// loads the saved progress, starts listening to the bus and loads the flows of
// "Tutorial/TutorialFlows" (a one-time flow already completed is left out), warning of flows that
// can hold the tutorial. Start-up calls InitializePanel once the game has launched. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "core/services/AbstractService.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "tutorial/TutorialAnalytics.h"
#include "tutorial/TutorialData.h"
#include "tutorial/TutorialFlows.h"
#include "tutorial/TutorialPanel.h"
#include "tutorial/TutorialPersistency.h"

class TutorialService : public AbstractService {
public:
    static constexpr const char* DISABLED_KEY = "tutorial_disabled";
    static constexpr const char* PANEL_TAG = "TutorialCanvas";
    static constexpr const char* NO_PANEL_ERROR = "Tutorial started before tutorial panel initialization!";

    TutorialService(std::unique_ptr<ITutorialPersistency> persistency, std::unique_ptr<ITutorialAnalytics> analytics,
                    std::string flowsPath = TutorialFlows::PATH);
    // With a table of flows made already (a test's), in place of the resources'.
    TutorialService(std::unique_ptr<ITutorialPersistency> persistency, std::unique_ptr<ITutorialAnalytics> analytics,
                    std::shared_ptr<TutorialFlows> flows);
    ~TutorialService() override;
    TutorialService(const TutorialService&) = delete;
    TutorialService& operator=(const TutorialService&) = delete;

    void OnInit() override;
    // Stops listening to the bus and to the flows; the record is not written here.
    void OnDestroy() override;

    // Takes the TutorialPanel of the object tagged "TutorialCanvas", adding one when it has none;
    // without such an object logs an error and leaves the panel unbound.
    void InitializePanel();

    // The any-event listener: routes one event to the current flow, or starts the first eligible
    // flow in table order; ignored while the tutorial is off.
    void SendEvent(const std::string& id, const TutorialEventData& eventData);

    // Append the id and save, unless it is recorded already.
    void SetFlowCompleted(const std::string& flowId);
    void SetStepCompleted(const std::string& stepId);
    // Writes both and saves, every time.
    void SetCheckpoint(const std::string& flowId, const std::string& stepId);
    bool IsStepCompleted(const std::string& id) const;
    bool IsFlowCompleted(const std::string& id) const;

    // The developer's forced advance of the current flow, past its events and conditions.
    void GoToNextStep();
    // Resumes the flow of the saved checkpoint, if any.
    void LoadCheckpoint();

    const TutorialData& GetTutorialData() const { return data; }

    bool IsEnabled() const { return isEnabled; }
    // Writing false resets the current flow, takes the shown step down and ignores events from
    // then on; nothing is recorded. Writing true only sets the flag.
    void IsEnabled(bool enabled);
    bool IsTutorialActive() const { return currentFlow != nullptr; }
    // Empty when there is none.
    std::string CurrentFlowId() const;
    std::string CurrentStepId() const;

    TutorialPanel* tutorialPanel() const { return tutorialPanel_.get(); }
    const std::vector<std::shared_ptr<TutorialFlow>>& ActiveFlows() const { return activeFlows; }
    TutorialFlow* CurrentFlow() const { return currentFlow.get(); }
    // The flows' load-time problems (see TutorialFlows::Problems).
    const std::vector<std::string>& FlowProblems() const { return flowProblems_; }

    engine::Event<TutorialService*, const StepChangedEventArgs&> StepChanged;
    engine::Event<TutorialService*, const FlowEventArgs&> FlowStarted;
    engine::Event<TutorialService*, const FlowEventArgs&> FlowEnded;

    // The console commands "disable_tutorial" (also stores 1 under "tutorial_disabled") and
    // "next_tutorial_step", on the registered service; nothing before the game services exist.
    static void DisableTutorial();
    static void NextTutorialStep();

private:
    void InitializeFlows();
    void FlowOnStepChanged(TutorialFlow* sender, const StepChangedEventArgs& e);
    void EndCurrentFlow();
    void Listen(TutorialFlow& flow);
    void StopListening(TutorialFlow& flow);

    TutorialData data;
    std::unique_ptr<ITutorialPersistency> persistency;
    std::unique_ptr<ITutorialAnalytics> analytics;
    std::vector<std::shared_ptr<TutorialFlow>> activeFlows;
    std::shared_ptr<TutorialFlow> currentFlow;
    engine::ObjectRef<TutorialPanel> tutorialPanel_;
    bool isEnabled = true;
    bool listening_ = false;
    std::string flowsPath_;
    std::shared_ptr<TutorialFlows> givenTable_;
    std::shared_ptr<TutorialFlows> table_;
    std::vector<std::string> flowProblems_;
};
