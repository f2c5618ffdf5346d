// The visible side of the tutorial in a small UI scene: the panel takes the shown step down before
// it shows the next (its parts exit, then the new ones enter), the highlight lifts an element above
// the dark overlay so that touches reach it only when asked, lit tiles and a clickable area let
// touches through, and a step fades in after its delay in scaled time.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/gameservices/ViewController.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "tutorial/ClickableArea.h"
#include "tutorial/HighlightModule.h"
#include "tutorial/InputBlockerUIModule.h"
#include "tutorial/TutorialSteps.h"
#include "tutorial/TutorialUIBehaviours.h"
#include "ui/framework/UIFrameworkBehaviours.h"
#include "ui/framework/UIManager.h"

namespace {

// The list is a function-local static, so probes created anywhere in a scene write to one log. It
// outlives a single test, which is why the fixture's constructor empties it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// A step part that records its entering and exiting under its name.
class Probe : public engine::Behaviour, public ITutorialStep {
public:
    std::string label;
    // With the label "a1" and the step id "first" this records "enter a1 first". Exit receives no
    // id, so its entry is just "exit a1".
    void Enter(const std::string& id) override { Calls().push_back("enter " + label + " " + id); }
    void Exit() override { Calls().push_back("exit " + label); }
};

// The anchored positions (0, -600) and (0, 600) in ROOT count from the canvas centre at (540,
// 960): 960 - 600 = 360 and 960 + 600 = 1560. Move an element in ROOT and its constant here has to
// follow.
constexpr engine::Vector2 SLAM{540, 360};  // the screen centres of the two elements
constexpr engine::Vector2 TWIN{540, 1560};

// The scene: two elements carrying the highlighter id "Slam" (the first found wins), the input
// blocker, the highlight module with its overlay, and the tutorial's canvas with its panel.
const char* const ROOT = R"({"name": "UIRoot",
  "components": [{"type": "UIManager", "modules": ["Canvas/Blocker", "Canvas/Highlight"]}],
  "children": [
    {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
    {"name": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "Canvas"}],
     "children": [
       {"name": "Slam", "rect": {"sizeDelta": [200, 200], "anchoredPosition": [0, -600]},
        "components": [{"type": "Image"}, {"type": "UIHighlighter", "id": "Slam"}]},
       {"name": "Twin", "rect": {"sizeDelta": [200, 200], "anchoredPosition": [0, 600]},
        "components": [{"type": "Image"}, {"type": "UIHighlighter", "id": "Slam"}]},
       {"name": "Blocker", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "InputBlockerUIModule", "inputBlocker": "Cover"}],
        "children": [{"name": "Cover", "active": false, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                      "components": [{"type": "Image"}]}]},
       {"name": "Highlight", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "HighlightModule", "canvas": "Canvas", "parent": "Overlay", "dark": "Overlay/Dark",
                        "overlayImage": "Overlay/Dark"}],
        "children": [
          {"name": "Overlay", "active": false, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
           "children": [{"name": "Dark", "active": false,
                         "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                         "components": [{"type": "Image"}]},
                        {"name": "Tile", "active": false, "rect": {"sizeDelta": [100, 100], "anchoredPosition": [0, -600]}}]}]},
       {"name": "TutorialCanvas", "tag": "TutorialCanvas",
        "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "Canvas", "overrideSorting": true, "sortingOrder": 200}, {"type": "GraphicRaycaster"},
                       {"type": "TutorialPanel"}],
        "children": [{"name": "Area", "active": false,
                      "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                      "components": [{"type": "ClickableArea", "rectTransforms": ["Spot"]}],
                      "children": [{"name": "Spot", "rect": {"sizeDelta": [200, 200], "anchoredPosition": [0, -600]}}]}]}
     ]}
  ]})";

