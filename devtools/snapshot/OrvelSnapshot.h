#pragma once
// The snapshot tool: registered parts each make one named file (the app's version, the log, stored
// preferences, a screenshot, the entity contexts); Take() compresses each, packs them into one JSON
// object of base64 texts, compresses that and writes it into the data folder as
// "Snapshot<file time>.orvel", keeping only the newest such file, then offers the registered
// writers (the share sheet) in a small window. A second window shows on every engine error and
// offers a snapshot at once. Nothing starts the tool in the shipped game; its console command
// "snapshot" is declared. Main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/list/ListController.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UiControls.h"

// One part of a snapshot.
class ISnapshot {
public:
    virtual ~ISnapshot() = default;
    // The part's file name inside the snapshot.
    virtual std::string FileName() const = 0;
    // The part's bytes; throws when it cannot take them.
    virtual std::vector<std::uint8_t> Take() = 0;
};

// Somewhere a written snapshot can go.
class ISnapshotWriter {
public:
    virtual ~ISnapshotWriter() = default;
    // The label shown to the user, also the writer's key.
    virtual std::string Name() const = 0;
    virtual void Write(const std::string& filePath) = 0;
};

// A row of the writer choice.
class SnapshotWriterButton : public engine::Behaviour {
public:
    engine::ObjectRef<engine::Text> nameText;
    std::string writerName;
    std::function<void(const std::string&)> clicked;

    void Set(const std::string& name, std::function<void(const std::string&)> handler);
    void Clicked();

protected:
    void Awake() override;
};

// The window that lists the writers after a snapshot.
class ChooseSnapshotWriterWindow : public engine::Behaviour {
public:
    engine::ObjectRef<ListController> listController;
    std::string listPath;

    void Show(const std::vector<std::string>& names, std::function<void(const std::string&)> handler);
    void Hide();

protected:
    void Awake() override;
};

// The window shown on an engine error; its button takes a snapshot.
class SnapshotErrorOccuredWindow : public engine::Behaviour {
public:
    void Show();
    void Hide();
    void Take();
};

class OrvelSnapshot {
public:
    static constexpr const char* LAST_SNAPSHOT_PATH_KEY = "last_snapshot_path";
    static constexpr const char* CANVAS_TEMPLATE = "OrvelSnapshotCanvas";
    static constexpr const char* FAILED_PART_TEXT = "Cannot take snapshot because of an error.\n{0}";

    // The single tool, made on first use with empty lists.
    static OrvelSnapshot& Instance();

    OrvelSnapshot() = default;
    ~OrvelSnapshot();
    OrvelSnapshot(const OrvelSnapshot&) = delete;
    OrvelSnapshot& operator=(const OrvelSnapshot&) = delete;

    // Makes the windows from the template "OrvelSnapshotCanvas" and shows the error window on
    // every engine error or exception.
    void Initialize();
    // Stops listening, drops the writers and the windows, and forgets the single tool.
    static void Destroy();
    void AddSnapshot(std::shared_ptr<ISnapshot> snapshot);
    // Throws std::invalid_argument for a second writer of the same name.
    void AddWriter(std::shared_ptr<ISnapshotWriter> writer);

    // Takes every part, writes the file, then offers the writers (when the windows exist). Returns
    // the path written, or none when the snapshot failed (logged).
    std::optional<std::string> Take();
    // Writes the gzip of `dump` as the newest snapshot file and returns its path; the previous
    // file goes once the new one is in place. Throws std::runtime_error when it cannot be written.
    std::string WriteToDisk(const std::string& dump);

    // The console's "snapshot".
    static void TakeSnapshotCommand();

    std::vector<std::shared_ptr<ISnapshot>> snapshots;
    // In registration order.
    std::vector<std::pair<std::string, std::shared_ptr<ISnapshotWriter>>> writers;
    engine::ObjectRef<engine::SceneObject> canvas;
    engine::ObjectRef<ChooseSnapshotWriterWindow> chooseSnapshotWriterWindow;
    engine::ObjectRef<SnapshotErrorOccuredWindow> snapshotErrorOccuredWindow;

private:
    void OnLog(bool isError);
    // The snapshot file named by the preference, when it is one of ours in the data folder.
    static std::optional<std::filesystem::path> OwnSnapshotFile(const std::string& stored,
                                                                const std::filesystem::path& folder);
    int logHandle_ = -1;
    std::thread::id mainThread_;
};

// The system share sheet: the desktop has none, so the stand-in keeps what it was asked to share
// and logs it.
class NativeShare {
public:
    struct Shared {
        std::string file;
        std::string subject;
        std::string text;
    };
    static void Share(Shared shared);
    static const std::vector<Shared>& shared();
    static void Reset();
};

class NativeShareSnapshotWriter : public ISnapshotWriter {
public:
    std::string Name() const override { return "Open Native Share Popup"; }
    // The share sheet with the file, the subject product name + "-Snapshot" and the time now (UTC)
    // as "MM/dd/yyyy HH:mm:ss".
    void Write(const std::string& filePath) override;
};

// Registers the windows' behaviour types ("ChooseSnapshotWriterWindow", "SnapshotWriterButton",
// "SnapshotErrorOccuredWindow" and the developer popup's).
void RegisterOrvelSnapshotBehaviours();
// Declares the console command "snapshot".
void RegisterSnapshotConsoleCommands();
