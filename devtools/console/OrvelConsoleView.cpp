/*
 * Drives the console window: the input line, the log text, the completion list and the
 * quick-access menu. A change of the text or the caret leads to OnCaretChanged, which cuts the
 * line into tokens, asks OrvelConsole for candidates and shows or hides the list; a picked row
 * comes back as an event and replaces the token at the caret. A submitted line goes to
 * OrvelConsole::Execute, and its output returns through the logger's change event, which the view
 * follows from Show until Hide. Parts are found by template paths in the Resolve methods, which
 * can run before Awake.
 */
#include "devtools/console/OrvelConsoleView.h"

#include <algorithm>

#include <fmt/format.h>

#include "devtools/console/OrvelConsole.h"
#include "devtools/console/OrvelConsoleCommandAttribute.h"
#include "devtools/console/OrvelConsoleLogger.h"
#include "devtools/console/OrvelConsoleStatement.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransformUtility.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Screen.h"
#include "platform/engine/UiEvent.h"

namespace {

// The advance of one character of the input's text, as a share of its font size: the input shows
// a monospaced line closely enough for placing the completion list.
constexpr float CHARACTER_ADVANCE = 0.6f;
// FitHeight waits this many frames between two checks, so a change of the visible height can take
// that long to show.
constexpr int HEIGHT_CHECK_FRAMES = 10;

// An empty path means that the template names no such part, so the answer is null and not the
// starting object.
engine::SceneObject* Under(engine::SceneObject& from, const std::string& path) {
    if (path.empty()) return nullptr;
    return engine::PersistentCalls::FindTarget(from, path);
}

template <class T>
T* BehaviourUnder(engine::SceneObject& from, const std::string& path) {
    engine::SceneObject* found = Under(from, path);
    return found ? found->GetBehaviour<T>() : nullptr;
}

// Null both when nothing is selected and when there is no event system.
engine::SceneObject* Selection() {
    const engine::EventSystem* events = engine::EventSystem::current();
    return events ? events->currentSelectedGameObject() : nullptr;
}

void SetSelection(engine::SceneObject* object) {
    if (engine::EventSystem* events = engine::EventSystem::current()) events->SetSelectedGameObject(object);
}

// The whole state of the debug panel: Show sets it, isShown reports it and Reset clears it.
bool debugPanelShown = false;

}  // namespace

// --- AutoCompleteElement ---

void AutoCompleteElement::Awake() {
    if (!contentText) contentText = sceneObject().GetBehaviourInChildren<engine::Text>(true);
    // A click ends in Selected, the same method that the list's Update calls for the return key.
    if (auto* button = GetBehaviour<engine::Button>())
        clickHandle_ = button->onClick.AddListener([this] { Selected(); });
}

void AutoCompleteElement::OnDestroy() {
    if (auto* button = GetBehaviour<engine::Button>(); button && clickHandle_ >= 0)
        button->onClick.RemoveListener(clickHandle_);
}

// Rows are pooled, so this has to overwrite all that the last use left behind: the text, the
// highlight and the action.
void AutoCompleteElement::Set(const std::string& text, std::function<void()> action) {
    if (!contentText) contentText = sceneObject().GetBehaviourInChildren<engine::Text>(true);  // not awake yet
    if (engine::Text* shown = contentText.get()) {
        shown->text = text;
        shown->color = unselectedTextColor;
    }
    onSelected = std::move(action);
}

// The copy keeps the callable alive while it runs. A "..." row's action calls UpdateList, which
// puts this very row back into the pool and can take it out again at once; Set then replaces
// onSelected in the middle of the call.
void AutoCompleteElement::Selected() {
    if (onSelected) {
        const std::function<void()> action = onSelected;  // the action may rebuild the list
        action();
    }
}

// Changes the colour alone. The event system's selection, from which the list works out its
// focused row, is set in AutoCompleteLayoutView::Select.
void AutoCompleteElement::OnSelect() {
    if (engine::Text* shown = contentText.get()) shown->color = selectedTextColor;
}

void AutoCompleteElement::OnDeselect() {
    if (engine::Text* shown = contentText.get()) shown->color = unselectedTextColor;
}

void AutoCompleteElement::OnPointerDown(engine::PointerEventData& /*eventData*/) { OnSelect(); }

void AutoCompleteElement::OnPointerUp(engine::PointerEventData& /*eventData*/) { OnDeselect(); }

// --- AutoCompleteLayoutView ---

void AutoCompleteLayoutView::Awake() { Resolve(); }

// Fills just what is still empty, so it can run from Awake and again from each SetElements.
// Without a container the rows go under the list's own object. A template that fails to load stays
// null, so it is tried, and the error logged, on each call.
void AutoCompleteLayoutView::Resolve() {
    if (!rectTransform) rectTransform = engine::RectTransform::Of(sceneObject());
    if (!listContainer) listContainer = Under(sceneObject(), listContainerPath);
    if (!listContainer) listContainer = &sceneObject();
    if (!rowTemplate && !templatePath.empty()) {
        rowTemplate = engine::Template::Load(templatePath);
        if (!rowTemplate)
            engine::Log::Error(fmt::format("AutoCompleteLayoutView: no row template \"{}\"", templatePath));
    }
}

bool AutoCompleteLayoutView::IsShown() const { return sceneObject().activeSelf(); }

