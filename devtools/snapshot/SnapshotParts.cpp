/*
 * Gathers the bytes of the snapshot's parts: version, log, preferences, camera pictures and entity
 * contexts. Most parts collect their data at the moment of Take(), but LogSnapshot listens to the
 * engine's log from its construction and Take() hands out what has piled up. ScreenshotSnapshot
 * draws through a function pointer shared by the whole program, which has to be set before Take()
 * for a picture to come out. The converters at the end build small JSON values and throw on
 * reading.
 */
#include "devtools/snapshot/SnapshotParts.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <typeinfo>

#include <fmt/format.h>

#include "core/serialization/EntitySerializationExtensions.h"
#include "devtools/snapshot/SnapshotCodec.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/InputApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "ecs/gen/QuestApi.gen.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneObject.h"

namespace {

// Shared by all ScreenshotSnapshot objects; null means that no picture can be drawn.
ScreenshotSnapshot::CameraRenderFunction renderer = nullptr;

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The class name without its namespaces.
std::string ClassName(const std::type_info& type) {
    // __cxa_demangle returns malloc memory, hence std::free as the deleter. If it fails, the raw
    // type name is used instead.
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Cuts after the last "::", so "engine::SceneObject" becomes "SceneObject".
    const std::size_t last = name.rfind("::");
    return last == std::string::npos ? name : name.substr(last + 2);
}

// Adds one context as a heading, a JSON object keyed by creation index, and a separator line.
template <class TContext>
void AppendContext(std::string& out, const TContext& context) {
    out += context.contextInfo().name + " Data: \n";
    json::Value entities = json::Value::object();
    auto all = context.GetEntities();
    // Sorted as numbers before the keys become text, so entity 2 is added before entity 10.
    std::stable_sort(all.begin(), all.end(),
                     [](const auto* a, const auto* b) { return a->creationIndex() < b->creationIndex(); });
    for (const auto* entity : all)
        entities[std::to_string(entity->creationIndex())] = EntitySerializationExtensions::ToComponentMap(*entity);
    out += json::Dump(entities);
    out += "\n\n--------\n\n";
}

}  // namespace

std::vector<std::uint8_t> AppSnapshot::Take() { return Bytes("Version: " + engine::Application::version()); }

LogSnapshot::LogSnapshot() {
    // The listener holds this object's address, so the object must stay where it is until the
    // destructor removes the listener.
    logHandle_ =
        engine::Log::AddListener([this](engine::LogLevel level, const std::string& message) { OnLog(level, message); });
}

LogSnapshot::~LogSnapshot() {
    // Without this the log would go on calling a destroyed object. A negative handle means that
    // nothing was registered.
    if (logHandle_ >= 0) engine::Log::RemoveListener(logHandle_);
}

const char* LogSnapshot::TypeName(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Error:
            return "Error";
        case engine::LogLevel::Warning:
            return "Warning";
        case engine::LogLevel::Exception:
            return "Exception";
        // Info leaves the switch and gets the name "Log" below.
        case engine::LogLevel::Info:
            break;
    }
    return "Log";
}

// Errors and exceptions share one count, while warnings and plain lines are recorded without a
// limit. Nothing may be logged while the mutex is held: the listener would be entered again on the
// same thread and lock it twice.
void LogSnapshot::OnLog(engine::LogLevel level, const std::string& message) {
    const bool isError = level == engine::LogLevel::Error || level == engine::LogLevel::Exception;
    const std::string now = engine::Clock::UtcNow().ToString();
    std::lock_guard lock(mutex_);
    if (isError) {
        // From here on further errors are dropped before they reach the buffer, which also keeps
        // the notice below from being written twice.
        if (errors == MAX_ERRORS) return;
        ++errors;
    }
    // The engine's log carries no stack trace: that line stays empty.
    buffer_ += fmt::format("[{0}] [{1}] {2}\n{3}", now, TypeName(level), message, "");
    // The format already ends the message's line, so this second newline leaves an empty line
    // after each entry.
    buffer_ += '\n';
    // Reached by the 30th error itself: its own entry is written first, then the notice.
    if (isError && errors == MAX_ERRORS) {
        buffer_ += fmt::format("[{0}] Too much errors, stopping logging errors.", now);
        buffer_ += '\n';
    }
}

std::vector<std::uint8_t> LogSnapshot::Take() {
    std::lock_guard lock(mutex_);
    // Copies the buffer without clearing it, so a later snapshot holds the earlier lines too.
    return Bytes(buffer_);
}

