/*
 * Drives the tutorial from the event bus. While no flow is current, SendEvent offers an event to
 * the eligible flows in turn until one runs; from then on events go to that flow alone until it
 * stops. The flow reports each change through its StepChanged event, which FlowOnStepChanged turns
 * into analytics, saved progress and the step on the panel. OnInit has to come first, since it
 * loads the progress that decides which flows take part.
 */
#include "tutorial/TutorialService.h"

#include <algorithm>

#include "core/logging/Dbg.h"
#include "core/services/AppServices.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"

namespace {
using AnyListener = TutorialEventDispatcher::EventDispatchAction;
using FlowListener = engine::Event<TutorialFlow*, const StepChangedEventArgs&>::Listener;

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}
}  // namespace

// persistency may be null, and progress then lives in memory only. analytics is required: it is
// used as soon as a step finishes.
TutorialService::TutorialService(std::unique_ptr<ITutorialPersistency> persistency_,
                                 std::unique_ptr<ITutorialAnalytics> analytics_, std::string flowsPath)
    : persistency(std::move(persistency_)), analytics(std::move(analytics_)), flowsPath_(std::move(flowsPath)) {}

TutorialService::TutorialService(std::unique_ptr<ITutorialPersistency> persistency_,
                                 std::unique_ptr<ITutorialAnalytics> analytics_, std::shared_ptr<TutorialFlows> flows)
    : persistency(std::move(persistency_)), analytics(std::move(analytics_)), givenTable_(std::move(flows)) {}

// Flows are shared and can outlive the service, so its listeners must come off them here; one left
// behind would call into a destroyed object. After OnDestroy listening_ is false and the bus is
// not touched again.
TutorialService::~TutorialService() {
    if (listening_)
        TutorialEventDispatcher::RemoveAnyEventListener(AnyListener::Bind<&TutorialService::SendEvent>(this));
    for (const auto& flow : activeFlows) StopListening(*flow);
}

void TutorialService::OnInit() {
    isEnabled = engine::PlayerPrefs::GetInt(DISABLED_KEY, 0) != 1;
    data = persistency ? persistency->Load() : TutorialData{};
    // Keeps a repeated OnInit from adding the listener twice, which would handle each event twice.
    if (!listening_) {
        TutorialEventDispatcher::AddAnyEventListener(AnyListener::Bind<&TutorialService::SendEvent>(this));
        listening_ = true;
    }
    InitializeFlows();
    Status = ServiceStatus::INITIALIZED;
}

void TutorialService::OnDestroy() {
    if (listening_)
        TutorialEventDispatcher::RemoveAnyEventListener(AnyListener::Bind<&TutorialService::SendEvent>(this));
    listening_ = false;
    for (const auto& flow : activeFlows) StopListening(*flow);
    Status = ServiceStatus::DESTROYED;
}

void TutorialService::Listen(TutorialFlow& flow) {
    flow.StepChanged.Add(FlowListener::Bind<&TutorialService::FlowOnStepChanged>(this));
}

void TutorialService::StopListening(TutorialFlow& flow) {
    flow.StepChanged.Remove(FlowListener::Bind<&TutorialService::FlowOnStepChanged>(this));
}

// Starts over from the table, so it can run again. The listeners come off before the clear,
// because activeFlows is the only record of which flows carry one. It relies on data being loaded
// already to leave out finished one-time flows.
void TutorialService::InitializeFlows() {
    for (const auto& flow : activeFlows) StopListening(*flow);
    activeFlows.clear();
    currentFlow.reset();
    table_ = givenTable_ ? givenTable_ : TutorialFlows::Load(flowsPath_);
    if (!table_) return;
    flowProblems_ = table_->Check();
    for (const TutorialFlows::FlowData& entry : table_->flows) {
        const std::shared_ptr<TutorialFlow>& flow = entry.flow;
        // Both conditions are needed: a completed flow that is not one-time stays in the list and
        // can run again.
        if (flow->oneTime && Contains(data.completedFlows, flow->flowId)) continue;
        // Clears what an earlier run may have left in a shared flow. Listen comes last, so nothing
        // raised during this set-up reaches the panel or the saved progress.
        flow->Reset();
        flow->Initialize();
        activeFlows.push_back(flow);
        Listen(*flow);
    }
}