// Gives a pooled row, dropping references whose object is gone, or a new inactive one when the
// pool is used up. The row has left the pool by then, so the caller must put it into currentList
// or back into the pool, or it is lost for reuse. Null means that there is no template or no
// container.
engine::SceneObject* AutoCompleteLayoutView::TakeRow() {
    while (!pool.empty()) {
        engine::SceneObject* row = pool.back().get();
        pool.pop_back();
        if (row) return row;
    }
    if (!rowTemplate || !listContainer) return nullptr;
    engine::SceneObject* row = rowTemplate->Instantiate(listContainer.get());
    row->transform().localPosition({0.0f, 0.0f, 0.0f});
    row->transform().localScale({1.0f, 1.0f, 1.0f});
    row->SetActive(false);
    return row;
}

void AutoCompleteLayoutView::AddRow(const std::string& text, std::function<void()> action) {
    engine::SceneObject* row = TakeRow();
    if (!row) {
        engine::Log::Error("AutoCompleteLayoutView: no row to show \"" + text + "\"");
        return;
    }
    row->SetActive(true);
    // Each added row becomes the first sibling, so the sibling order runs against currentList.
    // Positions, focus and key navigation all go by currentList, where the first row added has
    // index 0.
    row->SetAsFirstSibling();
    if (auto* element = row->GetBehaviour<AutoCompleteElement>()) element->Set(text, std::move(action));
    currentList.emplace_back(row);
}

// Shows a new list from its first page. The position is a screen point, as GetCaretPosition
// returns it, and moves the list sideways only.
void AutoCompleteLayoutView::SetElements(const std::vector<std::string>& list, engine::Vector2 position) {
    Resolve();  // first shown before its first activation
    // Done once: later calls keep the pool, so that rows are reused from one list to the next.
    if (!poolCreated) {
        pool.clear();
        poolCreated = true;
    }
    if (rowTemplate) {
        // Takes a row just to measure it and puts it straight back, where the first AddRow can
        // pick it up. Layout needs the height, so this comes before UpdateList.
        if (engine::SceneObject* probe = TakeRow()) {
            if (const engine::RectTransform* rect = engine::RectTransform::Of(*probe))
                templateHeight = rect->rect().height;
            pool.emplace_back(probe);
        }
    }
    elements = list;
    currentCursorIndex = 0;
    if (rectTransform) {
        engine::Vector3 world{};
        const engine::Camera* camera = engine::RectTransformUtility::CanvasCamera(*rectTransform);
        if (engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*rectTransform, position, camera, world)) {
            engine::Vector3 at = rectTransform->position();
            // Only x follows the caret; the height at which the list stands stays as the template
            // placed it.
            at.x = world.x;
            rectTransform->position(at);
        }
    }
    UpdateList();
    sceneObject().SetActive(true);
}

// Shows one page of elements, with a "..." row at each end that has more. With 12 elements and
// maxElement 5, the first page has elements 0 to 4 and a "..." row, the second has 5 to 9 between
// two such rows, and the third has "...", 10 and 11.
void AutoCompleteLayoutView::UpdateList() {
    const int count = static_cast<int>(elements.size());
    const int endingIndex = std::min(currentCursorIndex + maxElement, count);
    // Must come before the first AddRow: it empties currentList and refills the pool that the new
    // rows are drawn from.
    ReturnRows();

    // Returning the rows has cleared the selection, so both paging actions must set the focus
    // again once the new page stands. Going back enters the earlier page at its last row and going
    // on enters the later page at its first, so the movement continues in the same direction.
    if (currentCursorIndex > 0) {
        AddRow("...", [this] {
            currentCursorIndex = std::max(0, currentCursorIndex - maxElement);
            UpdateList();
            FocusLast();
        });
    }
    for (int i = currentCursorIndex; i < endingIndex; ++i) {
        // The action owns its copy of the text. A reference into elements would dangle as soon as
        // SetElements stores another list.
        const std::string element = elements[static_cast<std::size_t>(i)];
        AddRow(element, [this, element] { OnElementSelected.Invoke(this, element); });
    }
    if (endingIndex < count) {
        // The end of this page is captured by value and becomes the start of the next one.
        AddRow("...", [this, endingIndex] {
            currentCursorIndex = endingIndex;
            UpdateList();
            FocusFirst();
        });
    }
    Layout();
}

// Sizes the list to its rows and stacks them. For three rows of height 30 with spacing 2 and
// padding 5 at top and bottom, the height is 90 + 4 + 10 = 104, and the rows start at 5, 37 and 69
// from the bottom.
void AutoCompleteLayoutView::Layout() {
    if (!rectTransform) return;
    // Measured once, because this method itself sets the width. Measured anew on each call, a
    // width of 200 with 10 of padding on both sides would grow to 220, then 240, and so on.
    if (!initialSizeKept) {
        initialSize = {rectTransform->rect().width, rectTransform->rect().height};
        initialSizeKept = true;
    }
    const int rows = static_cast<int>(currentList.size());
    const float width = initialSize.x + padding.left + padding.right;
    const float height = templateHeight * static_cast<float>(rows) +
                         elementSpace * static_cast<float>(std::max(0, rows - 1)) + padding.top + padding.bottom;
    rectTransform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    rectTransform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    // The rows stand bottom up in creation order: the first created sits nearest the input below.
    for (int i = 0; i < rows; ++i) {
        engine::SceneObject* row = currentList[static_cast<std::size_t>(i)].get();
        engine::RectTransform* rect = row ? engine::RectTransform::Of(*row) : nullptr;
        if (!rect) continue;
        // The anchors span the whole bottom edge, so a row's width follows the list's, and the
        // negative sizeDelta takes the padding off it. The x offset moves the row's centre when
        // the left and right padding differ.
        rect->anchorMin({0.0f, 0.0f});
        rect->anchorMax({1.0f, 0.0f});
        rect->pivot({0.5f, 0.0f});
        rect->sizeDelta({-(padding.left + padding.right), templateHeight});
        rect->anchoredPosition({(padding.left - padding.right) / 2.0f,
                                padding.bottom + static_cast<float>(i) * (templateHeight + elementSpace)});
    }
}

