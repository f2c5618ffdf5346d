/*
 * Sends every show and hide through ShowPopup and HidePopup, which change one stack, `queue`, and
 * then work out the panel layout and the background's place from it anew. A shown popup is stacked
 * at once, but a hidden one leaves only in the callback given to its Hide, so a popup that is
 * still disappearing counts as stacked. Initialize has to come first, since it takes the panel
 * layer and resolves the parent nodes.
 */
#include "ui/layers/UIPopupLayer.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/logging/ClassName.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIFrameworkErrors.h"
#include "ui/framework/UIPopup.h"
#include "ui/framework/UIScenePaths.h"
#include "ui/layers/UILayersErrors.h"
#include "ui/layers/UIPopupBackground.h"

void UIPopupLayer::Initialize(UIControlModule& controlModule) {
    manager = &controlModule;
    panelLayer = controlModule.panelLayer;
    for (auto& p : priorities) {
        // A node set in code wins over the path. An entry with neither stays null, which ParentOf
        // hands on as the top level.
        if (p.transform || p.path.empty()) continue;
        p.transform = FindUIObject(sceneObject(), p.path);
        if (!p.transform) engine::Log::Error(fmt::format("UIPopupLayer: no parent node at \"{}\"", p.path));
    }
    if (!background && !backgroundPath_.empty()) {
        engine::SceneObject* o = FindUIObject(sceneObject(), backgroundPath_);
        background = o ? o->GetBehaviour<UIPopupBackground>() : nullptr;
        if (!background)
            engine::Log::Error(fmt::format("UIPopupLayer: no popup background at \"{}\"", backgroundPath_));
    }
}

void UIPopupLayer::Register(UIBase& element) {
    const std::type_index type(typeid(element));
    // Both keys are checked before either map changes, so a refused popup leaves no half
    // registration. The second key is the dynamic class, so two popups of one class clash even
    // with different ids.
    if (idPopupMap.count(element.ID()))
        throw DuplicateKeyException(fmt::format("A popup with the id \"{}\" is registered already", element.ID()));
    if (typePopupMap.count(type))
        throw DuplicateKeyException(
            fmt::format("A popup of class {} is registered already", logging::ShortClassName(type)));
    idPopupMap.emplace(element.ID(), &element);
    typePopupMap.emplace(type, &element);
}

void UIPopupLayer::Show(const std::string& id, UIPropertiesUpdate propertiesUpdate) {
    auto it = idPopupMap.find(id);
    if (it != idPopupMap.end()) ShowPopup(it->second, propertiesUpdate);
}

void UIPopupLayer::Show(std::type_index type, UIPropertiesUpdate propertiesUpdate) {
    auto it = typePopupMap.find(type);
    if (it != typePopupMap.end()) ShowPopup(it->second, propertiesUpdate);
}

void UIPopupLayer::Hide(const std::string& id) {
    auto it = idPopupMap.find(id);
    if (it != idPopupMap.end()) HidePopup(it->second);
}

void UIPopupLayer::Hide(std::type_index type) {
    auto it = typePopupMap.find(type);
    if (it != typePopupMap.end()) HidePopup(it->second);
}

void UIPopupLayer::ShowPopup(UIBase* popup, const UIPropertiesUpdate& propertiesUpdate) {
    // Must run before the stack changes, while back() is still the old top. Showing the top popup
    // again takes no focus away.
    if (!queue.empty() && queue.back().popup != popup)
        if (auto* top = dynamic_cast<IUIPopup*>(queue.back().popup)) top->LoseFocus();

    std::shared_ptr<IUIProperties> properties = popup->GetDefaultPropertyClone();
    // The update's result replaces the defaults and may be null: the popup then goes under the
    // Default parent and is stacked with null properties, which the layout and the background
    // search skip.
    if (propertiesUpdate) properties = propertiesUpdate(std::move(properties));
    auto popupProperties = std::dynamic_pointer_cast<UIPopupProperties>(properties);
    const UIPopupPriority priority = popupProperties ? popupProperties->priority : UIPopupPriority::Default;
    popup->SetParent(ParentOf(priority), -1);

    // Keeps one entry per popup: showing a again in [a, b] drops the old entry and gives [b, a].
    std::erase_if(queue, [popup](const PopupQueueItem& item) { return item.popup == popup; });
    if (properties && !popupProperties)
        throw InvalidCastException(fmt::format("Properties of class {} are not popup properties",
                                               logging::ShortClassName(typeid(*properties))));
    queue.push_back({popup, popupProperties});

    LayOutPanels();
    const std::string id = popup->ID();
    // Without a transition the callback runs inside this call, so OnPopupOpened comes before
    // OnPopupOpen; with one it comes after.
    popup->Show(properties, [this, id] { OnPopupOpened.Invoke(this, PopupEventArgs{id}); });
    UpdateDarkBackground();
    OnPopupOpen.Invoke(this, PopupEventArgs{id});
}

