/*
 * Runs the reward popup from showing to closing. OnBeforeAppear clears what the last showing left,
 * OnAfterEnabled picks the chest and title and fills the list with hidden entries, and
 * AnimateObjects brings them out, called by the chest's event or directly when no chest was found.
 * isOpened decides what a tap does in ClosePopup: open first, close afterwards. On the way out the
 * entries are collected before the list is cleared, since clearing it destroys their view models.
 */
#include "screens/popups/RewardPopup.h"

#include <utility>

#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"
#include "gameui/shortcuts/PopupPause.h"
#include "platform/engine/EngineErrors.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Template.h"
#include "platform/engine/Tween.h"
#include "platform/engine/UiEvent.h"
#include "ui/framework/UIScenePaths.h"

namespace {

// The running tween is killed first, as a fade still in progress would overwrite the new alpha.
void SetAlpha(const engine::ObjectRef<engine::CanvasGroup>& group, float alpha) {
    if (engine::CanvasGroup* g = group.get()) {
        engine::Tween::Kill(*g);
        g->alpha = alpha;
    }
}

// Fades from whatever alpha the group has now, so a caller that wants the full fade sets it to 0
// first.
void FadeIn(const engine::ObjectRef<engine::CanvasGroup>& group) {
    if (engine::CanvasGroup* g = group.get()) {
        engine::Tween::Kill(*g);
        engine::Tween::Fade(*g, 1.0f, RewardPopup::TEXT_FADE_SECONDS);
    }
}

// The visible content of a list entry: its first child.
engine::SceneObject* ContentOf(engine::SceneObject* entry) {
    return entry != nullptr && !entry->children().empty() ? entry->children().front() : nullptr;
}

}  // namespace

// References that are already set are kept; paths fill in only the empty ones.
void RewardPopup::OnInitialized() {
    if (!listController && !paths_.listController.empty())
        if (engine::SceneObject* o = FindUIObject(sceneObject(), paths_.listController))
            listController = o->GetBehaviour<ListController>();
    for (auto [field, path] :
         {std::pair{&tapToOpenText, &paths_.tapToOpenText}, std::pair{&tapToClaimText, &paths_.tapToClaimText}})
        if (!*field && !path->empty())
            if (engine::SceneObject* o = FindUIObject(sceneObject(), *path))
                *field = o->GetBehaviour<engine::CanvasGroup>();
    for (const auto& [titleId, path] : paths_.titles) titles.push_back({titleId, FindUIObject(sceneObject(), path)});
    chests.clear();
    for (RewardChestAnimation* chest : sceneObject().GetBehavioursInChildren<RewardChestAnimation>(true))
        chests.emplace_back(chest);
}

void RewardPopup::OnBeforeAppear() {
    // Paired with the release in OnAfterDisappear, so play stays paused for the whole showing.
    PopupPause::SetInPlace(true);
    Unsubscribe();
    currentChest.reset();
    for (const auto& chest : chests)
        if (chest) chest->sceneObject().SetActive(false);
    SetAlpha(tapToOpenText, 0.0f);
    SetAlpha(tapToClaimText, 0.0f);
    isOpened = false;
    noChest_ = false;
    if (listController) listController->ClearList();
}

