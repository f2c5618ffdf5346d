#pragma once
// The console's window: the whole console log, an input line that runs what is typed, completions
// for the token under the caret (shown above the input, four rows a page), the history on the up
// arrow, and the quick-access menu. The window is the template "OrvelConsole", made by the console
// on its first toggle and then shown and hidden. Its input root is shortened to the part of the
// screen that the on-screen keyboard leaves free. Main thread only.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "devtools/console/UIListController.h"
#include "platform/engine/Color.h"
#include "platform/engine/Event.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/UiControls.h"

class OrvelConsole;
class OrvelConsoleLogger;

// One completion row. The pointer's press and release colour it as selection does (the engine has
// no pointer entry or exit).
class AutoCompleteElement : public engine::Behaviour,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler {
public:
    engine::ObjectRef<engine::Text> contentText;
    engine::Color unselectedTextColor{0.8f, 0.8f, 0.8f, 1.0f};
    engine::Color selectedTextColor{1.0f, 0.85f, 0.2f, 1.0f};
    std::function<void()> onSelected;

    // Shows the text in the unselected colour and keeps the action.
    void Set(const std::string& text, std::function<void()> action);
    // Runs the action (the row's button).
    void Selected();
    // The text's colour on selection, pointer entry and press / on deselection, exit and release.
    void OnSelect();
    void OnDeselect();
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int clickHandle_ = -1;
};

// The completion list above the input.
class AutoCompleteLayoutView : public engine::Behaviour {
public:
    struct Padding {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };

    // Called with (this list, the chosen text).
    engine::Event<AutoCompleteLayoutView*, const std::string&> OnElementSelected;

    engine::RectTransform* rectTransform = nullptr;
    Padding padding;
    float elementSpace = 0.0f;
    int maxElement = 4;
    engine::ObjectRef<engine::SceneObject> listContainer;
    // The row template (the field the window names "template").
    std::shared_ptr<const engine::Template> rowTemplate;
    std::vector<engine::ObjectRef<engine::SceneObject>> pool;
    bool poolCreated = false;
    std::vector<std::string> elements;
    int currentCursorIndex = 0;
    // The rows shown, in creation order.
    std::vector<engine::ObjectRef<engine::SceneObject>> currentList;
    float templateHeight = 0.0f;
    engine::Vector2 initialSize{};
    bool initialSizeKept = false;

    // From a template: the container's and the row template's paths.
    std::string listContainerPath;
    std::string templatePath;

    void SetElements(const std::vector<std::string>& list, engine::Vector2 position);
    void UpdateList();
    void ClearElements();
    // Whether the user interface's selection is one of the rows.
    bool IsFocused() const;
    void FocusFirst();
    void FocusLast();
    // Whether the list is shown.
    bool IsShown() const;

    // The row that holds the selection, or -1 (an index into currentList).
    int SelectedRow() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void Resolve();
    engine::SceneObject* TakeRow();
    // Hides the rows shown and gives them back to the pool; the selection leaves them.
    void ReturnRows();
    void AddRow(const std::string& text, std::function<void()> action);
    void Select(int row);
    void Layout();
};

// A category button of the quick-access menu.
class QuickAccessCategoryView : public engine::Behaviour {
public:
    engine::ObjectRef<engine::Image> buttonImage;
    engine::ObjectRef<engine::Text> titleText;
    engine::Color selectedButtonColor{0.95f, 0.75f, 0.2f, 1.0f};
    engine::Color unselectedButtonColor{0.25f, 0.27f, 0.35f, 1.0f};
    engine::Color selectedTitleColor{0.1f, 0.1f, 0.1f, 1.0f};
    engine::Color unselectedTitleColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::string title;
    std::function<void(const std::string&)> onClicked;

    const std::string& Title() const { return title; }
    void SetCategory(const std::string& categoryTitle, std::function<void(const std::string&)> clicked);
    void SetSelected(bool isSelected);
    void Execute();

protected:
    void Awake() override;
};

// An entry button of the quick-access menu.
class QuickAccessMethodView : public engine::Behaviour {
public:
    engine::ObjectRef<engine::Text> titleText;
    int index = 0;
    std::function<void(int)> onClicked;

