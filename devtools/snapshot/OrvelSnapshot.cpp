/*
 * Collects the bytes of registered parts into one compressed file and offers that file to
 * registered writers. Take packs the parts into a JSON object keyed by file name, and WriteToDisk
 * stores it and removes the previous snapshot. Once Initialize has loaded the canvas, a window
 * lists the writers by name and the chosen one receives the file's path. An error logged on the
 * main thread opens a second window, from which a snapshot can be taken as well. A single instance
 * holds the parts, writers and windows; Instance creates it on demand and Destroy drops it.
 */
#include "devtools/snapshot/OrvelSnapshot.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <system_error>
#include <thread>

#include <fmt/format.h>

#include "core/list/ListBehaviours.h"
#include "core/list/ListController.h"
#include "devtools/console/OrvelConsoleCommandAttribute.h"
#include "devtools/snapshot/GenericPopup.h"
#include "devtools/snapshot/SnapshotCodec.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Template.h"
#include "platform/engine/UiEvent.h"
#include "platform/json/Json.h"

namespace {

// Ticks of 1601-01-01 00:00 UTC, where a file time counts from.
constexpr std::int64_t FILE_TIME_EPOCH_TICKS = 504'911'232'000'000'000;

std::unique_ptr<OrvelSnapshot>& Holder() {
    // The pointer's own storage is allocated once and never freed, so it stays valid during static
    // destruction. The reset hook is registered in the same step, on first use, and empties the
    // holder without removing it.
    static auto* holder = [] {
        engine::ResetRegistry::Register("devtools.snapshot", [] { Holder().reset(); });
        return new std::unique_ptr<OrvelSnapshot>();
    }();
    return *holder;
}

std::vector<NativeShare::Shared>& SharedList() {
    static std::vector<NativeShare::Shared> shared;
    return shared;
}

void WriteFile(const std::filesystem::path& path, const snapshot_codec::Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot open " + path.string());
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so the check after it also catches a write that fails
    // only at that point, such as on a full disk.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

OrvelSnapshot& OrvelSnapshot::Instance() {
    auto& holder = Holder();
    // After Destroy or a reset the next call builds a fresh tool, which has no windows and no log
    // listener until Initialize runs.
    if (!holder) holder = std::make_unique<OrvelSnapshot>();
    return *holder;
}

OrvelSnapshot::~OrvelSnapshot() {
    // The listener captures this object, so it must be gone before the object is. Destroy sets the
    // handle to -1, which keeps it from being removed a second time here.
    if (logHandle_ >= 0) engine::Log::RemoveListener(logHandle_);
}

void OrvelSnapshot::Initialize() {
    if (!engine::Engine::current()) {
        engine::Log::Error("The snapshot tool's windows need a running engine");
        return;
    }
    // One of the window types stands for the whole set, since RegisterOrvelSnapshotBehaviours
    // registers them together. They have to be known before the template is instantiated.
    if (!engine::BehaviourRegistry::IsRegistered("ChooseSnapshotWriterWindow")) RegisterOrvelSnapshotBehaviours();
    const auto made = engine::Template::Load(CANVAS_TEMPLATE);
    if (!made) {
        engine::Log::Error(fmt::format("The snapshot tool's template \"{}\" is missing", CANVAS_TEMPLATE));
        return;
    }
    engine::SceneObject* object = made->Instantiate();
    object->DontDestroyOnLoad();
    object->SetActive(true);
    canvas = object;
    chooseSnapshotWriterWindow = object->GetBehaviourInChildren<ChooseSnapshotWriterWindow>(true);
    snapshotErrorOccuredWindow = object->GetBehaviourInChildren<SnapshotErrorOccuredWindow>(true);
    // Stored before the listener is added, because OnLog compares each error's thread with it.
    // Initialize must therefore run on the thread that owns the windows.
    mainThread_ = std::this_thread::get_id();
    // A handle that is already set means the listener exists; adding another would call OnLog
    // twice for one message.
    if (logHandle_ < 0)
        logHandle_ = engine::Log::AddListener([this](engine::LogLevel level, const std::string&) {
            OnLog(level == engine::LogLevel::Error || level == engine::LogLevel::Exception);
        });
}

void OrvelSnapshot::OnLog(bool isError) {
    // The log is written from any thread; the window only from the main one.
    if (!isError || std::this_thread::get_id() != mainThread_) return;
    if (SnapshotErrorOccuredWindow* window = snapshotErrorOccuredWindow.get()) window->Show();
}

void OrvelSnapshot::Destroy() {
    auto& holder = Holder();
    if (!holder) return;
    OrvelSnapshot& tool = *holder;
    // The listener goes first, so an error logged during the teardown can no longer reach the
    // window.
    if (tool.logHandle_ >= 0) engine::Log::RemoveListener(tool.logHandle_);
    tool.logHandle_ = -1;
    tool.writers.clear();
    if (engine::SceneObject* object = tool.canvas.get()) engine::Destroy(object);
    holder.reset();
}

void OrvelSnapshot::AddSnapshot(std::shared_ptr<ISnapshot> snapshot) {
    if (snapshot) snapshots.push_back(std::move(snapshot));
}

void OrvelSnapshot::AddWriter(std::shared_ptr<ISnapshotWriter> writer) {
    if (!writer) return;
    const std::string name = writer->Name();
    // Names must be unique because the window hands back only the chosen name, and Take finds the
    // writer by it. A null writer is ignored, but a repeated name throws and leaves the list as it
    // was.
    if (std::any_of(writers.begin(), writers.end(), [&name](const auto& entry) { return entry.first == name; }))
        throw std::invalid_argument("An item with the same key has already been added. Key: " + name);
    writers.emplace_back(name, std::move(writer));
}

// Returns the path of the new file, or nullopt when two parts share a file name or the file can't
// be written. Neither an empty part list nor a missing window counts as a failure.
std::optional<std::string> OrvelSnapshot::Take() {
    json::Value dump = json::Value::object();
    // The loop runs over a copy, so a part that adds another snapshot while it is being taken does
    // not invalidate the iteration; the added one waits for the next Take.
    for (const std::shared_ptr<ISnapshot>& part : std::vector<std::shared_ptr<ISnapshot>>(snapshots)) {
        const std::string fileName = part->FileName();
        snapshot_codec::Bytes bytes;
        try {
            // A part that throws does not cost the others their place: its entry then holds the
            // error text instead of its data, and the loop goes on.
            bytes = part->Take();
        } catch (const std::exception& error) {
            engine::Log::Exception(fmt::format("[Snapshot] {}: {}", fileName, error.what()));
            const std::string text = fmt::format(FAILED_PART_TEXT, error.what());
            bytes.assign(text.begin(), text.end());
        }
        if (dump.contains(fileName)) {
            engine::Log::Error(fmt::format("[Snapshot] two parts are named \"{}\"; no snapshot taken", fileName));
            return std::nullopt;
        }
        // Compressed bytes are not valid JSON text, hence Base64. The whole dump is compressed
        // again in WriteToDisk, so a reader has to unzip the file, parse it, decode an entry and
        // unzip that.
        dump[fileName] = snapshot_codec::Base64Encode(snapshot_codec::Gzip(bytes));
    }
    std::string path;
    try {
        path = WriteToDisk(json::Dump(dump));
    } catch (const std::exception& error) {
        engine::Log::Error(fmt::format("[Snapshot] the file could not be written: {}", error.what()));
        return std::nullopt;
    }
    engine::Log::Info("[Snapshot] written to " + path);
    // Before Initialize there is no window to offer the writers in.
    if (ChooseSnapshotWriterWindow* window = chooseSnapshotWriterWindow.get()) {
        std::vector<std::string> names;
        for (const auto& [name, writer] : writers) names.push_back(name);
        // The path is captured by value because the choice is made after Take has returned.
        // Writers are looked up at that moment, so a name no longer registered does nothing.
        window->Show(names, [this, path](const std::string& name) {
            for (const auto& [writerName, writer] : writers)
                if (writerName == name) writer->Write(path);
        });
    }
    return path;
}

// Decides whether a stored path may be deleted, and returns its resolved form if so. The file must
// lie directly in the folder and its whole name must match: "Snapshot12.orvel" passes, while
// "Snapshot12.orvel.tmp" or a file in a subfolder gives nullopt.
std::optional<std::filesystem::path> OrvelSnapshot::OwnSnapshotFile(const std::string& stored,
                                                                    const std::filesystem::path& folder) {
    if (stored.empty()) return std::nullopt;
    std::error_code ec;
    // Both sides are resolved first, so that ".." steps and symbolic links can't make a path
    // elsewhere look like one in the folder. The weak form also accepts a file that no longer
    // exists.
    const std::filesystem::path file = std::filesystem::weakly_canonical(stored, ec);
    if (ec) return std::nullopt;
    const std::filesystem::path home = std::filesystem::weakly_canonical(folder, ec);
    if (ec) return std::nullopt;
    static const std::regex NAME("Snapshot[0-9]+\\.orvel");
    if (file.parent_path() != home || !std::regex_match(file.filename().string(), NAME)) return std::nullopt;
    return file;
}

std::string OrvelSnapshot::WriteToDisk(const std::string& dump) {
    const snapshot_codec::Bytes compressed = snapshot_codec::Gzip(dump);
    const std::filesystem::path folder = engine::Application::persistentDataPath();
    // Counts from the file time epoch: a clock 10 ticks past it gives 10 and the name
    // "Snapshot10.orvel". The result is digits only for times after the epoch, as the pattern in
    // OwnSnapshotFile requires.
    const std::int64_t fileTime = engine::Clock::UtcNow().Ticks() - FILE_TIME_EPOCH_TICKS;
    const std::filesystem::path path = folder / fmt::format("Snapshot{}.orvel", fileTime);
    const std::filesystem::path temporary = folder / fmt::format("Snapshot{}.orvel.tmp", fileTime);

    // The new file is in place before the old one goes, so a failed write loses nothing.
    std::error_code ec;
    // The error code is not checked here; if the folder is missing, opening the temporary file
    // fails and throws.
    std::filesystem::create_directories(folder, ec);
    try {
        WriteFile(temporary, compressed);
    } catch (...) {
        // Removes the partial file and passes the error on to Take, which logs it and returns
        // nullopt. The preference still names the previous snapshot at this point.
        std::filesystem::remove(temporary, ec);
        throw;
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        throw std::runtime_error("cannot rename the snapshot into " + path.string());
    }

    // Read before the key is overwritten, as this is the only record of the file to delete. The
    // new path is saved before the deletion, so the preference does not end up naming a removed
    // file.
    const std::string previous = engine::PlayerPrefs::GetString(LAST_SNAPSHOT_PATH_KEY);
    engine::PlayerPrefs::SetString(LAST_SNAPSHOT_PATH_KEY, path.string());
    engine::PlayerPrefs::Save();
    // Only a snapshot file of our own, in the data folder, is ever deleted; another path that the
    // preference names is left alone.
    if (const auto old = OwnSnapshotFile(previous, folder);
        old && *old != std::filesystem::weakly_canonical(path, ec)) {
        std::filesystem::remove(*old, ec);
        if (ec)
            engine::Log::Warning(fmt::format("[Snapshot] the previous file {} could not be deleted", old->string()));
    } else if (!previous.empty() && !old) {
        engine::Log::Warning(
            fmt::format("[Snapshot] \"{}\" named {}, which is no snapshot of the data folder; "
                        "it is left alone",
                        LAST_SNAPSHOT_PATH_KEY, previous));
    }
    return path.string();
}

// The returned path is dropped, so a console user learns the outcome from the log.
void OrvelSnapshot::TakeSnapshotCommand() { Instance().Take(); }

// --- The windows ---

void SnapshotWriterButton::Awake() {
    if (!nameText) nameText = sceneObject().GetBehaviourInChildren<engine::Text>(true);
    if (auto* button = GetBehaviour<engine::Button>()) button->onClick.AddListener([this] { Clicked(); });
}

void SnapshotWriterButton::Set(const std::string& name, std::function<void(const std::string&)> handler) {
    if (!nameText) nameText = sceneObject().GetBehaviourInChildren<engine::Text>(true);  // not awake yet
    writerName = name;
    clicked = std::move(handler);
    if (engine::Text* label = nameText.get()) label->text = name;
}

void SnapshotWriterButton::Clicked() {
    if (clicked && !writerName.empty()) {
        // The copy keeps the handler alive for the whole call, even if it leads to a Set that
        // replaces the stored one.
        const auto handler = clicked;
        handler(writerName);
    }
}

void ChooseSnapshotWriterWindow::Awake() {
    if (!listController && !listPath.empty())
        if (engine::SceneObject* list = engine::PersistentCalls::FindTarget(sceneObject(), listPath))
            listController = list->GetBehaviour<ListController>();
    // Does nothing once the list is known, which is why Show may call this directly and the later
    // activation does no harm.
    if (!listController) listController = sceneObject().GetBehaviourInChildren<ListController>(true);
}

void ChooseSnapshotWriterWindow::Show(const std::vector<std::string>& names,
                                      std::function<void(const std::string&)> handler) {
    if (!listController) Awake();  // shown before its first activation
    if (ListController* list = listController.get()) {
        list->ClearList();
        for (const std::string& name : names)
            list->AddElement().OnCreate<SnapshotWriterButton>([this, &name, &handler](SnapshotWriterButton* button) {
                if (!button) return;
                button->Set(name, [this, handler](const std::string& chosen) {
                    // Hidden before the handler runs, so the window is gone even if the writer
                    // throws.
                    Hide();
                    if (handler) handler(chosen);
                });
            });
    }
    sceneObject().SetActive(true);
}

void ChooseSnapshotWriterWindow::Hide() { sceneObject().SetActive(false); }

void SnapshotErrorOccuredWindow::Show() { sceneObject().SetActive(true); }

void SnapshotErrorOccuredWindow::Hide() { sceneObject().SetActive(false); }

void SnapshotErrorOccuredWindow::Take() {
    // Hiding comes first because taking a snapshot may itself log an error, and OnLog then shows
    // this window again. The other order would hide that new report.
    Hide();
    OrvelSnapshot::Instance().Take();
}

// --- Sharing ---

void NativeShare::Share(Shared shared) {
    // Logged before the record is moved into the list, since its strings are unspecified
    // afterwards.
    engine::Log::Info(fmt::format("[NativeShare] {} ({}: {})", shared.file, shared.subject, shared.text));
    SharedList().push_back(std::move(shared));
}

// Returns the live list, so later shares appear in it and Reset empties it for holders of the
// reference too.
const std::vector<NativeShare::Shared>& NativeShare::shared() { return SharedList(); }

void NativeShare::Reset() { SharedList().clear(); }

void NativeShareSnapshotWriter::Write(const std::string& filePath) {
    const engine::DateTime now = engine::Clock::UtcNow();
    // The text is the current UTC time, month before day and padded with zeros, so a month of 7
    // reads "07". It tells when the file was shared, not when the snapshot was taken.
    NativeShare::Share({filePath, engine::Application::productName() + "-Snapshot",
                        fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", now.Month(), now.Day(), now.Year(),
                                    now.Hour(), now.Minute(), now.Second())});
}

void RegisterOrvelSnapshotBehaviours() {
    using engine::BehaviourRegistry;
    using engine::TemplateFields;
    // The list behaviours may already have been registered elsewhere, so they are added only when
    // absent.
    if (!BehaviourRegistry::IsRegistered("ListController")) RegisterListBehaviours();
    BehaviourRegistry::Register<ChooseSnapshotWriterWindow>(
        "ChooseSnapshotWriterWindow",
        [](ChooseSnapshotWriterWindow& w, const TemplateFields& f) { w.listPath = f.String("list"); });
    BehaviourRegistry::Register<SnapshotWriterButton>("SnapshotWriterButton");
    BehaviourRegistry::Register<SnapshotErrorOccuredWindow>("SnapshotErrorOccuredWindow");
    engine::PersistentCalls::Register<SnapshotErrorOccuredWindow, &SnapshotErrorOccuredWindow::Take>(
        "SnapshotErrorOccuredWindow", "Take");
    engine::PersistentCalls::Register<SnapshotErrorOccuredWindow, &SnapshotErrorOccuredWindow::Hide>(
        "SnapshotErrorOccuredWindow", "Hide");
    engine::PersistentCalls::Register<ChooseSnapshotWriterWindow, &ChooseSnapshotWriterWindow::Hide>(
        "ChooseSnapshotWriterWindow", "Hide");
    RegisterGenericPopupBehaviours();
}

void RegisterSnapshotConsoleCommands() {
    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("snapshot"),
                                             &OrvelSnapshot::TakeSnapshotCommand);
}