// The chests play their clips, and the entries tween, once the popup's object is active.
void RewardPopup::OnAfterEnabled() {
    const RewardPopupProperties& p = properties ? *properties : *defaultProperties;
    if (!p.chestVisual.empty()) {
        if (!p.autoOpen) FadeIn(tapToOpenText);
        for (const auto& chest : chests) {
            if (!chest) continue;
            if (chest->ID() == p.chestVisual) {
                currentChest = chest;
                chest->sceneObject().SetActive(true);
                chest->Appear();
            } else {
                chest->sceneObject().SetActive(false);
            }
        }
        // Reached when no id matched. With chests "default" and "silver" and a chestVisual of
        // "gold", the loop above hides both, and this one then shows and plays "default".
        if (!currentChest)
            for (const auto& chest : chests)
                if (chest && chest->ID() == DEFAULT_CHEST) {
                    currentChest = chest;
                    chest->sceneObject().SetActive(true);
                    chest->Appear();
                    break;
                }
        if (currentChest)
            Subscribe(*currentChest);
        else
            noChest_ = true;
    }

    // A titleVisual that matches no id hides all the titles.
    for (const TitleData& title : titles)
        if (title.go) title.go->SetActive(title.id == p.titleVisual);

    // Items come before currencies, and this order also sets the order in which entries fly out.
    if (listController) {
        if (p.items)
            for (const auto& pair : *p.items) AddEntry(pair);
        if (p.currencies)
            for (const auto& [currencyId, data] : *p.currencies) AddEntry({currencyId, data});
    }

    // Must follow the filling of the list: Open may raise its event at once, and AnimateObjects
    // moves only the rows that exist by then.
    if (p.autoOpen) {
        isOpened = true;
        SetAlpha(tapToOpenText, 0.0f);
        if (currentChest)
            currentChest->Open();
        else
            AnimateObjects();
    }
}

void RewardPopup::AddEntry(const RewardViewModel::RewardPair& pair) {
    ListController::ListElementHandle& handle = listController->AddElement();
    // The callback holds `pair` by reference and relies on running before AddEntry returns,
    // because for currencies the pair is a temporary that ends with the call.
    handle.OnCreate<RewardViewModel>([&pair](RewardViewModel* viewModel) {
        if (viewModel) viewModel->Initialize(pair);
    });
    // A pooled row may still carry the tweens of its last showing.
    if (engine::SceneObject* content = ContentOf(handle.SceneObject())) {
        engine::Tween::Kill(*content);
        content->SetActive(false);
    }
    handle.OnDestroy([](engine::SceneObject* row) {
        if (RewardViewModel* viewModel = row ? row->GetBehaviour<RewardViewModel>() : nullptr) viewModel->Destroy();
    });
}

std::vector<RewardViewModel*> RewardPopup::Entries() const {
    std::vector<RewardViewModel*> entries;
    if (!listController) return entries;
    for (int i = 0; i < listController->Length(); ++i)
        if (engine::SceneObject* row = (*listController)[i].SceneObject())
            if (RewardViewModel* viewModel = row->GetBehaviour<RewardViewModel>()) entries.push_back(viewModel);
    return entries;
}

void RewardPopup::ClosePopup() {
    if (isOpened) {
        Close();
        return;
    }
    // Set before the chest opens, so a second tap during the open clip already closes the popup.
    isOpened = true;
    SetAlpha(tapToOpenText, 0.0f);
    if (currentChest)
        currentChest->Open();
    else if (noChest_)
        AnimateObjects();
}

void RewardPopup::OnChestAnimateObjects(RewardChestAnimation*) { AnimateObjects(); }

void RewardPopup::AnimateObjects() {
    engine::Vector3 start = transform().position();
    engine::Vector2 listPosition{0.0f, 0.0f};
    if (RewardChestAnimation* chest = currentChest.get()) {
        if (engine::SceneObject* spawn = chest->SpawnPoint()) start = spawn->transform().position();
        listPosition = LIST_POSITION_AT_CHEST;
    }
    if (listController) {
        engine::RectTransform::Ensure(listController->sceneObject()).anchoredPosition(listPosition);
        for (int i = 0; i < listController->Length(); ++i) {
            engine::SceneObject* content = ContentOf((*listController)[i].SceneObject());
            if (content == nullptr) continue;
            engine::Tween::Kill(*content);
            // The start is a world position, while the move ends at local zero, the content's
            // place within its own row.
            content->transform().position(start);
            content->transform().localScale({0.0f, 0.0f, 0.0f});
            content->SetActive(false);
            // Entry 0 starts at once and entry 3 after 0.3 s, arriving at 0.5 s.
            const float delay = static_cast<float>(i) * ENTRY_STAGGER_SECONDS;
            engine::ObjectRef<engine::SceneObject> shown(content);
            engine::TweenOptions move;
            move.delay = delay;
            // The content stays hidden through its delay, and the reference is checked because the
            // row may be gone by then.
            move.onStart = [shown] {
                if (shown) shown->SetActive(true);
            };
            engine::Tween::LocalMove(*content, {0.0f, 0.0f, 0.0f}, ENTRY_SECONDS, std::move(move));
            engine::TweenOptions scale;
            scale.delay = delay;
            engine::Tween::LocalScale(*content, {1.0f, 1.0f, 1.0f}, ENTRY_SECONDS, std::move(scale));
        }
    }
    SetAlpha(tapToClaimText, 0.0f);
    FadeIn(tapToClaimText);
}