void UIPopupLayer::HidePopup(UIBase* popup) {
    const std::string id = popup->ID();
    // Raised for a registered popup even when it is not stacked. OnPopupClose follows only once
    // the popup runs the callback below.
    OnPopupBeforeClose.Invoke(this, PopupEventArgs{id});
    popup->Hide([this, popup, id] {
        bool wasTop = false;
        // Searched when the hide ends, since the stack may have changed since it was asked for.
        // The top is judged before the erase: in [a, b], b has index 1 and 1 + 1 equals the size
        // 2, so a gets the focus; removing a instead leaves b's focus alone.
        for (std::size_t i = queue.size(); i-- > 0;) {
            if (queue[i].popup != popup) continue;
            wasTop = i + 1 == queue.size();
            queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
        if (!queue.empty() && wasTop)
            if (auto* top = dynamic_cast<IUIPopup*>(queue.back().popup)) top->Focus();
        LayOutPanels();
        UpdateDarkBackground();
        // Comes last, so that a listener finds the stack, the panels and the background already
        // updated and can show the next popup from here.
        OnPopupClose.Invoke(this, PopupEventArgs{id});
    });
}

void UIPopupLayer::HideAll() {
    // A popup without transitions leaves the stack inside Hide, so walk from the top entry.
    for (std::size_t i = queue.size(); i-- > 0;) {
        // A single Hide can take out several entries when a listener of its events hides others,
        // so the index is checked against the current size.
        if (i >= queue.size()) continue;
        Hide(queue[i].popup->ID());
    }
}

bool UIPopupLayer::IsActive(const std::string& id) const {
    return std::any_of(queue.begin(), queue.end(),
                       [&id](const PopupQueueItem& item) { return item.popup->ID() == id; });
}

bool UIPopupLayer::HasActivePopup() const { return !queue.empty(); }

UIPanelSet UIPopupLayer::GetCurrentPanelLayout() const {
    // Laid from the bottom up, so an Override also wipes out what lower popups added. Base panels
    // p0 and p3, an Override with p1 and above it an Overlay with p2 give p1, p2.
    UIPanelSet layout = panelLayer ? panelLayer->BasePanelIds() : UIPanelSet{};
    for (const auto& item : queue) {
        if (!item.properties || !item.properties->panelData) continue;
        const PopupPanelData& data = *item.properties->panelData;
        switch (data.type) {
            case PopupPanelType::None:
                // Goes on to the next popup, while the `break` of the other cases leaves only the
                // switch and reaches the panel loop.
                continue;
            case PopupPanelType::Overlay:
                break;
            case PopupPanelType::Override:
                layout.Clear();
                break;
            default:
                throw ArgumentOutOfRangeException(fmt::format("Popup \"{}\" has panel data of the unknown type {}",
                                                              item.popup->ID(), static_cast<int>(data.type)));
        }
        // A panel set twice keeps its first place and takes the upper popup's properties. The
        // update ignores the properties it is offered and returns the popup's own, even null.
        for (const auto& panel : data.panels)
            layout.Set(panel.id, [properties = panel.properties](std::shared_ptr<IUIProperties>) {
                return std::shared_ptr<IUIProperties>(properties);
            });
    }
    return layout;
}

void UIPopupLayer::LayOutPanels() {
    if (!panelLayer) return;
    const UIPanelSet layout = GetCurrentPanelLayout();
    panelLayer->SetPanels(&layout);
}

void UIPopupLayer::UpdateDarkBackground() {
    if (!background) return;
    const PopupQueueItem* owner = nullptr;
    for (std::size_t i = queue.size(); i-- > 0;)
        if (queue[i].properties && queue[i].properties->background) {
            owner = &queue[i];
            break;
        }
    if (!owner) {
        background->Hide();
        return;
    }
    engine::SceneObject& node = background->sceneObject();
    node.SetParent(ParentOf(owner->properties->priority), true);
    // Putting the background first makes it count among the popup's lower siblings before the
    // index is read. With [background, a, b] and owner b at 2, index 1 gives [a, background, b],
    // directly behind b.
    node.SetAsFirstSibling();
    node.SetSiblingIndex(std::max(owner->popup->Instance().GetSiblingIndex() - 1, 0));

    std::function<void()> onClicked;
    const std::string id = owner->popup->ID();
    // Without this the callback stays empty: the background is still shown, but a click closes
    // nothing.
    if (owner->properties->closeOnBackgroundClicked && !id.empty())
        onClicked = [this, id] {
            // Prefers the control module's current popup layer, looked up at the click, and falls
            // back to this one.
            IUIPopupLayer* layer = manager && manager->popupLayer ? manager->popupLayer : this;
            layer->Hide(id);
        };
    background->Show(std::move(onClicked));
}

engine::SceneObject* UIPopupLayer::ParentOf(UIPopupPriority priority) const {
    for (const auto& p : priorities)
        if (p.priority == priority) return p.transform;
    return nullptr;
}
