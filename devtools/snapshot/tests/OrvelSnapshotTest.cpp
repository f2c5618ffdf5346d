// The snapshot file read back as a receiver would (gunzip, base64, gunzip) into its parts, the
// screenshot decoded as a PNG, the file kept only in its newest copy, a preference that names
// another file, the log's error cap, and the windows.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "devtools/console/OrvelConsole.h"
#include "devtools/snapshot/GenericPopup.h"
#include "devtools/snapshot/OrvelSnapshot.h"
#include "devtools/snapshot/SnapshotCodec.h"
#include "devtools/snapshot/SnapshotParts.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/MetaApi.gen.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SpriteAtlas.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "platform/json/Json.h"
#include "platform/render/Renderer.h"

namespace {

namespace fs = std::filesystem;
using snapshot_codec::Bytes;

std::string Text(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// vector, which Gunzip then refuses.
Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The snapshot's parts by file name, in the file's order, as a receiver unpacks them.
std::vector<std::pair<std::string, Bytes>> Unpack(const fs::path& file) {
    // Undoes the packing from the outside in: gunzip the file, parse the JSON, then base64 and a
    // second gunzip for each part. Each stage throws its own message, so a failing test tells
    // which layer broke.
    const auto dump = snapshot_codec::Gunzip(ReadFile(file));
    if (!dump) throw std::runtime_error("the file is not gzip");
    const auto parsed = json::Parse(Text(*dump));
    if (!parsed || !parsed->is_object()) throw std::runtime_error("the content is not a JSON object");
    std::vector<std::pair<std::string, Bytes>> parts;
    // The parts keep the order of the keys in the file; the tests below rely on it when they pick
    // a part by its number.
    for (const auto& [name, value] : parsed->items()) {
        const auto packed = snapshot_codec::Base64Decode(value.get<std::string>());
        if (!packed) throw std::runtime_error(name + " is not base64");
        const auto bytes = snapshot_codec::Gunzip(*packed);
        if (!bytes) throw std::runtime_error(name + " is not gzip");
        parts.emplace_back(name, *bytes);
    }
    return parts;
}

// A PNG decoded independently of the encoder: chunks with their checksums, any row filter.
struct Picture {
    // Filled by DecodePng, with rgb holding three bytes a pixel, row after row from the top.
    int width = 0;
    int height = 0;
    Bytes rgb;
    // Does not check the range itself. In a picture 2160 wide, At(540, 960) reads from byte (960 ×
    // 2160 + 540) × 3 = 6222420.
    std::array<int, 3> At(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

Picture DecodePng(const Bytes& png) {
    const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 8 || !std::equal(signature.begin(), signature.end(), png.begin()))
        throw std::runtime_error("no PNG signature");
    // Reads a big-endian number; at() makes a file that ends too early throw instead of reading
    // past the end.
    const auto be32 = [&png](std::size_t at) {
        return (std::uint32_t{png.at(at)} << 24) | (std::uint32_t{png.at(at + 1)} << 16) |
               (std::uint32_t{png.at(at + 2)} << 8) | std::uint32_t{png.at(at + 3)};
    };
    Picture picture;
    Bytes idat;
    bool ended = false;
    // Starts after the 8 signature bytes and walks the chunks until IEND; bytes after IEND are not
    // looked at.
    for (std::size_t pos = 8; pos < png.size() && !ended;) {
        const std::uint32_t length = be32(pos);
        const std::string kind(png.begin() + static_cast<std::ptrdiff_t>(pos + 4),
                               png.begin() + static_cast<std::ptrdiff_t>(pos + 8));
        const std::uint8_t* body = png.data() + pos + 8;
        // The checksum covers the four letters of kind and the body, hence the start at pos + 4
        // and the extra 4 in the length.
        if (crc32(0, png.data() + pos + 4, length + 4) != be32(pos + 8 + length))
            throw std::runtime_error("bad checksum on " + kind);
        if (kind == "IHDR") {
            picture.width = static_cast<int>(be32(pos + 8));
            picture.height = static_cast<int>(be32(pos + 12));
            // Byte 8 of the header is the bit depth and byte 9 the colour type, where 2 means RGB.
            // The unfiltering below relies on three bytes a pixel.
            if (body[8] != 8 || body[9] != 2) throw std::runtime_error("not 8-bit RGB");
        } else if (kind == "IDAT") {
            // PNG lets the compressed stream be split over several IDAT chunks, so they are joined
            // before inflating.
            idat.insert(idat.end(), body, body + length);
        } else if (kind == "IEND") {
            ended = true;
        }
        // Length, kind and checksum add 12 bytes to the body: the 13-byte header chunk at 8 is
        // followed by the next at 33.
        pos += 12 + length;
    }
    if (!ended) throw std::runtime_error("no IEND");
    // Each row has one filter byte before its pixels: 2160 × 1920 pixels need 2160 × 3 × 1920 +
    // 1920 = 12443520 bytes.
    uLongf size = static_cast<uLongf>(picture.width) * 3 * static_cast<uLongf>(picture.height) +
                  static_cast<uLongf>(picture.height);
    Bytes raw(size);
    // uncompress expects the zlib wrapper, so gzip data would fail here. It also changes size to
    // what it produced, and the comparison catches too few rows.
    if (uncompress(raw.data(), &size, idat.data(), static_cast<uLong>(idat.size())) != Z_OK || size != raw.size())
        throw std::runtime_error("the pixel data does not inflate to the size");
    const std::size_t stride = static_cast<std::size_t>(picture.width) * 3;
    // PNG treats the row above the first one as zeros.
    Bytes previous(stride, 0);
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t filter = raw[static_cast<std::size_t>(y) * (stride + 1)];
        Bytes line(raw.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * (stride + 1) + 1),
                   raw.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y + 1) * (stride + 1)));
        for (std::size_t x = 0; x < stride; ++x) {
            // The neighbours the filters predict from: a is the same channel one pixel to the
            // left, b the byte above, c the one above a. All three must already be decoded, so the
            // row is worked from left to right in place.
            const int a = x >= 3 ? line[x - 3] : 0, b = previous[x], c = x >= 3 ? previous[x - 3] : 0;
            // Filter 0 matches none of the cases and leaves the byte unchanged.
            int add = 0;
            if (filter == 1) add = a;
            if (filter == 2) add = b;
            if (filter == 3) add = (a + b) / 2;
            if (filter == 4) {
                // The Paeth filter picks the neighbour closest to a + b - c, with ties going to a,
                // then b. For a = 10, b = 20, c = 10 the estimate is 20 and b wins.
                const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            // The sum wraps at 256 as PNG requires: 250 + 10 gives 4.
            line[x] = static_cast<std::uint8_t>(line[x] + add);
        }
        picture.rgb.insert(picture.rgb.end(), line.begin(), line.end());
        // The next row's filters work on decoded bytes, so the decoded line is kept and not the
        // filtered one.
        previous = line;
    }
    return picture;
}