// Hides the shown rows and hands them to the pool; a row whose object is gone is simply forgotten.
void AutoCompleteLayoutView::ReturnRows() {
    for (auto& row : currentList)
        if (engine::SceneObject* shown = row.get()) {
            shown->SetActive(false);
            pool.emplace_back(shown);
        }
    currentList.clear();
    // A hidden row must not keep the selection, or keyboard input would still be tied to a row
    // that is no longer listed.
    if (Selection() && Selection()->IsChildOf(&sceneObject())) SetSelection(nullptr);
}

// Leaves elements and the page position as they are, since the next SetElements overwrites both.
void AutoCompleteLayoutView::ClearElements() {
    ReturnRows();
    sceneObject().SetActive(false);
}

// The focused row is not stored but found from the event system's selection, so it follows a
// selection made elsewhere too. The result is an index into currentList, or -1 when the selection
// is not one of its rows.
int AutoCompleteLayoutView::SelectedRow() const {
    const engine::SceneObject* selected = Selection();
    if (!selected) return -1;
    for (std::size_t i = 0; i < currentList.size(); ++i)
        if (currentList[i].get() == selected) return static_cast<int>(i);
    return -1;
}

bool AutoCompleteLayoutView::IsFocused() const { return SelectedRow() >= 0; }

// The old row loses its highlight first, while it can still be found through the selection. An
// index out of range then ends the method with the selection unchanged; FocusLast on an empty list
// passes -1 and ends there.
void AutoCompleteLayoutView::Select(int row) {
    const int previous = SelectedRow();
    if (previous >= 0)
        if (auto* element = currentList[static_cast<std::size_t>(previous)]->GetBehaviour<AutoCompleteElement>())
            element->OnDeselect();
    if (row < 0 || row >= static_cast<int>(currentList.size())) return;
    engine::SceneObject* chosen = currentList[static_cast<std::size_t>(row)].get();
    SetSelection(chosen);
    if (auto* element = chosen ? chosen->GetBehaviour<AutoCompleteElement>() : nullptr) element->OnSelect();
}

void AutoCompleteLayoutView::FocusFirst() { Select(0); }

void AutoCompleteLayoutView::FocusLast() { Select(static_cast<int>(currentList.size()) - 1); }

void AutoCompleteLayoutView::Update() {
    // Vertical navigation: up goes to the row created after (shown above), down to the one before.
    const int row = SelectedRow();
    if (row < 0) return;
    // Movement stops at both ends and does not wrap; other pages are reached through the "..."
    // rows.
    if (engine::Input::GetKeyDown("up") && row + 1 < static_cast<int>(currentList.size())) {
        Select(row + 1);
    } else if (engine::Input::GetKeyDown("down") && row > 0) {
        Select(row - 1);
    } else if (engine::Input::GetKeyDown("return") || engine::Input::GetKeyDown("keypad enter")) {
        // Has to stay the last step, since the action can rebuild or clear currentList and the row
        // index then means nothing.
        if (auto* element = currentList[static_cast<std::size_t>(row)]->GetBehaviour<AutoCompleteElement>())
            element->Selected();
    }
}

// --- Quick access ---

void QuickAccessCategoryView::Awake() {
    if (!buttonImage) buttonImage = GetBehaviour<engine::Image>();
    if (!titleText) titleText = sceneObject().GetBehaviourInChildren<engine::Text>(true);
    if (auto* button = GetBehaviour<engine::Button>()) button->onClick.AddListener([this] { Execute(); });
}

// Can run before Awake, so it looks up the image and the title itself. The view starts unselected;
// SetCategorySelected marks the current one afterwards.
void QuickAccessCategoryView::SetCategory(const std::string& categoryTitle,
                                          std::function<void(const std::string&)> clicked) {
    if (!buttonImage) buttonImage = GetBehaviour<engine::Image>();
    if (!titleText) titleText = sceneObject().GetBehaviourInChildren<engine::Text>(true);
    title = categoryTitle;
    onClicked = std::move(clicked);
    if (engine::Text* shown = titleText.get()) shown->text = categoryTitle;
    SetSelected(false);
}

void QuickAccessCategoryView::SetSelected(bool isSelected) {
    if (engine::Image* image = buttonImage.get())
        image->color = isSelected ? selectedButtonColor : unselectedButtonColor;
    if (engine::Text* shown = titleText.get()) shown->color = isSelected ? selectedTitleColor : unselectedTitleColor;
}

// Hands back the title, which the menu uses as the category's key. The title shown must therefore
// be exactly the name that OrvelConsole knows.
void QuickAccessCategoryView::Execute() {
    if (onClicked) onClicked(title);
}