std::vector<std::uint8_t> StoredPreferencesSnapshot::Take() {
    std::string out;
    for (const std::string& key : keys_) {
        // A key that is not stored leaves no trace; the others keep the order in which they were
        // given.
        if (!engine::PlayerPrefs::HasKey(key)) continue;
        out += key + "\n";
        out += engine::PlayerPrefs::GetString(key) + "\n";
        out += "\n";
    }
    return Bytes(out);
}

void ScreenshotSnapshot::SetRenderer(CameraRenderFunction function) { renderer = function; }

ScreenshotSnapshot::CameraRenderFunction ScreenshotSnapshot::Renderer() { return renderer; }

std::vector<std::uint8_t> ScreenshotSnapshot::Take() {
    engine::Engine* running = engine::Engine::current();
    std::vector<engine::Camera*> cameras;
    if (running)
        for (engine::Camera* camera : running->FindBehaviours<engine::Camera>(false))
            if (camera->isActiveAndEnabled()) cameras.push_back(camera);
    // No running engine ends here too. This check comes before the one for the renderer, so a
    // scene without cameras throws even when no renderer is set.
    if (cameras.empty()) throw std::runtime_error("There is no active camera to take a screenshot with");
    if (!renderer) {
        engine::Log::Warning("[Snapshot] no renderer is set: the screenshot is left empty");
        return {};
    }
    const std::size_t n = cameras.size();
    const std::size_t targetStride = static_cast<std::size_t>(WIDTH) * 3u;
    // One row of the joined picture holds a row of every camera: 1080 × 3 = 3240 bytes each, 6480
    // for two cameras.
    const std::size_t textureStride = targetStride * n;
    std::vector<std::uint8_t> target(targetStride * HEIGHT);
    std::vector<std::uint8_t> texture(textureStride * HEIGHT);
    for (std::size_t i = 0; i < n; ++i) {
        // The same target buffer serves each camera in turn, and one failed drawing gives up the
        // whole picture.
        if (!renderer(cameras[i], WIDTH, HEIGHT, target.data()))
            throw std::runtime_error(fmt::format("The camera \"{}\" could not be drawn", cameras[i]->name()));
        // Copied row by row because one camera's rows lie apart in the joined picture. Row 2 of
        // the second of two cameras starts at 6480 × 2 + 3240 = 16200.
        for (int y = 0; y < HEIGHT; ++y)
            std::copy_n(
                target.begin() + static_cast<std::ptrdiff_t>(targetStride * static_cast<std::size_t>(y)), targetStride,
                texture.begin() +
                    static_cast<std::ptrdiff_t>(textureStride * static_cast<std::size_t>(y) + targetStride * i));
    }
    return snapshot_codec::EncodePng(WIDTH * static_cast<int>(n), HEIGHT, texture);
}

std::vector<std::uint8_t> ContextsSnapshot::Take() {
    Contexts& contexts = Contexts::sharedInstance();
    std::string out;
    AppendContext(out, contexts.game());
    AppendContext(out, contexts.meta());
    AppendContext(out, contexts.input());
    AppendContext(out, contexts.quest());
    return Bytes(out);
}

json::Value SceneObjectConverter::Write(const engine::Object* object) {
    // A null object becomes JSON null rather than an object with a "value" key.
    if (!object) return nullptr;
    std::string text;
    // Scene objects and behaviours have a name, so they are tried before the fallback, which gives
    // the class alone. typeid on the dereferenced pointer names the real class: a Camera on the
    // object "Main" gives "Main (Camera)".
    if (const auto* scene = dynamic_cast<const engine::SceneObject*>(object))
        text = scene->name() + " (" + ClassName(typeid(*object)) + ")";
    else if (const auto* behaviour = dynamic_cast<const engine::Behaviour*>(object))
        text = behaviour->name() + " (" + ClassName(typeid(*object)) + ")";
    else
        text = ClassName(typeid(*object));
    return Write(text);
}

json::Value SceneObjectConverter::Write(const std::string& textForm) {
    json::Value out = json::Value::object();
    out["value"] = textForm;
    return out;
}

void SceneObjectConverter::Read(const json::Value& /*value*/) { throw std::logic_error(READ_REFUSED); }

json::Value QuaternionConverter::Write(const engine::Quaternion& rotation) {
    json::Value out = json::Value::object();
    out["x"] = json::Float(rotation.x);
    out["y"] = json::Float(rotation.y);
    out["z"] = json::Float(rotation.z);
    out["w"] = json::Float(rotation.w);
    return out;
}

void QuaternionConverter::Read(const json::Value& /*value*/) {
    throw std::logic_error(SceneObjectConverter::READ_REFUSED);
}