// Builds the scene anew for each test and keeps borrowed pointers to the parts under test. The
// behaviour types are registered before ROOT is instantiated, because the template refers to them
// by type name, and the modules are looked up after the root has been activated.
class TutorialStepsTest : public ::testing::Test {
protected:
    TutorialStepsTest() {
        Calls().clear();
        RegisterUIFrameworkBehaviours();
        RegisterTutorialUIBehaviours();
        RegisterTutorialStepBehaviours();
        // Probe exists only in this test, so its type name has to be made known here before the
        // step templates A and B can use it. The reader copies the template's "label" into the
        // field that Enter and Exit print.
        engine::BehaviourRegistry::Register<Probe>(
            "Probe", [](Probe& p, const engine::TemplateFields& f) { p.label = f.String("label"); });
        // Step A mixes probes with real parts: BlockInput raises the block count and HighlightUI
        // lifts "Slam". Its child "On" shows that parts on children are entered too, while the
        // probe labelled "hidden" sits on an inactive child and must not turn up in the log.
        harness.WriteResource("Prefabs/Steps/A.json", R"({"name": "A",
          "components": [{"type": "Probe", "label": "a1"}, {"type": "BlockInput"},
                         {"type": "HighlightUI", "objects": [{"id": "Slam", "raycast": true}]}],
          "children": [{"name": "On", "components": [{"type": "Probe", "label": "a2"}]},
                       {"name": "Off", "active": false, "components": [{"type": "Probe", "label": "hidden"}]}]})");
        // Step B blocks input as A does but highlights nothing, so going from A to B should leave
        // the block count at 1 and the list of highlights empty.
        harness.WriteResource("Prefabs/Steps/B.json", R"({"name": "B",
          "components": [{"type": "Probe", "label": "b1"}, {"type": "BlockInput"}]})");
        // The alpha should stay at 0 until 0.5 s, rise over the next 0.25 s and reach 1 at 0.75 s.
        // The fade test picks its sample times around these two limits.
        harness.WriteResource("Prefabs/Steps/Fade.json", R"({"name": "Fade",
          "components": [{"type": "FadeInTutorialStep", "canvasGroup": "Box", "delay": 0.5, "duration": 0.25}],
          "children": [{"name": "Box", "components": [{"type": "CanvasGroup"}]}]})");
        auto tpl = engine::Template::Parse("Root", ROOT);
        root = tpl->Instantiate();
        root->SetActive(true);
        events = engine::EventSystem::current();
        highlight = UIManager::GetModule<HighlightModule>();
        blocker = UIManager::GetModule<InputBlockerUIModule>();
        panel = root->Find("Canvas/TutorialCanvas")->GetBehaviour<TutorialPanel>();
    }
    // The time scale is global and one test sets it to 0. Without this reset, time would stand
    // still for the tests that run after it in the same process.
    ~TutorialStepsTest() override { engine::Time::timeScale(1.0f); }

    // Gives the name of the object the raycast returns, or an empty string when it returns none,
    // so that a miss shows up as a failed comparison and not as a null dereference.
    std::string Hit(engine::Vector2 at) const {
        engine::SceneObject* o = events->Raycast(at);
        return o ? o->name() : "";
    }
    // The panel is handed the node's address and currentStep() is compared with that address, so a
    // test keeps the returned node in a local variable for as long as the step is shown.
    static TutorialStepNode Step(std::string id, std::string prefab) {
        TutorialStepNode node;
        node.id = std::move(id);
        node.prefab = std::move(prefab);
        return node;
    }

    // Declared first, so the harness is constructed before the other members and destroyed after
    // them. The pointers below own nothing.
    engine::testing::HeadlessEngine harness;
    engine::SceneObject* root = nullptr;
    engine::EventSystem* events = nullptr;
    HighlightModule* highlight = nullptr;
    InputBlockerUIModule* blocker = nullptr;
    TutorialPanel* panel = nullptr;
};