void QuickAccessMethodView::Awake() {
    if (!titleText) titleText = sceneObject().GetBehaviourInChildren<engine::Text>(true);
    if (auto* button = GetBehaviour<engine::Button>()) button->onClick.AddListener([this] { Execute(); });
}

// The index is the entry's place in its category's list. OnMethodClicked passes it on with
// currentCategory, so two entries may carry the same title.
void QuickAccessMethodView::SetMethod(const std::string& methodTitle, int methodIndex,
                                      std::function<void(int)> clicked) {
    if (!titleText) titleText = sceneObject().GetBehaviourInChildren<engine::Text>(true);
    index = methodIndex;
    onClicked = std::move(clicked);
    if (engine::Text* shown = titleText.get()) shown->text = methodTitle;
}

void QuickAccessMethodView::Execute() {
    if (onClicked) onClicked(index);
}

void QuickAccessMenuView::Awake() { Resolve(); }

void QuickAccessMenuView::Resolve() {
    if (!contentSizeFitter) contentSizeFitter = Under(sceneObject(), contentSizeFitterPath);
    if (!categoriesList) categoriesList = BehaviourUnder<UIListController>(sceneObject(), categoriesListPath);
    if (!methodsList) methodsList = BehaviourUnder<UIListController>(sceneObject(), methodsListPath);
}

// Rebuilds the category list on each opening, so that categories added since the last one appear.
void QuickAccessMenuView::Show() {
    Resolve();  // shown before its first activation
    const std::vector<std::string> categories =
        console ? console->GetQuickAccessCategories() : std::vector<std::string>{};
    if (UIListController* list = categoriesList.get()) {
        // The fill callback holds the local vector by reference and must not be called after Show
        // has returned. The click action inside it captures just the menu and gets the title as an
        // argument.
        list->CreateList<QuickAccessCategoryView>(
            static_cast<int>(categories.size()), [this, &categories](int i, QuickAccessCategoryView* view) {
                if (view)
                    view->SetCategory(categories[static_cast<std::size_t>(i)],
                                      [this](const std::string& title) { OnCategoryClicked(title); });
            });
    }
    // Comes after the category rows are made, because SetCategorySelected looks for the row to
    // mark among them. The menu thus opens on the default category, whichever was open last.
    SetContent(OrvelConsole::DEFAULT_CATEGORY);
    sceneObject().SetActive(true);
}

// The event lets OrvelConsoleView bring back the part of the window that OpenQuickAccess hid.
void QuickAccessMenuView::Hide() {
    sceneObject().SetActive(false);
    OnClosed.Invoke(this);
}

void QuickAccessMenuView::OnCategoryClicked(const std::string& title) { SetContent(title); }

void QuickAccessMenuView::OnMethodClicked(int methodIndex) {
    if (console) console->ExecuteQuickAccess(currentCategory, methodIndex);
}

void QuickAccessMenuView::SetCategorySelected(const std::string& category) {
    UIListController* list = categoriesList.get();
    if (!list) return;
    for (int i = 0; i < list->Length(); ++i) {
        engine::SceneObject* row = list->Item(i);
        if (auto* view = row ? row->GetBehaviour<QuickAccessCategoryView>() : nullptr)
            view->SetSelected(view->Title() == category);
    }
}

// Marks the category and lists its entries. Without a console, or with a null answer for the
// category, the count is 0 and the list ends up empty.
void QuickAccessMenuView::SetContent(const std::string& category) {
    SetCategorySelected(category);
    currentCategory = category;
    const std::vector<orvel_console::QuickAccess>* entries = console ? console->GetQuickAccesses(category) : nullptr;
    if (UIListController* list = methodsList.get()) {
        const int count = entries ? static_cast<int>(entries->size()) : 0;
        list->CreateList<QuickAccessMethodView>(count, [this, entries](int i, QuickAccessMethodView* view) {
            if (view)
                view->SetMethod((*entries)[static_cast<std::size_t>(i)].Name(), i,
                                [this](int index) { OnMethodClicked(index); });
        });
    }
    // The layout waits for LateUpdate, so several changes within one frame cost a single pass.
    refreshLayout = true;
}

void QuickAccessMenuView::LateUpdate() {
    if (!refreshLayout) return;
    refreshLayout = false;
    // Lays the content's children out top down, each list at its rows' height.
    engine::SceneObject* fitter = contentSizeFitter.get();
    if (!fitter) return;
    float y = 0.0f;
    // Here y adds up the heights used so far, and the offsets are negative because they are
    // measured down from the top edge. After a list with two rows of 40, the next child stands at
    // -80. Inactive children take no room.
    for (engine::SceneObject* child : fitter->children()) {
        if (!child->activeSelf()) continue;
        engine::RectTransform* rect = engine::RectTransform::Of(*child);
        if (!rect) continue;
        float height = rect->rect().height;
        // A list's height is the sum of its rows' heights, so it is worked out while the rows are
        // placed and then set on the list itself.
        if (auto* list = child->GetBehaviour<UIListController>()) {
            float rows = 0.0f;
            for (int i = 0; i < list->Length(); ++i) {
                engine::SceneObject* row = list->Item(i);
                engine::RectTransform* rowRect = row ? engine::RectTransform::Of(*row) : nullptr;
                if (!rowRect) continue;
                const float rowHeight = rowRect->rect().height;
                rowRect->anchorMin({0.0f, 1.0f});
                rowRect->anchorMax({1.0f, 1.0f});
                rowRect->pivot({0.5f, 1.0f});
                rowRect->anchoredPosition({0.0f, -rows});
                rows += rowHeight;
            }
            height = rows;
            rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
        }
        rect->anchorMin({0.0f, 1.0f});
        rect->anchorMax({1.0f, 1.0f});
        rect->pivot({0.5f, 1.0f});
        rect->anchoredPosition({0.0f, -y});
        y += height;
    }
}