void RewardPopup::OnBeforeDisappear() {
    // Comes first so that a chest still in its open clip can't restart the entries while the popup
    // leaves.
    Unsubscribe();
    for (RewardViewModel* entry : Entries()) entry->Collect();
}

void RewardPopup::OnAfterDisappear() {
    if (listController) listController->ClearList();
    // This copy keeps the properties alive through onClose, even if the callback replaces the
    // popup's own. The pause ends only after the callback has returned.
    const std::shared_ptr<RewardPopupProperties> shown = properties;
    if (shown && shown->onClose) shown->onClose();
    PopupPause::SetInPlace(false);
}

void RewardPopup::Subscribe(RewardChestAnimation& chest) {
    // Dropping the old subscription first keeps it to one chest, so one event can't bring the
    // entries out twice.
    Unsubscribe();
    chest.OnAnimateObjects.Add(
        RewardChestAnimation::AnimateObjectsEvent::Listener::Bind<&RewardPopup::OnChestAnimateObjects>(this));
    subscribed_ = &chest;
}

void RewardPopup::Unsubscribe() {
    if (RewardChestAnimation* chest = subscribed_.get())
        chest->OnAnimateObjects.Remove(
            RewardChestAnimation::AnimateObjectsEvent::Listener::Bind<&RewardPopup::OnChestAnimateObjects>(this));
    subscribed_.reset();
}

void RegisterRewardPopupBehaviours() {
    using engine::BehaviourRegistry;
    using engine::PersistentCalls;
    using engine::TemplateFields;
    PersistentCalls::Register<RewardPopup, &RewardPopup::ClosePopup>("RewardPopup", "ClosePopup");
    PersistentCalls::Register<RewardChestAnimation, &RewardChestAnimation::AnimateObjects>("RewardChestAnimation",
                                                                                           "AnimateObjects");
    BehaviourRegistry::Register<RewardPopup>("RewardPopup", [](RewardPopup& popup, const TemplateFields& f) {
        popup.id = f.String("id");
        RewardPopup::Paths paths{f.String("listController"), f.String("tapToOpenText"), f.String("tapToClaimText"), {}};
        // The list of titles is optional, but a malformed one throws instead of being skipped.
        if (f.Has("titles")) {
            const auto& list = f.json().at("titles");
            if (!list.is_array()) throw engine::TemplateException("\"titles\" is not a list");
            for (const auto& title : list) {
                if (!title.is_object())
                    throw engine::TemplateException("\"titles\" holds a value that is not an object");
                const TemplateFields t(title);
                paths.titles.emplace_back(t.String("id"), t.String("go"));
            }
        }
        popup.SetPaths(std::move(paths));
    });
    BehaviourRegistry::Register<RewardChestAnimation>(
        "RewardChestAnimation", [](RewardChestAnimation& chest, const TemplateFields& f) {
            chest.id = f.String("id");
            chest.appearClipName = f.String("appearClipName");
            chest.idleClipName = f.String("idleClipName");
            chest.openClipName = f.String("openClipName");
            // Without this field the rewards leave as soon as the open clip starts.
            chest.animateObjectsTime = f.Float("animateObjectsTime", 0.0f);
            chest.SetPaths(f.String("anim"), f.String("spawnPoint"));
        });
}