TEST_F(TutorialStepsTest, TheShownStepsPartsExitBeforeTheNextStepsPartsEnter) {
    ASSERT_NE(panel, nullptr);
    TutorialStepNode a = Step("first", "Prefabs/Steps/A"), b = Step("second", "Prefabs/Steps/B");
    panel->ShowStep(&a);
    // The root's part comes before the child's, and each part receives the id of the node, not the
    // name of its prefab.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"enter a1 first", "enter a2 first"}));  // inactive objects left out
    EXPECT_EQ(blocker->InputBlock(), 1);
    EXPECT_EQ(highlight->activeUiHighlights.size(), 1u);
    engine::SceneObject* first = panel->currentStepSceneObject();
    ASSERT_NE(first, nullptr);
    // The step's object is placed directly under the panel's own object, and so inside the
    // tutorial's canvas.
    EXPECT_EQ(first->parent(), &panel->sceneObject());

    // Emptied so that the next comparison sees just the calls made by the switch from A to B.
    Calls().clear();
    panel->ShowStep(&b);
    // Parts exit in the order in which they entered, a1 before a2, and both are done before b1
    // enters.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"exit a1", "exit a2", "enter b1 second"}));
    EXPECT_EQ(blocker->InputBlock(), 1);  // one block released, one taken
    EXPECT_TRUE(highlight->activeUiHighlights.empty());
    EXPECT_EQ(panel->currentStep(), &b);

    Calls().clear();
    panel->ShowStep(nullptr);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"exit b1"}));
    EXPECT_EQ(blocker->InputBlock(), 0);
    EXPECT_EQ(panel->currentStep(), nullptr);
    // The exit calls, the block count and the current step are checked right after
    // ShowStep(nullptr), but the step's object is checked only once a frame has been stepped.
    harness.Step();
    EXPECT_EQ(panel->currentStepSceneObject(), nullptr);

    // A template that does not load shows nothing and says which.
    TutorialStepNode missing = Step("missing", "Prefabs/Steps/Missing");
    panel->ShowStep(&missing);
    EXPECT_EQ(panel->currentStepSceneObject(), nullptr);
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Error, "Prefabs/Steps/Missing"));
}

TEST_F(TutorialStepsTest, AHighlightedElementTakesTouchesAboveTheOverlayOnlyWhenAsked) {
    engine::SceneObject* overlay = root->Find("Canvas/Highlight/Overlay");
    EXPECT_EQ(Hit(SLAM), "Slam");
    EXPECT_FALSE(overlay->activeSelf());

    // One action and what must hold after it: the names Hit returns at the two centres, the number
    // of highlighted UI elements, and whether the overlay is on. Lit tiles turn the overlay on
    // without adding to that number.
    struct Case {
        const char* what;
        std::function<void()> act;
        std::string atSlam, atTwin;
        std::size_t active;
        bool overlayOn;
    };
    // The cases build on one another, so their order matters. "Nobody" still expects one highlight
    // and "Dark" at both points because the case before it left "Slam" lifted without touches. A
    // single RemoveHighlight then takes "Slam" down although it was added three times, so
    // highlights are not counted per call.
    const std::vector<Case> cases{
        {"lifted and clickable; its twin stays under the overlay", [&] { highlight->AddHighlight("Slam", true, true); },
         "Slam", "Dark", 1, true},
        {"highlighted twice it stands once", [&] { highlight->AddHighlight("Slam", true, true); }, "Slam", "Dark", 1,
         true},
        {"lifted without touches: the overlay catches them", [&] { highlight->AddHighlight("Slam", false, true); },
         "Dark", "Dark", 1, true},
        {"an id nobody carries lifts nothing", [&] { highlight->AddHighlight("Nobody", true, true); }, "Dark", "Dark",
         1, true},
        {"taken down", [&] { highlight->RemoveHighlight("Slam"); }, "Slam", "Twin", 0, false},
        {"a lit tile lets touches through to what lies below",
         [&] {
             // The tile object is 100 x 100 and centred on the same spot as "Slam", so it spans x
             // 490 to 590 and y 310 to 410. SLAM falls inside it and the touch goes through to
             // "Slam"; TWIN falls outside and meets "Dark". The cell (3, 4) is just the key that
             // links the two calls and has no bearing on the position.
             highlight->RegisterTile({3, 4}, root->Find("Canvas/Highlight/Overlay/Tile"));
             highlight->HighlightTiles({{3, 4}});
         },
         "Slam", "Dark", 0, true},
        {"the board's highlight taken down", [&] { highlight->RemoveBoardHighlight(); }, "Slam", "Twin", 0, false},
    };
    // EXPECT is used so that a failure does not stop the loop; the text in "what" tells which case
    // failed.
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(Hit(SLAM), c.atSlam) << c.what;
        EXPECT_EQ(Hit(TWIN), c.atTwin) << c.what;
        EXPECT_EQ(highlight->activeUiHighlights.size(), c.active) << c.what;
        EXPECT_EQ(overlay->activeSelf(), c.overlayOn) << c.what;
    }
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Warning, "\"Nobody\""));

    // Lifted, the element draws over the overlay, on a canvas of its own.
    highlight->AddHighlight("Slam", false, true);
    // ROOT gives "Slam" no Canvas, so one found here was added by the highlight.
    const engine::Canvas* lifted = root->Find("Canvas/Slam")->GetBehaviour<engine::Canvas>();
    ASSERT_NE(lifted, nullptr);
    EXPECT_EQ(lifted->sortingOrder, UIHighlighter::SORTING_ORDER);
    // The names are collected in drawing order, where a later item covers an earlier one. The
    // expected order is "Twin", then "Dark", then "Slam".
    std::vector<std::string> drawn;
    for (const engine::CanvasDrawItem& item : engine::CanvasDrawList::Collect()) drawn.push_back(item.object->name());
    const auto at = [&](const char* name) { return std::find(drawn.begin(), drawn.end(), name) - drawn.begin(); };
    EXPECT_GT(at("Slam"), at("Dark"));
    EXPECT_LT(at("Twin"), at("Dark"));
}