// --- OrvelConsoleView ---

std::function<float()>& OrvelConsoleView::VisibleDisplayFrameHeight() {
    // Made once and not destroyed. The reset empties the function in place, so references handed
    // out earlier remain valid. An empty function makes CheckHeight use the full screen height.
    static auto* height = [] {
        auto* made = new std::function<float()>();
        engine::ResetRegistry::Register("devtools.console.display", [made] { *made = {}; });
        return made;
    }();
    return *height;
}

// Runs from Awake and from Initialize, whichever comes first, and fills just the references that
// are still empty.
void OrvelConsoleView::Resolve() {
    engine::SceneObject& self = sceneObject();
    if (!rectTransform) rectTransform = engine::RectTransform::Of(self);
    if (!rootRectTransform)
        if (engine::SceneObject* root = Under(self, rootPath)) rootRectTransform = engine::RectTransform::Of(*root);
    if (!inputField) inputField = BehaviourUnder<engine::InputField>(self, inputFieldPath);
    if (!content) content = BehaviourUnder<engine::Text>(self, contentPath);
    if (!autoCompleteLayout) autoCompleteLayout = BehaviourUnder<AutoCompleteLayoutView>(self, autoCompleteLayoutPath);
    if (!autoCompletePointer) autoCompletePointer = Under(self, autoCompletePointerPath);
    if (!quickAccessMenuView) quickAccessMenuView = BehaviourUnder<QuickAccessMenuView>(self, quickAccessMenuPath);
}

void OrvelConsoleView::Awake() {
    engine::SceneObject& self = sceneObject();
    Resolve();
    // A missing part is logged and does not stop the setup: each step below tests its own part
    // first.
    if (!inputField || !content || !autoCompleteLayout)
        engine::Log::Error("OrvelConsoleView: the window lacks its input field, log text or completion list");

    if (engine::InputField* input = inputField.get()) {
        submitHandle_ = input->onSubmit.AddListener([this](const std::string& text) { OnSubmit(text); });
        changeHandle_ = input->onValueChanged.AddListener([this](const std::string& text) { OnValueChanged(text); });
    }
    // These listeners have no handle. OnDestroy removes them by building the same binding again,
    // so method and object must match in both places.
    if (AutoCompleteLayoutView* list = autoCompleteLayout.get())
        list->OnElementSelected.Add(
            engine::Event<AutoCompleteLayoutView*,
                          const std::string&>::Listener::Bind<&OrvelConsoleView::OnElementSelected>(this));
    if (QuickAccessMenuView* menu = quickAccessMenuView.get())
        menu->OnClosed.Add(
            engine::Event<QuickAccessMenuView*>::Listener::Bind<&OrvelConsoleView::OnQuickAccessClosed>(this));
    self.DontDestroyOnLoad();
}

void OrvelConsoleView::OnDestroy() {
    if (engine::InputField* input = inputField.get()) {
        input->onSubmit.RemoveListener(submitHandle_);
        input->onValueChanged.RemoveListener(changeHandle_);
    }
    if (AutoCompleteLayoutView* list = autoCompleteLayout.get())
        list->OnElementSelected.Remove(
            engine::Event<AutoCompleteLayoutView*,
                          const std::string&>::Listener::Bind<&OrvelConsoleView::OnElementSelected>(this));
    if (QuickAccessMenuView* menu = quickAccessMenuView.get())
        menu->OnClosed.Remove(
            engine::Event<QuickAccessMenuView*>::Listener::Bind<&OrvelConsoleView::OnQuickAccessClosed>(this));
    // Still set when the window is destroyed without a Hide before it. Left subscribed, the
    // destroyed view would be called at the next log line.
    if (subscribed_) {
        OrvelConsole::Logger().OnLogChanged.Remove(
            engine::Event<OrvelConsoleLogger*, const std::string&>::Listener::Bind<&OrvelConsoleView::UpdateContent>(
                this));
        subscribed_ = false;
    }
}

void OrvelConsoleView::OnApplicationQuit() { engine::Destroy(&sceneObject()); }

// Finds the menu itself, since Awake may not have run yet, and passes the console on to it.
void OrvelConsoleView::Initialize(OrvelConsole* owner) {
    Resolve();
    console = owner;
    if (QuickAccessMenuView* menu = quickAccessMenuView.get()) menu->Initialize(owner);
}

bool OrvelConsoleView::IsActive() const { return sceneObject().activeSelf(); }