    void SetMethod(const std::string& methodTitle, int methodIndex, std::function<void(int)> clicked);
    void Execute();

protected:
    void Awake() override;
};

// The quick-access menu: a row of categories and the entries of the open one.
class QuickAccessMenuView : public engine::Behaviour {
public:
    // The object whose children the menu lays out vertically again when asked (the size fitter).
    engine::ObjectRef<engine::SceneObject> contentSizeFitter;
    engine::ObjectRef<UIListController> categoriesList;
    engine::ObjectRef<UIListController> methodsList;
    engine::Event<QuickAccessMenuView*> OnClosed;
    OrvelConsole* console = nullptr;
    std::string currentCategory;
    bool refreshLayout = false;

    std::string contentSizeFitterPath;
    std::string categoriesListPath;
    std::string methodsListPath;

    void Initialize(OrvelConsole* owner) { console = owner; }
    void Show();
    void Hide();
    void SetContent(const std::string& category);
    void OnCategoryClicked(const std::string& title);
    void OnMethodClicked(int methodIndex);
    void SetCategorySelected(const std::string& category);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Resolve();
};

class OrvelConsoleView : public engine::Behaviour {
public:
    // The visible display frame's height in pixels: the screen less the on-screen keyboard. The
    // desktop has none, so the screen's height stands in until a platform sets this.
    static std::function<float()>& VisibleDisplayFrameHeight();

    engine::RectTransform* rootRectTransform = nullptr;
    engine::ObjectRef<engine::InputField> inputField;
    engine::ObjectRef<engine::Text> content;
    engine::ObjectRef<AutoCompleteLayoutView> autoCompleteLayout;
    engine::ObjectRef<engine::SceneObject> autoCompletePointer;
    engine::ObjectRef<QuickAccessMenuView> quickAccessMenuView;
    OrvelConsole* console = nullptr;
    engine::RectTransform* rectTransform = nullptr;
    int lastCaretPosition = -1;
    float lastHeight = std::numeric_limits<float>::max();

    // From a template: the paths of the parts under the window.
    std::string rootPath;
    std::string inputFieldPath;
    std::string contentPath;
    std::string autoCompleteLayoutPath;
    std::string autoCompletePointerPath;
    std::string quickAccessMenuPath;

    void Initialize(OrvelConsole* owner);
    bool IsActive() const;
    void Show();
    void Hide();
    void UpdateContent(OrvelConsoleLogger* sender, const std::string& text);

    void Submit();
    void ClearText();
    void Close();
    void OpenQuickAccess();
    void ShowHistory();

    // The caret's place on screen: where the token before the caret starts.
    engine::Vector2 GetCaretPosition();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    // Finds the parts named by the template's paths (before the first activation too).
    void Resolve();
    void OnSubmit(const std::string& text);
    void OnValueChanged(const std::string& text);
    void OnCaretChanged();
    void OnElementSelected(AutoCompleteLayoutView* sender, const std::string& text);
    void OnQuickAccessClosed(QuickAccessMenuView* sender);
    void ShowAutoComplete(const std::vector<std::string>& list);
    void HideAutoComplete();
    engine::Routine FitHeight();
    void CheckHeight();

    int submitHandle_ = -1;
    int changeHandle_ = -1;
    bool subscribed_ = false;
    engine::RoutineHandle fitting_;
};

// The console's debug-panel option.
class DebugPanelOptions {
public:
    // The console command's id.
    static constexpr const char* COMMAND = "debug_panel";
    // Toggles the console window, then asks the debug panel to show itself.
    static void OpenDebugPanel();
};

// The debug panel the console opens beside its window: the device's debug overlay, which this
// desktop build does not have. It only keeps whether it was asked to show.
class DebugPanel {
public:
    static void Show();
    static bool isShown();
    static void Reset();
};

// Registers the window's behaviour types with the template behaviour registry.
void RegisterOrvelConsoleViewBehaviours();
// Declares the debug-panel command ("debug_panel", also the first quick-access entry of "Default").
void RegisterOrvelConsoleViewCommands();
