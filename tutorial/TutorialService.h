#pragma once
// The tutorial's game service. OnInit reads the stored preference "tutorial_disabled" (the
// tutorial is on unless it is 1), looks for its saved record and is ready at once; the flows and
// the tutorial events they listen to come with the tutorial's own issue. Start-up calls
// InitializePanel once the game has launched. Main thread only.
#include <memory>
#include <set>
#include <string>

#include "core/services/AbstractService.h"
#include "tutorial/TutorialAnalytics.h"
#include "tutorial/TutorialPersistency.h"

class TutorialPanel;

class TutorialService : public AbstractService {
public:
    static constexpr const char* DISABLED_KEY = "tutorial_disabled";
    static constexpr const char* PANEL_TAG = "TutorialCanvas";

    TutorialService(std::unique_ptr<TutorialPersistency> persistency, std::unique_ptr<TutorialAnalytics> analytics);

    void OnInit() override;
    void OnDestroy() override { Status = ServiceStatus::DESTROYED; }

    // Takes the TutorialPanel of the object tagged "TutorialCanvas", adding one when it has none;
    // without such an object logs an error and leaves the panel unset.
    void InitializePanel();

    // Whether the step with that id (exact, case-sensitive) has been completed; the steps are
    // recorded as the tutorial's flows complete them.
    bool IsStepCompleted(const std::string& id) const { return completedSteps_.contains(id); }

    bool isEnabled() const { return isEnabled_; }
    bool hasSavedData() const { return hasSavedData_; }
    TutorialPanel* panel() const { return panel_; }

private:
    std::unique_ptr<TutorialPersistency> persistency_;
    std::unique_ptr<TutorialAnalytics> analytics_;
    bool isEnabled_ = true;
    bool hasSavedData_ = false;
    TutorialPanel* panel_ = nullptr;
    std::set<std::string> completedSteps_;
};