void OrvelConsoleView::Show() {
    // The flag keeps a second Show without a Hide from subscribing twice.
    if (!subscribed_) {
        OrvelConsole::Logger().OnLogChanged.Add(
            engine::Event<OrvelConsoleLogger*, const std::string&>::Listener::Bind<&OrvelConsoleView::UpdateContent>(
                this));
        subscribed_ = true;
    }
    sceneObject().SetActive(true);
    if (engine::InputField* input = inputField.get()) input->ActivateInputField();
    // Lines logged while the window was hidden did not reach UpdateContent, so the whole text is
    // fetched here.
    if (engine::Text* log = content.get()) log->text = OrvelConsole::Logger().Content();
    // Stops the fitting of an earlier Show, so that two loops do not run side by side and share
    // lastHeight.
    StopRoutine(fitting_);
    fitting_ = StartRoutine(FitHeight());
}

void OrvelConsoleView::Hide() {
    // While hidden, the view would otherwise copy the whole log into its text at each new line.
    if (subscribed_) {
        OrvelConsole::Logger().OnLogChanged.Remove(
            engine::Event<OrvelConsoleLogger*, const std::string&>::Listener::Bind<&OrvelConsoleView::UpdateContent>(
                this));
        subscribed_ = false;
    }
    if (engine::InputField* input = inputField.get()) input->DeactivateInputField();
    sceneObject().SetActive(false);
}

void OrvelConsoleView::UpdateContent(OrvelConsoleLogger* /*sender*/, const std::string& text) {
    if (engine::Text* log = content.get()) log->text = text;
}

void OrvelConsoleView::OnSubmit(const std::string& /*text*/) { Submit(); }

void OrvelConsoleView::Submit() {
    // In a frame where escape goes down, the line is neither run nor cleared.
    if (engine::Input::GetKeyDown("escape")) return;
    engine::InputField* input = inputField.get();
    if (!input) return;
    // A copy, so that a command that changes the input's text while it runs does not change the
    // line being executed.
    const std::string line = input->text();
    if (console) console->Execute(line);
    input->text("");
    // Keeps the input ready, so that commands can be typed one after another.
    input->ActivateInputField();
}

void OrvelConsoleView::ClearText() {
    if (engine::InputField* input = inputField.get()) {
        input->text("");
        input->ActivateInputField();
    }
}

void OrvelConsoleView::Close() { Hide(); }

// Hides the root part alone and not the window's own object, so the view stays subscribed to the
// log. OnQuickAccessClosed shows the root again.
void OrvelConsoleView::OpenQuickAccess() {
    if (rootRectTransform) rootRectTransform->sceneObject().SetActive(false);
    if (QuickAccessMenuView* menu = quickAccessMenuView.get()) menu->Show();
}

void OrvelConsoleView::OnQuickAccessClosed(QuickAccessMenuView* /*sender*/) {
    if (rootRectTransform) rootRectTransform->sceneObject().SetActive(true);
}

// Works as a switch: an open list is closed, whether it shows the history or completions. An empty
// history opens nothing.
void OrvelConsoleView::ShowHistory() {
    AutoCompleteLayoutView* list = autoCompleteLayout.get();
    if (list && list->IsShown()) {
        HideAutoComplete();
        return;
    }
    if (console && !console->GetHistory().empty()) ShowAutoComplete(console->GetHistory());
}

void OrvelConsoleView::Update() {
    engine::InputField* input = inputField.get();
    AutoCompleteLayoutView* list = autoCompleteLayout.get();
    if (!input || !list) return;
    if (input->isFocused()) {
        // Up on an empty line opens the history. The list then counts as shown within the same
        // frame, so the block below handles this key press as well.
        if (engine::Input::GetKeyDown("up") && input->text().empty() && !list->IsShown() && console &&
            !console->GetHistory().empty())
            ShowAutoComplete(console->GetHistory());
        if (list->IsShown()) {
            // Puts the caret back to where it was last seen, so that an up key meant for the list
            // does not move it in the line and start a new completion.
            if (engine::Input::GetKeyDown("up")) input->caretPosition(lastCaretPosition);
            // The focus moves to the list on release, not on the press. The list's own Update
            // reacts to the press, so the key that opens the list does not also step to its second
            // row.
            if (engine::Input::GetKeyUp("up")) list->FocusFirst();
        }
    }
    // Escape and backspace lead from a focused row back to the line.
    if ((engine::Input::GetKeyDown("escape") || engine::Input::GetKeyDown("backspace")) && !input->isFocused() &&
        list->IsFocused())
        input->ActivateInputField();
    // Caret moves without a change of text, by arrow key or click, are noticed by this comparison
    // alone. A typed character can therefore run the completion twice, once from the change event
    // and once from here.
    if (input->caretPosition() != lastCaretPosition) {
        OnCaretChanged();
        lastCaretPosition = input->caretPosition();
    }
}

void OrvelConsoleView::OnValueChanged(const std::string& /*text*/) { OnCaretChanged(); }