// The renderer's off-screen target as the front-end module hands it to the game.
int RenderCamera(const engine::Camera* camera, int width, int height, std::uint8_t* rgb) {
    auto target = render::Renderer::CreateOffscreen(width, height);
    // The opaque black background is what the second camera's empty view is compared with.
    target->clearColor = {0, 0, 0, 1};
    target->RenderCamera(*camera);
    const render::Pixels pixels = target->ReadPixels();
    // Writes into the caller's buffer, which must hold width × height × 3 bytes. The non-zero
    // result tells the screenshot part that the drawing succeeded.
    std::copy(pixels.rgb.begin(), pixels.rgb.end(), rgb);
    return 1;
}

// A part whose Take() always throws, to see what the tool writes in place of its bytes.
class FailingSnapshot : public ISnapshot {
public:
    std::string FileName() const override { return "Broken.txt"; }
    std::vector<std::uint8_t> Take() override { throw std::runtime_error("the disk is gone"); }
};

// Matches on the start of the name alone, whatever the ending, so a leftover temporary file named
// in the same way would be counted too. Subfolders are not searched.
std::vector<fs::path> SnapshotFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("Snapshot", 0) == 0) files.push_back(entry.path());
    return files;
}

class OrvelSnapshotTest : public ::testing::Test {
protected:
    // The tool, the renderer pointer and the list of shared files are static and would carry over
    // into the next test. This runs before the harness member is destroyed, so the tool goes while
    // the engine still exists.
    void TearDown() override {
        OrvelSnapshot::Destroy();
        ScreenshotSnapshot::SetRenderer(nullptr);
        NativeShare::Reset();
    }
    static OrvelSnapshot& tool() { return OrvelSnapshot::Instance(); }
    fs::path folder() const { return harness.dataPath(); }