TEST_F(TutorialStepsTest, BoardPiecesAreLiftedByASortingGroupOrLightTheirFootprintsCells) {
    // The contexts are shared through a static, so a new set is installed to keep entities from
    // elsewhere out of the search for "crate".
    Contexts::sharedInstance(std::make_unique<Contexts>());
    GameContext& game = Contexts::sharedInstance().game();
    // Tile objects for the cells (0..2, 0..1).
    engine::SceneObject* tiles = harness.CreateObject("Tiles");
    // Registers 3 x 2 = 6 tiles, all inactive at first, so a tile found active later was lit by
    // the step.
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) {
            engine::SceneObject* tile = harness.CreateObject("Tile", tiles);
            tile->SetActive(false);
            highlight->RegisterTile({x, y}, tile);
        }
    // Collects the keys of the registered tiles that are active, such as "(1, 0)", in the order of
    // the module's container. The expected lists below are written in that order.
    const auto lit = [&] {
        std::vector<std::string> cells;
        for (const auto& [cell, ref] : highlight->objects)
            if (ref && ref->activeSelf()) cells.push_back(cell);
        return cells;
    };
    // A 2 x 2 piece at (1, 0) without a view, and a piece with a view.
    GameEntity* bare = game.CreateEntity();
    bare->AddConfigId("crate");
    bare->AddGridElementPosition({1, 0, 0});
    bare->AddGridElementSize({2, 2});
    engine::SceneObject* viewObject = harness.CreateObject("CrateView");
    // The child lets the test see that a layer change reaches the objects below the view and not
    // just the view itself.
    harness.CreateObject("Child", viewObject);
    GameEntity* shown = game.CreateEntity();
    shown->AddConfigId("crate");
    // This piece gets no grid size; the last check of this test shows that it then counts as a
    // single cell.
    shown->AddGridElementPosition({0, 0, 0});
    shown->AddView(viewObject->AddBehaviour<ViewController>());
    GameEntity* offBoard = game.CreateEntity();  // no grid position: skipped
    offBoard->AddConfigId("crate");

    HighlightBoard& step = *harness.CreateObject("Step")->AddBehaviour<HighlightBoard>();
    step.pieceIds = {"crate"};
    step.tilePositions = {{2, 1}};  // both lists: only the pieces count
    step.useSortingOrders = true;
    step.Enter("board");
    // The piece at (1, 0) with size 2 x 2 covers x 1 to 2 and y 0 to 1, which gives these four
    // cells. Cell (0, 0) stays dark because the piece there has a view and is lifted by its
    // sorting group instead.
    EXPECT_EQ(lit(), (std::vector<std::string>{"(1, 0)", "(1, 1)", "(2, 0)", "(2, 1)"}));
    const auto* group = viewObject->GetBehaviour<engine::SortingGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->sortingOrder, HighlightModule::PIECE_SORTING_ORDER);
    EXPECT_EQ(viewObject->GetChild(0)->layer(), engine::LayerMask::NameToLayer("UI"));
    EXPECT_TRUE(highlight->isBoardHighlighted);
    EXPECT_TRUE(root->Find("Canvas/Highlight/Overlay/Dark")->activeSelf());

    step.Exit();
    EXPECT_TRUE(lit().empty());
    EXPECT_FALSE(highlight->isBoardHighlighted);
    EXPECT_EQ(viewObject->GetChild(0)->layer(), engine::LayerMask::NameToLayer("Default"));
    // Tiles, flag and layer are back right after Exit, while the sorting group is looked for only
    // after a frame has been stepped.
    harness.Step();
    EXPECT_EQ(viewObject->GetBehaviour<engine::SortingGroup>(), nullptr);

    // Without sorting orders the piece with a view lights its cell too.
    step.useSortingOrders = false;
    step.Enter("board");
    // The same four cells plus (0, 0), where the piece with the view stands.
    EXPECT_EQ(lit(), (std::vector<std::string>{"(0, 0)", "(1, 0)", "(1, 1)", "(2, 0)", "(2, 1)"}));
    step.Exit();
}