// Completes the token that holds the character before the caret. In "give swo" with the caret at
// 8, index 7 lies in "swo", token 1, so parameter 0 of "give" is asked for. In "give " the index
// falls on the blank, and the empty token at the end is taken, which lists candidates for a value
// not yet begun.
void OrvelConsoleView::OnCaretChanged() {
    engine::InputField* input = inputField.get();
    if (!input || !console) return;
    if (input->text().empty()) {
        HideAutoComplete();
        return;
    }
    const orvel_console::Statement statement(input->text(), true);
    const orvel_console::Token* token = statement.GetTokenAt(input->caretPosition() - 1);
    if (token && token->TokenIndex() == 0) {
        const std::vector<std::string> list = console->GetCommands(token->Text());
        // A single candidate equal to what is typed has nothing left to complete, so the list is
        // hidden; the same holds for parameters below.
        if (list.empty() || (list.size() == 1 && list.front() == token->Text()))
            HideAutoComplete();
        else
            ShowAutoComplete(list);
        return;
    }
    // Token 0 is the instruction, so parameter numbers are one lower than token numbers.
    const int index = token ? token->TokenIndex() - 1 : statement.Length();
    const std::string typed = token ? token->Text() : std::string();
    const std::vector<std::string> list = console->GetParameterAutoComplete(statement.Instruction(), index, typed);
    if (!list.empty() && !(list.size() == 1 && list.front() == typed))
        ShowAutoComplete(list);
    else
        HideAutoComplete();
}

void OrvelConsoleView::ShowAutoComplete(const std::vector<std::string>& list) {
    if (AutoCompleteLayoutView* layout = autoCompleteLayout.get()) layout->SetElements(list, GetCaretPosition());
}

void OrvelConsoleView::HideAutoComplete() {
    if (AutoCompleteLayoutView* layout = autoCompleteLayout.get()) layout->ClearElements();
}

// Puts the picked text in place of the token at the caret: in "give swo", picking "sword" makes
// the line "give sword" with a blank after it, ready for the next argument.
void OrvelConsoleView::OnElementSelected(AutoCompleteLayoutView* /*sender*/, const std::string& text) {
    engine::InputField* input = inputField.get();
    if (!input) return;
    HideAutoComplete();
    orvel_console::Statement statement(input->text(), true);
    if (statement.Length() > 0) {
        // The caret must be read before the new text is set, because it tells which token to
        // replace.
        const orvel_console::Token* token = statement.GetTokenAt(input->caretPosition() - 1);
        statement.ReplaceToken(token ? token->TokenIndex() : statement.Length(), text);
        input->text(statement.Text());
    } else {
        // An empty line has no tokens, as when a history entry is picked with nothing typed. The
        // entry then becomes the whole line, without added quotes.
        input->text(text);
    }
    input->ActivateInputField();
    // The caret goes to the end of the line, even when the replaced token stood in the middle.
    input->caretPosition(static_cast<int>(input->text().size()));
}

// Returns the screen point where the token at the caret begins, not the caret itself, so that the
// list lines up with the word it completes and stays put while that word is typed.
engine::Vector2 OrvelConsoleView::GetCaretPosition() {
    engine::InputField* input = inputField.get();
    if (!input) return {};
    const std::string& text = input->text();
    const orvel_console::Statement statement(text, true);
    const orvel_console::Token* token = statement.GetTokenAt(input->caretPosition() - 1);
    const int charIndex = token ? token->StartIndex() : static_cast<int>(text.size());
    engine::Vector3 local{};
    const engine::Text* shown = input->textComponent.get();
    if (shown && !text.empty() && charIndex < static_cast<int>(text.size())) {
        const engine::RectTransform* rect = shown->rectTransform();
        const float left = rect ? rect->rect().x : 0.0f;
        // Counts from the left edge of the text: a token starting at character 5 in font size 20
        // lies 5 * 20 * 0.6 = 60 to the right of it.
        local = {left + static_cast<float>(charIndex) * static_cast<float>(shown->fontSize) * CHARACTER_ADVANCE, 0.0f,
                 0.0f};
    }
    engine::SceneObject* pointer = autoCompletePointer.get();
    if (!pointer) return {};
    // The pointer has to be a child of the text object, since the position was worked out in that
    // object's coordinates. Its world position then gives the screen point.
    if (shown && pointer->parent() != &shown->sceneObject()) pointer->SetParent(&shown->sceneObject(), false);
    pointer->transform().localPosition(local);
    const engine::RectTransform* pointerRect = engine::RectTransform::Of(*pointer);
    const engine::Camera* camera = pointerRect ? engine::RectTransformUtility::CanvasCamera(*pointerRect) : nullptr;
    return engine::RectTransformUtility::WorldToScreenPoint(camera, pointer->transform().position());
}

engine::Routine OrvelConsoleView::FitHeight() {
    if (!rectTransform) rectTransform = engine::RectTransform::Of(sceneObject());
    // The largest float makes the first check apply whatever height it finds, so each Show fits
    // the window anew.
    lastHeight = std::numeric_limits<float>::max();
    // Hiding the window ends the loop; Show starts a new one.
    while (IsActive()) {
        CheckHeight();
        for (int i = 0; i < HEIGHT_CHECK_FRAMES; ++i) co_await engine::WaitNextFrame();
    }
}

// Shortens the root by the share of the screen that is not visible. With a screen of 2000, a
// visible height of 1200 and a window rect of 1000, sizeDelta.y becomes -(800 / 2000 * 1000) =
// -400.
void OrvelConsoleView::CheckHeight() {
    const auto& frame = VisibleDisplayFrameHeight();
    const float screenHeight = static_cast<float>(engine::Screen::height());
    const float h = frame ? frame() : screenHeight;
    // Only a height below the last one is applied, so the root does not grow back during one
    // showing. The test of the screen height keeps the division below from dividing by zero.
    if (!(h < lastHeight) || !rootRectTransform || !rectTransform || !(screenHeight > 0.0f)) return;
    lastHeight = h;
    const engine::Vector2 size = rootRectTransform->sizeDelta();
    rootRectTransform->sizeDelta({size.x, -((screenHeight - h) / screenHeight * rectTransform->rect().height)});
}