    // Made anew for each test, which gives each its own engine.
    engine::testing::HeadlessEngine harness;
};

// The failing part is registered between others on purpose: the contexts after it must still be
// written.
TEST_F(OrvelSnapshotTest, TheFileUnpacksToItsPartsWithAScreenshotPerCamera) {
    engine::Application::version("1.4.2");
    engine::PlayerPrefs::SetString("player_name", "Ada");
    Contexts::sharedInstance().meta().CreateEntity()->AddWave(7);
    // Two cameras: the first sees a red square, the second empty space.
    for (float x : {0.0f, 100.0f}) {
        engine::SceneObject* camera = harness.CreateObject("Camera");
        // The cameras stand 100 units apart, so the square is in the first one's view alone.
        camera->transform().position({x, 0.0f, -10.0f});
        camera->AddBehaviour<engine::Camera>();
    }
    auto* square = harness.CreateObject("Square")->AddBehaviour<engine::SpriteRenderer>();
    square->sprite = engine::Sprite{"UI/Curtain", ""};
    square->color = {1, 0, 0, 1};
    // Has to be set before Take(), otherwise the screenshot part would be empty.
    ScreenshotSnapshot::SetRenderer(&RenderCamera);

    tool().AddSnapshot(std::make_shared<AppSnapshot>());
    // The part records from its construction on, so it must be made before the warning is logged
    // further down.
    tool().AddSnapshot(std::make_shared<LogSnapshot>());
    tool().AddSnapshot(
        std::make_shared<StoredPreferencesSnapshot>(std::vector<std::string>{"player_name", "not_stored"}));
    tool().AddSnapshot(std::make_shared<ScreenshotSnapshot>());
    tool().AddSnapshot(std::make_shared<FailingSnapshot>());
    tool().AddSnapshot(std::make_shared<ContextsSnapshot>());
    engine::Log::Warning("the wave is slow");

    const auto path = tool().Take();
    ASSERT_TRUE(path);
    EXPECT_EQ(fs::path(*path).parent_path(), folder());
    EXPECT_TRUE(std::regex_match(fs::path(*path).filename().string(), std::regex("Snapshot[0-9]+\\.orvel")));
    const auto parts = Unpack(*path);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : parts) names.push_back(name);
    // The parts come in the order of registration, and the broken one keeps its name and place.
    ASSERT_EQ(names, (std::vector<std::string>{"App.txt", "Logs.txt", "Database.txt", "Screenshot.png", "Broken.txt",
                                               "Contexts.txt"}));

    EXPECT_EQ(Text(parts[0].second), "Version: 1.4.2");
    EXPECT_NE(Text(parts[1].second).find("] [Warning] the wave is slow\n\n"), std::string::npos)
        << Text(parts[1].second);
    // The key "not_stored" has no value and must add nothing, not even an empty line.
    EXPECT_EQ(Text(parts[2].second), "player_name\nAda\n\n");
    // The part's bytes are replaced by the tool's error text, with the exception's message in
    // place of {0}.
    EXPECT_EQ(Text(parts[4].second), "Cannot take snapshot because of an error.\nthe disk is gone");
    const std::string contexts = Text(parts[5].second);
    const auto game = contexts.find("Game Data: \n"), meta = contexts.find("Meta Data: \n"),
               input = contexts.find("Input Data: \n"), quest = contexts.find("Quest Data: \n");
    // Checking the last heading is enough: find gives the largest possible number for a missing
    // text, so any other missing heading breaks the chain of comparisons below.
    ASSERT_NE(quest, std::string::npos) << contexts;
    EXPECT_TRUE(game < meta && meta < input && input < quest) << contexts;
    EXPECT_NE(contexts.find("\"waveNumber\":7"), std::string::npos) << contexts;
    EXPECT_EQ(contexts.find("Config Data"), std::string::npos);
    // The separator is 2 + 8 + 2 = 12 characters long and also closes the last context.
    EXPECT_EQ(contexts.substr(contexts.size() - 12), "\n\n--------\n\n");

    const Picture shot = DecodePng(parts[3].second);
    // Two cameras of 1080 pixels side by side.
    EXPECT_EQ(shot.width, 2160);
    EXPECT_EQ(shot.height, 1920);
    EXPECT_EQ(shot.At(540, 960), (std::array<int, 3>{255, 0, 0})) << "the first camera on the left";
    // The middle of the right half, x = 1620, belongs to the second camera.
    EXPECT_EQ(shot.At(1080 + 540, 960), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(OrvelSnapshotTest, WithoutPartsOrCamerasTheSnapshotStillWrites) {
    // No part: the gzip of "{}".
    const auto empty = tool().Take();
    ASSERT_TRUE(empty);
    EXPECT_EQ(Text(*snapshot_codec::Gunzip(ReadFile(*empty))), "{}");

    // No camera: the screenshot part holds the error text; no renderer: an empty part and a warning.
    tool().AddSnapshot(std::make_shared<ScreenshotSnapshot>());
    // The file name comes from the clock, which the test moves by hand; the step gives the next
    // snapshot a name of its own.
    harness.AdvanceClock(engine::TimeSpan::FromSeconds(1));
    auto parts = Unpack(*tool().Take());
    // Only the start is compared, since the rest is the exception's own message.
    EXPECT_EQ(Text(parts.at(0).second).rfind("Cannot take snapshot because of an error.\n", 0), 0u);
    // With a camera but still no renderer, Take() no longer throws and returns an empty part
    // instead.
    harness.CreateObject("Camera")->AddBehaviour<engine::Camera>();
    harness.AdvanceClock(engine::TimeSpan::FromSeconds(1));
    parts = Unpack(*tool().Take());
    EXPECT_TRUE(parts.at(0).second.empty());
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Warning, "no renderer"));
}