void TutorialService::InitializePanel() {
    engine::SceneObject* canvas = engine::Engine::Current().FindWithTag(PANEL_TAG);
    if (canvas == nullptr) {
        Dbg::LogError<TutorialService>(std::string("No object is tagged ") + PANEL_TAG + ": the tutorial has no panel");
        return;
    }
    TutorialPanel* panel = canvas->GetBehaviour<TutorialPanel>();
    if (panel == nullptr) panel = canvas->AddBehaviour<TutorialPanel>();
    tutorialPanel_ = panel;
}

void TutorialService::SendEvent(const std::string& id, const TutorialEventData& eventData) {
    if (!isEnabled) return;
    if (currentFlow) {
        // Kept alive while it runs: a listener may disable the tutorial meanwhile.
        const std::shared_ptr<TutorialFlow> flow = currentFlow;
        flow->SendEvent(id, eventData);
        // The flow is completed only if it has stopped and is still the current one. If a listener
        // turned the tutorial off during the call, currentFlow is null by now and nothing may be
        // recorded.
        if (flow->IsRunning() || currentFlow != flow) return;
        EndCurrentFlow();
        return;
    }
    // A copy, since listeners called while a flow advances can change activeFlows.
    const std::vector<std::shared_ptr<TutorialFlow>> flows = activeFlows;
    for (const auto& flow : flows) {
        // True for an empty list, so a flow without requirements is eligible from the start. With
        // two required flows and one completed, the flow is passed over.
        const bool eligible = std::all_of(flow->requiredFlows.begin(), flow->requiredFlows.end(),
                                          [this](const std::string& r) { return Contains(data.completedFlows, r); });
        if (!eligible) continue;
        // Offering the event is the test itself: a flow that does not start on it is still not
        // running, and the next one gets its turn. The first StepChanged is raised inside this
        // call, so it comes before FlowStarted and while currentFlow is still null.
        flow->SendEvent(id, eventData);
        if (!flow->IsRunning()) continue;
        currentFlow = flow;
        FlowStarted.Invoke(this, FlowEventArgs{flow->flowId});
        return;
    }
}

// Records the completion and clears currentFlow before raising FlowEnded, so listeners already see
// the flow as completed and no flow as active. The local pointer keeps the flow alive for that
// last call.
void TutorialService::EndCurrentFlow() {
    const std::shared_ptr<TutorialFlow> flow = currentFlow;
    SetFlowCompleted(flow->flowId);
    if (flow->oneTime) {
        // Done before the erase, because OnDestroy and the destructor only reach flows that are
        // still in activeFlows.
        StopListening(*flow);
        activeFlows.erase(std::remove(activeFlows.begin(), activeFlows.end(), flow), activeFlows.end());
    }
    currentFlow.reset();
    FlowEnded.Invoke(this, FlowEventArgs{flow->flowId});
}

void TutorialService::FlowOnStepChanged(TutorialFlow* sender, const StepChangedEventArgs& e) {
    if (e.previousStep != nullptr) {
        // The flow being advanced is the current one, except for the first event of a flow that
        // starts (which has no previous step) and a checkpoint resumed before it is made current.
        TutorialFlow* flow = currentFlow ? currentFlow.get() : sender;
        // The index sent is two below the flow's next index: a next index of 3 reports step 1.
        analytics->SendTutorialStepEvent(flow->flowId, e.previousStep->id, flow->NextStepIndex() - 2);
        SetStepCompleted(e.previousStep->id);
    }
    // Uses sender, not currentFlow, because the first step of a starting flow can be a checkpoint
    // while currentFlow is still null.
    if (e.newStep != nullptr && e.newStep->isCheckpoint) SetCheckpoint(sender->flowId, e.newStep->id);
    if (TutorialPanel* panel = tutorialPanel_.get()) {
        panel->ShowStep(e.newStep);
    } else {
        Dbg::LogError<TutorialService>(NO_PANEL_ERROR);
    }
    // Raised last, when the progress is saved and the panel has already been given the new step.
    StepChanged.Invoke(this, e);
}