// --- The debug panel ---

void DebugPanelOptions::OpenDebugPanel() {
    // Called from the open console, the toggle closes its window before the panel is marked as
    // shown.
    OrvelConsole::Instance().Toggle();
    DebugPanel::Show();
}

void DebugPanel::Show() { debugPanelShown = true; }
bool DebugPanel::isShown() { return debugPanelShown; }
void DebugPanel::Reset() { debugPanelShown = false; }

// Makes one function reachable in two ways, as a typed command and as an entry of the default
// quick-access category.
void RegisterOrvelConsoleViewCommands() {
    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute(DebugPanelOptions::COMMAND),
                                             &DebugPanelOptions::OpenDebugPanel);
    OrvelConsoleDeclarations::DeclareQuickAccess(OrvelConsoleQuickAccessAttribute(OrvelConsole::DEFAULT_CATEGORY, -100),
                                                 "OpenDebugPanel", &DebugPanelOptions::OpenDebugPanel);
}

void RegisterOrvelConsoleViewBehaviours() {
    using engine::BehaviourRegistry;
    using engine::TemplateFields;
    // An absent key keeps the colour the behaviour already has. A value that is not an array of
    // exactly four is refused with an exception, not replaced by the fallback.
    const auto color = [](const TemplateFields& f, const char* key, engine::Color fallback) {
        if (!f.Has(key)) return fallback;
        const auto& v = f.json().at(key);
        if (!v.is_array() || v.size() != 4) throw engine::TemplateException(fmt::format("\"{}\" is not a colour", key));
        return engine::Color{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
    };
    RegisterUIListControllerBehaviour();
    // The helper is captured by copy, because the registered function is used after this one has
    // returned.
    BehaviourRegistry::Register<AutoCompleteElement>(
        "AutoCompleteElement", [color](AutoCompleteElement& e, const TemplateFields& f) {
            e.unselectedTextColor = color(f, "unselectedTextColor", e.unselectedTextColor);
            e.selectedTextColor = color(f, "selectedTextColor", e.selectedTextColor);
        });
    BehaviourRegistry::Register<AutoCompleteLayoutView>(
        "AutoCompleteLayoutView", [](AutoCompleteLayoutView& v, const TemplateFields& f) {
            v.elementSpace = f.Float("elementSpace", v.elementSpace);
            // At least 1: with 0, UpdateList would show no element, and its "..." row would lead
            // back to the same page.
            v.maxElement = std::max(1, f.Int("maxElement", v.maxElement));
            // Each vector carries two paddings: x is left or top, y is right or bottom, and z is
            // ignored.
            const engine::Vector3 horizontal = f.Vector("paddingLeftRight", {v.padding.left, v.padding.right, 0.0f});
            const engine::Vector3 vertical = f.Vector("paddingTopBottom", {v.padding.top, v.padding.bottom, 0.0f});
            v.padding = {horizontal.x, horizontal.y, vertical.x, vertical.y};
            v.listContainerPath = f.String("listContainer", v.listContainerPath);
            v.templatePath = f.String("template", v.templatePath);
        });
    BehaviourRegistry::Register<QuickAccessCategoryView>("QuickAccessCategoryView");
    BehaviourRegistry::Register<QuickAccessMethodView>("QuickAccessMethodView");
    BehaviourRegistry::Register<QuickAccessMenuView>("QuickAccessMenuView",
                                                     [](QuickAccessMenuView& v, const TemplateFields& f) {
                                                         v.contentSizeFitterPath = f.String("content");
                                                         v.categoriesListPath = f.String("categoriesList");
                                                         v.methodsListPath = f.String("methodsList");
                                                     });
    BehaviourRegistry::Register<OrvelConsoleView>("OrvelConsoleView", [](OrvelConsoleView& v, const TemplateFields& f) {
        v.rootPath = f.String("root");
        v.inputFieldPath = f.String("inputField");
        v.contentPath = f.String("content");
        v.autoCompleteLayoutPath = f.String("autoCompleteLayout");
        v.autoCompletePointerPath = f.String("autoCompletePointer");
        v.quickAccessMenuPath = f.String("quickAccessMenu");
    });
    using engine::PersistentCalls;
    // The strings are the keys under which these methods are registered, so renaming a method in
    // the code must leave its string as it is.
    PersistentCalls::Register<OrvelConsoleView, &OrvelConsoleView::Submit>("OrvelConsoleView", "Submit");
    PersistentCalls::Register<OrvelConsoleView, &OrvelConsoleView::ClearText>("OrvelConsoleView", "ClearText");
    PersistentCalls::Register<OrvelConsoleView, &OrvelConsoleView::Close>("OrvelConsoleView", "Close");
    PersistentCalls::Register<OrvelConsoleView, &OrvelConsoleView::OpenQuickAccess>("OrvelConsoleView",
                                                                                    "OpenQuickAccess");
    PersistentCalls::Register<OrvelConsoleView, &OrvelConsoleView::ShowHistory>("OrvelConsoleView", "ShowHistory");
    PersistentCalls::Register<QuickAccessMenuView, &QuickAccessMenuView::Hide>("QuickAccessMenuView", "Hide");
}