TEST_F(OrvelSnapshotTest, OnlyTheNewestFileIsKept) {
    // Named by the file time: 100-nanosecond steps since 1601-01-01 UTC.
    const std::string first = *tool().Take();
    // The harness clock starts at 2026-01-01 UTC and stands still until it is advanced, so the
    // exact file name can be worked out from the difference in ticks.
    const std::int64_t fileTime = engine::DateTime(2026, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc).Ticks() -
                                  engine::DateTime(1601, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc).Ticks();
    EXPECT_EQ(fs::path(first), folder() / ("Snapshot" + std::to_string(fileTime) + ".orvel"));
    harness.AdvanceClock(engine::TimeSpan::FromSeconds(2));
    const std::string second = *tool().Take();
    EXPECT_NE(first, second);
    EXPECT_FALSE(fs::exists(first));
    EXPECT_EQ(SnapshotFiles(folder()), (std::vector<fs::path>{second})) << "no other file, no temporary one";
    // The stored path is how the next Take() finds the file it has to replace, so it must name the
    // new one.
    EXPECT_EQ(engine::PlayerPrefs::GetString(OrvelSnapshot::LAST_SNAPSHOT_PATH_KEY), second);
}

// The stored path decides what gets deleted, so each case plants a real file, points the
// preference at it and expects it to survive the next snapshot.
TEST_F(OrvelSnapshotTest, APreferenceNamingAnyOtherFileDeletesNothing) {
    const fs::path outside = fs::path(::testing::TempDir()) / "orvel_snapshot_outside";
    fs::create_directories(outside);
    fs::create_directories(folder() / "saves");
    const std::vector<fs::path> cases = {
        outside / "Snapshot1.orvel",  // our name, another folder
        folder() / "meta_data.db",  // the data folder, another name
        folder() / "saves" / "Snapshot2.orvel",  // below the data folder
        folder() / ".." / "Snapshot3.orvel",  // out through ".."
        folder() / "Snapshot4.orvel.bak",  // our name with more after it
    };
    for (const fs::path& file : cases) {
        std::ofstream(file) << "keep me";
        engine::PlayerPrefs::SetString(OrvelSnapshot::LAST_SNAPSHOT_PATH_KEY, file.string());
        harness.AdvanceClock(engine::TimeSpan::FromSeconds(1));
        const auto written = tool().Take();
        ASSERT_TRUE(written);
        EXPECT_TRUE(fs::exists(file)) << file;
        // The foreign path is left alone on disk but is still replaced in the preference by the
        // new snapshot's.
        EXPECT_EQ(engine::PlayerPrefs::GetString(OrvelSnapshot::LAST_SNAPSHOT_PATH_KEY), *written);
        // The next round overwrites the preference, so no later snapshot would remove this file.
        fs::remove(*written);
        fs::remove(file);
    }
    // This folder lies outside the harness's data folder and has to be cleared away here.
    fs::remove_all(outside);
}

