#include "tutorial/TutorialService.h"

#include "core/logging/Dbg.h"
#include "core/persistence/IPersistenceService.h"
#include "core/services/AppServices.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "tutorial/TutorialPanel.h"

TutorialService::TutorialService(std::unique_ptr<TutorialPersistency> persistency,
                                 std::unique_ptr<TutorialAnalytics> analytics)
    : persistency_(std::move(persistency)), analytics_(std::move(analytics)) {}

void TutorialService::OnInit() {
    isEnabled_ = engine::PlayerPrefs::GetInt(DISABLED_KEY, 0) != 1;
    hasSavedData_ = persistency_ && persistency_->HasSavedData(*AppServices::Persistence());
    Status = ServiceStatus::INITIALIZED;
}

void TutorialService::InitializePanel() {
    engine::SceneObject* canvas = engine::Engine::Current().FindWithTag(PANEL_TAG);
    if (canvas == nullptr) {
        Dbg::LogError<TutorialService>("No object is tagged TutorialCanvas: the tutorial has no panel");
        return;
    }
    panel_ = canvas->GetBehaviour<TutorialPanel>();
    if (panel_ == nullptr) panel_ = canvas->AddBehaviour<TutorialPanel>();
}