// A repeated id returns before the save, so it costs no write. CompleteTutorialFlow calls this
// too, with an id from its template; marking a flow here neither stops it nor takes it out of
// activeFlows.
void TutorialService::SetFlowCompleted(const std::string& flowId) {
    Dbg::Log<TutorialService>(flowId);
    if (Contains(data.completedFlows, flowId)) return;
    data.completedFlows.push_back(flowId);
    if (persistency) persistency->Save(data);
}

void TutorialService::SetStepCompleted(const std::string& stepId) {
    Dbg::Log<TutorialService>(stepId);
    if (Contains(data.completedSteps, stepId)) return;
    data.completedSteps.push_back(stepId);
    if (persistency) persistency->Save(data);
}

// There is one checkpoint for the whole tutorial, so a new one replaces that of any other flow.
void TutorialService::SetCheckpoint(const std::string& flowId, const std::string& stepId) {
    data.checkpoint.flowId = flowId;
    data.checkpoint.stepId = stepId;
    if (persistency) persistency->Save(data);
}

bool TutorialService::IsStepCompleted(const std::string& id) const { return Contains(data.completedSteps, id); }

bool TutorialService::IsFlowCompleted(const std::string& id) const { return Contains(data.completedFlows, id); }

void TutorialService::GoToNextStep() {
    if (!currentFlow) return;
    // Holds the flow while it advances, since a listener may clear currentFlow.
    const std::shared_ptr<TutorialFlow> flow = currentFlow;
    flow->GoToNextStep();
}

// Searches activeFlows only, so a checkpoint inside a finished one-time flow resumes nothing. As
// in SendEvent, the flow becomes current after its first StepChanged.
void TutorialService::LoadCheckpoint() {
    if (data.checkpoint.flowId.empty()) return;
    const std::vector<std::shared_ptr<TutorialFlow>> flows = activeFlows;
    for (const auto& flow : flows) {
        if (flow->flowId != data.checkpoint.flowId) continue;
        flow->LoadCheckpoint(data.checkpoint.stepId);
        if (!flow->IsRunning()) continue;
        currentFlow = flow;
        FlowStarted.Invoke(this, FlowEventArgs{flow->flowId});
        return;
    }
}

void TutorialService::IsEnabled(bool enabled) {
    if (!enabled) {
        // The flow is dropped without being completed. It stays in activeFlows and can start again
        // once the tutorial is turned back on.
        if (currentFlow) currentFlow->Reset();
        currentFlow.reset();
        if (TutorialPanel* panel = tutorialPanel_.get()) panel->ShowStep(nullptr);
    }
    isEnabled = enabled;
}

std::string TutorialService::CurrentFlowId() const { return currentFlow ? currentFlow->flowId : std::string(); }

std::string TutorialService::CurrentStepId() const {
    return currentFlow ? currentFlow->CurrentStepId() : std::string();
}

void TutorialService::DisableTutorial() {
    if (!GameServices::IsInitialized()) {
        Dbg::LogError<TutorialService>("disable_tutorial needs the game services, which are not built yet");
        return;
    }
    const std::shared_ptr<TutorialService> service = GameServices::Tutorial();
    service->IsEnabled(false);
    // Carries the choice over to the next OnInit; the flag set above lasts only as long as this
    // service.
    engine::PlayerPrefs::SetInt(DISABLED_KEY, 1);
}

void TutorialService::NextTutorialStep() {
    if (!GameServices::IsInitialized()) {
        Dbg::LogError<TutorialService>("next_tutorial_step needs the game services, which are not built yet");
        return;
    }
    const std::shared_ptr<TutorialService> service = GameServices::Tutorial();
    service->GoToNextStep();
}