TEST_F(OrvelSnapshotTest, TheLogStopsRecordingErrorsAfterThirty) {
    LogSnapshot part;
    // One more than the cap: errors 1 to 30 are recorded, the 31st is dropped.
    for (int i = 1; i <= 31; ++i) engine::Log::Error("error " + std::to_string(i));
    // An exception counts against the same cap, so this one is dropped as well, while the plain
    // line after it is kept.
    engine::Log::Exception("one more");
    engine::Log::Info("still here");
    const std::string text = Text(part.Take());
    const auto count = [&text](const std::string& what) {
        std::size_t n = 0;
        // Continues one character after each hit until find reports none.
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("] [Error] "), 30u);
    EXPECT_EQ(count("] [Exception] "), 0u);
    // The notice appears once although two more entries were refused after it.
    EXPECT_EQ(count("Too much errors, stopping logging errors."), 1u);
    EXPECT_LT(text.find("error 30\n"), text.find("Too much errors"));
    EXPECT_EQ(text.find("error 31"), std::string::npos);
    EXPECT_NE(text.find("] [Log] still here\n\n"), std::string::npos);
}

TEST_F(OrvelSnapshotTest, TheConsoleCommandAndTheWindows) {
    // Before Initialize the command writes the file and shows nothing.
    RegisterSnapshotConsoleCommands();
    OrvelConsole::Instance().Initialize();
    OrvelConsole::Instance().Execute("snapshot");
    ASSERT_EQ(SnapshotFiles(folder()).size(), 1u);
    // Taking a snapshot does not create the windows; that is left to Initialize.
    EXPECT_FALSE(tool().canvas);

    // Set before the writer runs, because the share subject is built from the product name.
    engine::Application::productName("Orvel");
    tool().AddWriter(std::make_shared<NativeShareSnapshotWriter>());
    // The name is the writer's key, so a second object of the same class is refused.
    EXPECT_THROW(tool().AddWriter(std::make_shared<NativeShareSnapshotWriter>()), std::invalid_argument);
    tool().Initialize();
    harness.Step();
    ASSERT_TRUE(tool().chooseSnapshotWriterWindow);
    ASSERT_TRUE(tool().snapshotErrorOccuredWindow);

    harness.AdvanceClock(engine::TimeSpan::FromSeconds(1));
    const std::string path = *tool().Take();
    harness.Step();
    ChooseSnapshotWriterWindow& choose = *tool().chooseSnapshotWriterWindow;
    ASSERT_TRUE(choose.sceneObject().activeSelf());
    // One writer is registered, so one row is listed.
    ASSERT_EQ(choose.listController->Length(), 1);
    auto* row = (*choose.listController)[0].SceneObject()->GetBehaviour<SnapshotWriterButton>();
    EXPECT_EQ(row->nameText->text, "Open Native Share Popup");
    // The click must both close the window and pass the written file's path to the writer, which
    // shows up in the list of shared files.
    row->Clicked();
    EXPECT_FALSE(choose.sceneObject().activeSelf());
    ASSERT_EQ(NativeShare::shared().size(), 1u);
    EXPECT_EQ(NativeShare::shared()[0].file, path);
    EXPECT_EQ(NativeShare::shared()[0].subject, "Orvel-Snapshot");

    // An engine error shows the error window; its button takes a snapshot.
    SnapshotErrorOccuredWindow& error = *tool().snapshotErrorOccuredWindow;
    EXPECT_FALSE(error.sceneObject().activeSelf());
    engine::Log::Error("the save failed");
    // No Step() in between: the window opens while the error is being logged.
    EXPECT_TRUE(error.sceneObject().activeSelf());
    // On screen: the window's red panel in the top right corner.
    engine::Screen::SetResolution(1080, 1920);
    auto target = render::Renderer::CreateOffscreen(1080, 1920);
    target->RenderFrame();
    // One pixel inside the panel is sampled, and the limits below ask for clearly red rather than
    // an exact colour.
    const engine::Color32 panel = target->ReadPixels().At(545, 200);
    EXPECT_TRUE(panel.r > 100 && panel.g < 50 && panel.b < 50)
        << int(panel.r) << "," << int(panel.g) << "," << int(panel.b);
    harness.AdvanceClock(engine::TimeSpan::FromSeconds(1));
    // The window's button closes it and takes a new snapshot. The earlier file disappearing while
    // the count stays at one shows that a new file replaced it.
    error.Take();
    EXPECT_FALSE(error.sceneObject().activeSelf());
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(SnapshotFiles(folder()).size(), 1u);

    // The developer popup: each button runs its action, and closes the popup when asked.
    auto* popup = tool().canvas->GetBehaviourInChildren<ProfileTool::GenericPopup>(true);
    ASSERT_NE(popup, nullptr);
    std::vector<std::string> ran;
    // The last value of each entry says whether the click closes the popup: "Keep" leaves it open,
    // "Reset" closes it. The actions hold a reference to ran, so it must outlive the clicks.
    popup->Show("Reset the save?", {{"Keep", [&ran] { ran.push_back("keep"); }, false},
                                    {"Reset", [&ran] { ran.push_back("reset"); }, true}});
    EXPECT_EQ(popup->textField->text, "Reset the save?");
    ASSERT_EQ(popup->buttonList->Length(), 2);
    (*popup->buttonList)[0].SceneObject()->GetBehaviour<ProfileTool::GenericButton>()->Click();
    EXPECT_TRUE(popup->sceneObject().activeSelf());
    (*popup->buttonList)[1].SceneObject()->GetBehaviour<ProfileTool::GenericButton>()->Click();
    EXPECT_FALSE(popup->sceneObject().activeSelf());
    // Both actions ran once each, in the order of the clicks.
    EXPECT_EQ(ran, (std::vector<std::string>{"keep", "reset"}));
}

}  // namespace