TEST_F(TutorialStepsTest, AClickableAreaCatchesEveryTouchButOnItsSpots) {
    engine::SceneObject* area = root->Find("Canvas/TutorialCanvas/Area");
    // The area fills the tutorial's canvas, which sorts at 200, above the elements. Its spot has
    // the size and position of "Slam", so SLAM lies in the spot and TWIN outside it.
    area->SetActive(true);
    EXPECT_EQ(Hit(SLAM), "Slam");  // through the spot
    EXPECT_EQ(Hit(TWIN), "Area");
    area->GetBehaviour<ClickableArea>()->rectTransforms.clear();
    EXPECT_EQ(Hit(SLAM), "Area");  // without a list it catches all
}

TEST_F(TutorialStepsTest, AStepFadesInAfterItsDelayInScaledTime) {
    TutorialStepNode fade = Step("fade", "Prefabs/Steps/Fade");
    panel->ShowStep(&fade);
    const engine::CanvasGroup* box = panel->currentStepSceneObject()->Find("Box")->GetBehaviour<engine::CanvasGroup>();
    EXPECT_EQ(box->alpha, 0.0f);
    EXPECT_FALSE(box->interactable);
    // 0.45 s is still short of the 0.5 s delay.
    harness.StepSeconds(0.45, 0.05f);
    EXPECT_EQ(box->alpha, 0.0f);
    // Now at 0.60 s, which is 0.10 s into the 0.25 s fade: partly visible, but not yet open to
    // input.
    harness.StepSeconds(0.15, 0.05f);
    EXPECT_GT(box->alpha, 0.0f);
    EXPECT_LT(box->alpha, 1.0f);
    EXPECT_FALSE(box->interactable);
    // At 0.90 s the fade, due to end at 0.75 s, is over, and the box accepts input.
    harness.StepSeconds(0.3, 0.05f);
    EXPECT_EQ(box->alpha, 1.0f);
    EXPECT_TRUE(box->interactable);

    // While the game's time stands still the step stays invisible.
    panel->ShowStep(&fade);
    harness.Step();
    engine::Time::timeScale(0.0f);
    // Looked up anew, because showing the node again takes the earlier step down and "box"
    // belonged to that one.
    const engine::CanvasGroup* again =
        panel->currentStepSceneObject()->Find("Box")->GetBehaviour<engine::CanvasGroup>();
    // Two unscaled seconds are well past the 0.75 s the whole fade takes, so a fade that ignored
    // the time scale would be fully visible here.
    harness.StepSeconds(2.0, 0.05f);
    EXPECT_EQ(again->alpha, 0.0f);
}

}  // namespace
