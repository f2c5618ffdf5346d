/*
 * Collects commands, variables and quick-access entries into maps, then runs typed lines against
 * them. Initialize fills the maps in a fixed order: own commands, the registered table, the
 * settings' aliases. After that Execute is the one path for a line, whether typed or run by an
 * alias: it logs the line, looks up its first token and files the line in the stored history. The
 * static functions reach the single console through one holder, which Destroy or a process reset
 * empties. The trigger and the window are scene objects with a pointer back to the console, and
 * that pointer is cleared before the console goes.
 */
#include "devtools/console/OrvelConsole.h"

#include <algorithm>
#include <exception>
#include <tuple>

#include <fmt/format.h>

#include "devtools/console/OrvelConsoleSettings.h"
#include "devtools/console/OrvelConsoleTrigger.h"
#include "devtools/console/OrvelConsoleView.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Template.h"
#include "platform/json/Json.h"

namespace {

// Never destroyed at exit: the engine's log, which the console's log listens to, may be gone by
// then. A process reset forgets the console; the engine that held its objects is gone by then.
std::unique_ptr<OrvelConsole>& Holder() {
    // The initialiser runs once per process, so the reset hook is registered once. The hook
    // empties the holder but keeps it, and the next Instance() fills it again.
    static auto* holder = [] {
        engine::ResetRegistry::Register("devtools.console", [] { Holder().reset(); });
        return new std::unique_ptr<OrvelConsole>();
    }();
    return *holder;
}

// Text made only of blanks ends with begin equal to end and gives an empty string, which
// AddToHistory relies on to skip such lines.
std::string Trim(const std::string& text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// `id` left-aligned in a field of `width` characters.
std::string Padded(const std::string& id, int width) {
    std::string out = id;
    // The length is compared before the subtraction because the difference is unsigned: an id
    // longer than the field would wrap round to a huge count.
    if (static_cast<int>(out.size()) < width) out.append(static_cast<std::size_t>(width) - out.size(), ' ');
    return out;
}

// Fills the declaration by position, so the values must follow the order of its fields. The two
// left empty are not read by AddCommand, which takes the handler from `run`.
OrvelConsoleCommandDeclaration OwnCommand(std::string id, std::string description,
                                          std::vector<OrvelConsoleParameterDeclaration> parameters,
                                          std::function<void(const std::vector<OrvelConsoleValue>&)> run,
                                          std::size_t order) {
    return OrvelConsoleCommandDeclaration{OrvelConsoleCommandAttribute(std::move(id)),
                                          {},
                                          std::move(parameters),
                                          {},
                                          std::move(description),
                                          std::move(run),
                                          order};
}

}  // namespace

// A reference from here is good only until Destroy or a process reset. The call after that makes a
// new console with empty maps, which needs its own Initialize.
OrvelConsole& OrvelConsole::Instance() {
    auto& holder = Holder();
    if (!holder) holder = std::make_unique<OrvelConsole>();
    return *holder;
}

// Works before Initialize, which keeps a log that already exists, so lines logged early are not
// lost.
OrvelConsoleLogger& OrvelConsole::Logger() {
    OrvelConsole& console = Instance();
    if (!console.logger) console.logger = std::make_unique<OrvelConsoleLogger>();
    return *console.logger;
}

// The trigger is owned by the scene and can outlive the console, so its raw pointer back is
// cleared here.
OrvelConsole::~OrvelConsole() {
    if (OrvelConsoleTrigger* trigger = Trigger()) trigger->console = nullptr;
}

void OrvelConsole::Initialize() {
    if (!logger) logger = std::make_unique<OrvelConsoleLogger>();

    // The console's own commands form the first module, the registered table the next.
    using Values = std::vector<OrvelConsoleValue>;
    // The last number of each entry is its order. Orders are compared only within one
    // CollectModule call, so 0 to 5 cannot clash with those of the registered table.
    const std::vector<OrvelConsoleCommandDeclaration> own = {
        OwnCommand(
            "help", "Command to provide more information about other commands.",
            {{"cmd", OrvelConsoleParameterType::String, "Command ID"}},
            [](const Values& values) { Help(std::get<std::string>(values.at(0))); }, 0),
        OwnCommand(
            "cmdlist", "Shows all commands", {}, [](const Values&) { CmdList(); }, 1),
        OwnCommand(
            "clear_history", "Clears user's command history.", {}, [](const Values&) { ClearCommandHistory(); }, 2),
        OwnCommand(
            "print", "Prints the text to the engine's log.",
            {{"text", OrvelConsoleParameterType::String, std::nullopt}},
            [](const Values& values) { Print(std::get<std::string>(values.at(0))); }, 3),
        OwnCommand(
            "clear", "Clears all logs", {}, [](const Values&) { Logger().Clear(); }, 4),
    };
    const std::vector<OrvelConsoleAutoCompleteDeclaration> ownAutoCompletes = {
        {{OrvelConsoleParameterAutoCompleteAttribute("help", "cmd")}, &OrvelConsole::CommandAutoComplete, 5}};
    // Going first gives the built-in ids precedence: a registered command also called "help"
    // throws in the next call instead of replacing this one.
    CollectModule(own, {}, ownAutoCompletes, {});
    CollectModule(OrvelConsoleDeclarations::Commands(), OrvelConsoleDeclarations::Variables(),
                  OrvelConsoleDeclarations::AutoCompletes(), OrvelConsoleDeclarations::QuickAccesses());

    // Both modules are in place by now, so an alias command that reuses a command's id throws as a
    // duplicate.
    AddAliases();
    // Sorted only after the aliases are in, as they take part with priority 0. Lower numbers come
    // first and equal ones keep the order they were added: priorities 5, 0 and an alias give 0,
    // alias, 5.
    for (auto& [category, entries] : quickAccessMap)
        std::stable_sort(entries.begin(), entries.end(),
                         [](const orvel_console::QuickAccess& a, const orvel_console::QuickAccess& b) {
                             return a.Priority() < b.Priority();
                         });
    LoadHistory();
    CreateTrigger();
}

void OrvelConsole::CollectModule(const std::vector<OrvelConsoleCommandDeclaration>& commands,
                                 const std::vector<OrvelConsoleVariableDeclaration>& variables,
                                 const std::vector<OrvelConsoleAutoCompleteDeclaration>& autoCompletes,
                                 const std::vector<OrvelConsoleQuickAccessDeclaration>& quickAccesses) {
    // Every declaration of the module in the order it was made: (order, kind, index).
    enum Kind {
        COMMAND,
        VARIABLE,
        QUICK_ACCESS
    };
    std::vector<std::tuple<std::size_t, Kind, std::size_t>> made;
    for (std::size_t i = 0; i < commands.size(); ++i) made.emplace_back(commands[i].order, COMMAND, i);
    for (std::size_t i = 0; i < variables.size(); ++i) made.emplace_back(variables[i].order, VARIABLE, i);
    for (std::size_t i = 0; i < quickAccesses.size(); ++i) made.emplace_back(quickAccesses[i].order, QUICK_ACCESS, i);
    // Commands with orders 0 and 3 and a variable with order 1 are added as 0, 1, 3. On equal
    // orders the stable sort keeps commands before variables before quick accesses, as they were
    // pushed.
    std::stable_sort(made.begin(), made.end(),
                     [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
    for (const auto& [order, kind, i] : made) {
        switch (kind) {
            case COMMAND:
                AddCommand(commands[i]);
                break;
            case VARIABLE:
                AddProperty(variables[i]);
                break;
            case QUICK_ACCESS: {
                const OrvelConsoleQuickAccessDeclaration& declaration = quickAccesses[i];
                AddQuickAccess(declaration.attribute.category,
                               orvel_console::QuickAccess(declaration.method, std::nullopt,
                                                          declaration.attribute.priority, declaration.methodName));
                break;
            }
        }
    }
    // Completions attach to records found by id, so the module's commands and variables must
    // already be in the maps.
    for (const OrvelConsoleAutoCompleteDeclaration& declaration : autoCompletes) AttachAutoComplete(declaration);
}

void OrvelConsole::AddCommand(const OrvelConsoleCommandDeclaration& declaration) {
    orvel_console::Command command;
    command.id = declaration.attribute.command;
    command.description = declaration.description;
    for (const OrvelConsoleParameterDeclaration& parameter : declaration.parameters)
        command.parameters.push_back({parameter.id, parameter.type, parameter.description, {}});
    command.methodInfo = declaration.run;
    // Copied first, because the record is moved in the next call and a key referring to command.id
    // would then be read from a moved-from string.
    const std::string id = command.id;
    commandMap.Add(id, std::move(command));
    // Tracks the longest id for the column that CmdList pads to. It is reached only when Add did
    // not throw.
    maxIdLength = std::max(maxIdLength, static_cast<int>(id.size()));
}

void OrvelConsole::AddProperty(const OrvelConsoleVariableDeclaration& declaration) {
    orvel_console::Property property;
    property.id = declaration.attribute.command;
    property.description = declaration.description;
    property.type = declaration.type;
    property.typeName = declaration.typeName;
    property.enumValues = declaration.enumValues;
    // Keeps the accessors, not a value, so each read goes to the variable's current state.
    property.propertyInfo = {declaration.get, declaration.set};
    const std::string id = property.id;
    propertyMap.Add(id, std::move(property));
    maxIdLength = std::max(maxIdLength, static_cast<int>(id.size()));
}

void OrvelConsole::AddQuickAccess(const std::string& category, orvel_console::QuickAccess entry) {
    const std::string name = category.empty() ? DEFAULT_CATEGORY : category;
    std::vector<orvel_console::QuickAccess>* entries = quickAccessMap.Find(name);
    // The pointer refers into the map's vector, and adding another category may move it, so it is
    // used at once and not kept.
    if (!entries) entries = &quickAccessMap.Add(name, {});
    entries->push_back(std::move(entry));
}

void OrvelConsole::AttachAutoComplete(const OrvelConsoleAutoCompleteDeclaration& declaration) {
    // Commands and variables have separate maps and may share an id, so both are tried and both
    // can receive the completion. An id found in neither is skipped.
    for (const OrvelConsoleParameterAutoCompleteAttribute& attribute : declaration.attributes) {
        if (orvel_console::Command* command = commandMap.Find(attribute.commandId))
            command->AddAutoCompleteMethod(attribute, declaration.method);
        if (orvel_console::Property* property = propertyMap.Find(attribute.commandId))
            property->SetAutoComplete(declaration.method);
    }
}

void OrvelConsole::AddAliases() {
    for (const CommandAlias& alias : OrvelConsoleSettings::Instance().CommandAliases()) {
        // An alias whose line runs the alias again would never end: the inner run is refused.
        auto running = std::make_shared<bool>(false);
        // Everything but the console is captured by value, since the closure outlives the loop.
        // Its copies in the menu entry and in the command share one `running` flag, so either one
        // blocks the other while the line runs.
        auto run = [this, line = alias.command, running, name = alias.name] {
            if (*running) {
                Logger().LogError(fmt::format("The alias '{}' runs itself", name));
                return;
            }
            *running = true;
            // The flag must drop on an exception too, or the alias would be refused from then on.
            try {
                // The inner line is logged and filed in the history like a typed one. When the
                // alias was itself typed as a command, its own line is filed afterwards and so
                // ends up in front.
                Execute(line);
            } catch (...) {
                *running = false;
                throw;
            }
            *running = false;
        };
        AddQuickAccess(alias.category, orvel_console::QuickAccess(run, alias.name, 0, alias.name));
        // Without a command id the alias exists only in the quick-access menu.
        if (alias.aliasCommand.empty()) continue;
        orvel_console::Command command;
        command.id = alias.aliasCommand;
        command.methodInfo = [run](const std::vector<OrvelConsoleValue>&) { run(); };
        commandMap.Add(alias.aliasCommand, std::move(command));
    }
}

void OrvelConsole::LoadHistory() {
    history.clear();
    const std::string stored = engine::PlayerPrefs::GetString(HISTORY_KEY);
    if (stored.empty()) return;
    auto parsed = json::Parse(stored);
    bool readable = parsed && parsed->is_array();
    if (readable)
        for (const json::Value& entry : *parsed) readable = readable && entry.is_string();
    // One bad entry rejects the whole list: ["help", 1] loads nothing.
    if (!readable) {
        engine::Log::Warning(
            fmt::format("The console history under \"{}\" is not a JSON array of texts; it starts empty", HISTORY_KEY));
        return;
    }
    for (const json::Value& entry : *parsed) {
        // The list is stored newest first, so stopping at the limit drops the oldest: of 25 stored
        // lines the first 20 stay.
        if (history.size() == MAX_HISTORY) break;
        history.push_back(entry.get<std::string>());
    }
}

void OrvelConsole::SaveHistory() const {
    json::Value array = json::Value::array();
    for (const std::string& line : history) array.push_back(line);
    engine::PlayerPrefs::SetString(HISTORY_KEY, json::Dump(array));
    engine::PlayerPrefs::Save();
}

void OrvelConsole::AddToHistory(const std::string& line) {
    const std::string trimmed = Trim(line);
    if (trimmed.empty()) return;
    // A repeated line moves to the front instead of appearing twice: adding " a " to [b, a] gives
    // [a, b]. Since at most one line is gained per call, a single pop_back is enough to hold the
    // limit.
    history.erase(std::remove(history.begin(), history.end(), trimmed), history.end());
    history.insert(history.begin(), trimmed);
    if (history.size() > MAX_HISTORY) history.pop_back();
    SaveHistory();
}

void OrvelConsole::CreateTrigger() {
    // Only the trigger is given up here. The maps and the history are already loaded, so Execute
    // still works without an engine.
    if (!engine::Engine::current()) {
        engine::Log::Error("The console's trigger needs a running engine");
        return;
    }
    if (!engine::BehaviourRegistry::IsRegistered("OrvelConsoleTrigger")) RegisterOrvelConsoleBehaviours();
    const auto trigger = engine::Template::Load(TRIGGER_TEMPLATE);
    if (!trigger) {
        engine::Log::Error(fmt::format("The console's trigger template \"{}\" is missing", TRIGGER_TEMPLATE));
        return;
    }
    engine::SceneObject* object = trigger->Instantiate();
    triggerGo = object;
    object->SetActive(true);
    if (OrvelConsoleTrigger* behaviour = Trigger()) behaviour->Initialize(this);
}

OrvelConsoleTrigger* OrvelConsole::Trigger() const {
    engine::SceneObject* object = triggerGo.get();
    return object ? object->GetBehaviourInChildren<OrvelConsoleTrigger>(true) : nullptr;
}

// Commands are looked up before variables, so a command hides a variable with the same id.
void OrvelConsole::Execute(const std::string& line) {
    const orvel_console::Statement statement(line, false);
    OrvelConsoleLogger& log = Logger();
    if (statement.Length() == 0) {
        log.Log("]");
    } else {
        log.Log("] " + line);
        const std::string instruction = statement.Instruction();
        const std::vector<orvel_console::Token> arguments = statement.Arguments();
        if (const orvel_console::Command* found = commandMap.Find(instruction)) {
            // Adding a command can move the map's records and Destroy clears them, so the handler
            // runs from a copy.
            const orvel_console::Command command = *found;  // the maps may change while it runs
            command.Execute(arguments);
        } else if (const orvel_console::Property* variable = propertyMap.Find(instruction)) {
            const orvel_console::Property property = *variable;
            // Exactly one argument sets the variable. None, or two and more, falls through to
            // printing the value.
            if (arguments.size() == 1) {
                property.Execute(arguments.front());
            } else if (auto value = ValueText(property)) {
                log.Log(fmt::format("{0}: {1}", property.id, *value));
            }
        } else {
            log.LogError("Invalid command");
        }
    }
    // Unknown commands are kept as well, so a mistyped line can be recalled. As this runs after
    // the command, "clear_history" leaves itself as the only entry.
    AddToHistory(line);
}

// Turns a throwing getter into two error lines and an empty result, so that CmdList can carry on
// with the next variable.
std::optional<std::string> OrvelConsole::ValueText(const orvel_console::Property& property) const {
    try {
        return property.GetValueText();
    } catch (const std::exception& error) {
        Logger().LogError("Execution failed");
        Logger().LogError(error.what());
        return std::nullopt;
    }
}

std::vector<std::string> OrvelConsole::GetCommands(const std::string& text) const {
    std::vector<std::string> ids;
    // Empty text is found in every id, so it lists them all.
    for (const auto& [id, command] : commandMap)
        if (id.find(text) != std::string::npos) ids.push_back(id);
    for (const auto& [id, property] : propertyMap)
        if (id.find(text) != std::string::npos) ids.push_back(id);
    return ids;
}

std::vector<std::string> OrvelConsole::GetParameterAutoComplete(const std::string& commandId, int parameterIndex,
                                                                const std::string& text) const {
    if (const orvel_console::Command* command = commandMap.Find(commandId))
        return command->GetParameterAutoComplete(parameterIndex, text);
    // A variable takes a single value, so the parameter index plays no part.
    if (const orvel_console::Property* property = propertyMap.Find(commandId)) return property->GetAutoComplete(text);
    return {};
}

std::vector<std::string> OrvelConsole::GetQuickAccessCategories() const {
    std::vector<std::string> categories;
    for (const auto& [category, entries] : quickAccessMap) categories.push_back(category);
    return categories;
}

// The pointer refers into the map, so it should not be held while categories may still be added.
const std::vector<orvel_console::QuickAccess>* OrvelConsole::GetQuickAccesses(const std::string& category) const {
    return quickAccessMap.Find(category);
}

void OrvelConsole::ExecuteQuickAccess(const std::string& category, int index) const {
    const std::vector<orvel_console::QuickAccess>* entries = quickAccessMap.Find(category);
    if (!entries || index < 0 || static_cast<std::size_t>(index) >= entries->size()) return;
    // Copied for the same reason as in Execute: the entry may change the map it came from.
    const orvel_console::QuickAccess entry = (*entries)[static_cast<std::size_t>(index)];
    entry.Execute();
}

void OrvelConsole::Toggle() {
    if (isViewInitialized && !view) isViewInitialized = false;  // its engine is gone
    if (!isViewInitialized) {
        if (!engine::Engine::current()) return;
        if (!engine::BehaviourRegistry::IsRegistered("OrvelConsoleView")) RegisterOrvelConsoleViewBehaviours();
        const auto window = engine::Template::Load(VIEW_TEMPLATE);
        if (!window) {
            engine::Log::Error(fmt::format("The console's window template \"{}\" is missing", VIEW_TEMPLATE));
            return;
        }
        engine::SceneObject* object = window->Instantiate();
        // Stored before View() is called, because View() finds the window through this reference
        // and the flag.
        view = object;
        isViewInitialized = true;
        object->DontDestroyOnLoad();
        if (OrvelConsoleView* made = View()) made->Initialize(this);
    }
    // A template without the view still counts as made: later calls log the error again but do not
    // instantiate a second window.
    OrvelConsoleView* window = View();
    if (!window) {
        engine::Log::Error(fmt::format("The console's window template \"{}\" has no OrvelConsoleView", VIEW_TEMPLATE));
        return;
    }
    if (window->IsActive())
        window->Hide();
    else
        window->Show();
}

OrvelConsoleView* OrvelConsole::View() const {
    engine::SceneObject* object = isViewInitialized ? view.get() : nullptr;
    return object ? object->GetBehaviourInChildren<OrvelConsoleView>(true) : nullptr;
}

void OrvelConsole::Destroy() {
    auto& holder = Holder();
    // With no console there is nothing to tear down, and going through Instance() would create
    // one.
    if (!holder) return;
    OrvelConsole& console = *holder;
    console.commandMap.Clear();
    console.propertyMap.Clear();
    if (OrvelConsoleTrigger* trigger = console.Trigger()) trigger->console = nullptr;
    // The window goes at the end of the frame: until then it neither follows the log nor runs lines.
    if (OrvelConsoleView* window = console.View()) {
        // Hidden while it still has its console; only then is the console taken away.
        if (window->IsActive()) window->Hide();
        window->Initialize(nullptr);
    }
    engine::Destroy(console.triggerGo.get());
    if (console.isViewInitialized) engine::Destroy(console.view.get());
    // Comes last because `console` refers to the object freed here.
    holder.reset();
}

void OrvelConsole::Help(const std::string& cmd) {
    OrvelConsole& console = Instance();
    if (const orvel_console::Command* command = console.commandMap.Find(cmd)) {
        command->PrintUsage();
    } else if (const orvel_console::Property* property = console.propertyMap.Find(cmd)) {
        property->PrintUsage();
    } else {
        Logger().LogError("Cannot find command '" + cmd + "'");
    }
}

void OrvelConsole::CmdList() {
    OrvelConsole& console = Instance();
    // If "clear_history" is the longest id, with 13 characters, "help" gets 9 spaces before " :
    // cmd".
    for (const auto& [id, command] : console.commandMap) Logger().Log(Padded(id, console.maxIdLength) + " : cmd");
    for (const auto& [id, property] : console.propertyMap) {
        const auto value = console.ValueText(property);
        if (value) Logger().Log(Padded(id, console.maxIdLength) + " : " + *value);
    }
}

void OrvelConsole::ClearCommandHistory() {
    OrvelConsole& console = Instance();
    console.history.clear();
    // Writes the empty list at once, so the old lines do not come back at the next LoadHistory.
    console.SaveHistory();
}

void OrvelConsole::Print(const std::string& text) { engine::Log::Info(text); }

// Serves as the completion for the `cmd` parameter of "help", offering variables too, since Help
// accepts both.
std::vector<std::string> OrvelConsole::CommandAutoComplete(const std::string& text) {
    return Instance().GetCommands(text);
}
