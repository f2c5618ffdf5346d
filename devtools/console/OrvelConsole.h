#pragma once
// The developer console: a registry of commands and variables collected from the declarations
// (OrvelConsoleCommandAttribute.h), a line runner, the history of the last twenty distinct lines
// (kept in the stored preferences under "orvel_console_history"), the quick-access menu and the
// trigger that opens the window. The single console comes into being on first use of Instance()
// or Logger() with empty registries; only Initialize() fills them, loads the history and creates
// the trigger. The shipped game never calls it: the game executable's --console flag does.
// Main thread only.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "devtools/console/OrvelConsoleErrors.h"
#include "devtools/console/OrvelConsoleLogger.h"
#include "devtools/console/OrvelConsoleRecords.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

// A map that keeps its keys in insertion order and refuses a key it already holds.
template <class T>
class OrvelConsoleMap {
public:
    // Throws OrvelConsoleDuplicateIdException when `key` is there.
    T& Add(const std::string& key, T value);
    T* Find(const std::string& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const T* Find(const std::string& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool Contains(const std::string& key) const { return index_.count(key) != 0; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void Clear() {
        entries_.clear();
        index_.clear();
    }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<std::pair<std::string, T>> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

class OrvelConsoleTrigger;
class OrvelConsoleView;

class OrvelConsole {
public:
    static constexpr const char* Version = "1.1.2";
    static constexpr const char* HISTORY_KEY = "orvel_console_history";
    static constexpr std::size_t MAX_HISTORY = 20;
    static constexpr const char* DEFAULT_CATEGORY = "Default";
    static constexpr const char* TRIGGER_TEMPLATE = "OrvelConsoleTrigger";
    static constexpr const char* VIEW_TEMPLATE = "OrvelConsole";

    // The single console, created on first use.
    static OrvelConsole& Instance();
    // The console's log, created on first use (with the console).
    static OrvelConsoleLogger& Logger();

    OrvelConsole() = default;
    ~OrvelConsole();
    OrvelConsole(const OrvelConsole&) = delete;
    OrvelConsole& operator=(const OrvelConsole&) = delete;

    // Collects the console's own declarations, then the registered table, in declaration order;
    // adds the settings' aliases; sorts each quick-access category by priority (stable); loads the
    // history; creates the trigger. A second command (or variable) with an id already registered
    // throws OrvelConsoleDuplicateIdException, which ends the initialisation there.
    void Initialize();
    // Runs one line: logs "] " and the line, runs the command or reads or sets the variable its
    // first token names ("Invalid command" otherwise), then adds the line to the history.
    void Execute(const std::string& line);

    // The ids of the commands, then of the variables, that contain `text` (case-sensitive).
    std::vector<std::string> GetCommands(const std::string& text) const;
    std::vector<std::string> GetParameterAutoComplete(const std::string& commandId, int parameterIndex,
                                                      const std::string& text) const;
    std::vector<std::string> GetQuickAccessCategories() const;
    // The category's entries, or none.
    const std::vector<orvel_console::QuickAccess>* GetQuickAccesses(const std::string& category) const;
    void ExecuteQuickAccess(const std::string& category, int index) const;
    const std::vector<std::string>& GetHistory() const { return history; }

    // Shows or hides the console's window, made from the template "OrvelConsole" on the first call
    // and handed the console (an error is logged, and nothing shown, while the resources hold no
    // such template).
    void Toggle();
    // The window's view once made, else null.
    OrvelConsoleView* View() const;
    // Empties both maps, destroys the trigger and the window, and forgets the single console.
    static void Destroy();

    // The console's own commands.
    static void Help(const std::string& cmd);
    static void CmdList();
    static void ClearCommandHistory();
    static void Print(const std::string& text);
    static std::vector<std::string> CommandAutoComplete(const std::string& text);

    OrvelConsoleMap<orvel_console::Command> commandMap;
    OrvelConsoleMap<orvel_console::Property> propertyMap;
    OrvelConsoleMap<std::vector<orvel_console::QuickAccess>> quickAccessMap;
    int maxIdLength = 0;
    std::unique_ptr<OrvelConsoleLogger> logger;
    bool isViewInitialized = false;
    engine::ObjectRef<engine::SceneObject> view;
    std::vector<std::string> history;  // newest first
    engine::ObjectRef<engine::SceneObject> triggerGo;

private:
    void AddCommand(const OrvelConsoleCommandDeclaration& declaration);
    void AddProperty(const OrvelConsoleVariableDeclaration& declaration);
    void AddQuickAccess(const std::string& category, orvel_console::QuickAccess entry);
    void AttachAutoComplete(const OrvelConsoleAutoCompleteDeclaration& declaration);
    // The declarations of one module, in declaration order, with its completions attached after.
    void CollectModule(const std::vector<OrvelConsoleCommandDeclaration>& commands,
                       const std::vector<OrvelConsoleVariableDeclaration>& variables,
                       const std::vector<OrvelConsoleAutoCompleteDeclaration>& autoCompletes,
                       const std::vector<OrvelConsoleQuickAccessDeclaration>& quickAccesses);
    void AddAliases();
    void LoadHistory();
    void SaveHistory() const;
    void AddToHistory(const std::string& line);
    void CreateTrigger();
    OrvelConsoleTrigger* Trigger() const;
    // A variable's value for printing; "Execution failed" when its getter throws.
    std::optional<std::string> ValueText(const orvel_console::Property& property) const;
};

template <class T>
T& OrvelConsoleMap<T>::Add(const std::string& key, T value) {
    if (index_.count(key) != 0)
        throw OrvelConsoleDuplicateIdException("An item with the same key has already been added. Key: " + key);
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
    return entries_.back().second;
}
