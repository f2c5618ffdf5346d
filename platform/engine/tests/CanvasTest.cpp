// The UI canvas: rects under nested canvases and cameras, canvas groups, images, sliders, the
// event system's raycast and pointer routing, and the draw list.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/RectTransformUtility.h"
#include "platform/engine/Screen.h"
#include "platform/engine/UiControls.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

using engine::Camera;
using engine::Canvas;
using engine::CanvasDrawItem;
using engine::CanvasDrawList;
using engine::CanvasGroup;
using engine::EventSystem;
using engine::Image;
using engine::PointerEventData;
using engine::Rect;
using engine::RectMask2D;
using engine::RectTransform;
using engine::RectTransformUtility;
using engine::SceneObject;
using engine::Screen;
using engine::Vector2;
using engine::Vector3;
using engine::testing::HeadlessEngine;

// Each number is checked separately, but the message prints both whole rects, so one failing side
// can be read in its context.
void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString() << " vs " << expected.ToString();
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString() << " vs " << expected.ToString();
    EXPECT_NEAR(actual.width, expected.width, tolerance) << actual.ToString() << " vs " << expected.ToString();
    EXPECT_NEAR(actual.height, expected.height, tolerance) << actual.ToString() << " vs " << expected.ToString();
}

// The tolerance is tighter than for rects, since this compares world, viewport and screen points
// that have been through camera conversions.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString() << " vs " << expected.ToString();
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString() << " vs " << expected.ToString();
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual.ToString() << " vs " << expected.ToString();
}

// A UI rect of `size` whose pivot (centre) sits at `position` from the centre of its parent.
RectTransform& Place(SceneObject* o, Vector2 position, Vector2 size) {
    // The size delta equals the size only while both anchors coincide. A caller that spreads the
    // anchors afterwards turns the same numbers into a margin.
    auto& r = RectTransform::Ensure(*o);
    r.sizeDelta(size);
    r.anchoredPosition(position);
    return r;
}

// Callers dereference RectTransform::Of on the returned object without calling Ensure, so a canvas
// object must have its rect by the time this returns.
SceneObject* MakeCanvas(HeadlessEngine& h, const char* name, int sortingOrder = 0, SceneObject* parent = nullptr) {
    SceneObject* o = h.CreateObject(name, parent);
    auto* c = o->AddBehaviour<Canvas>();
    c->sortingOrder = sortingOrder;
    return o;
}

// A negative size is meaningful when the caller then stretches the anchors: the "Fill" image
// passes -20 and becomes 20 units smaller than its parent.
SceneObject* MakeImage(HeadlessEngine& h, const char* name, SceneObject* parent, Vector2 position, Vector2 size) {
    SceneObject* o = h.CreateObject(name, parent);
    Place(o, position, size);
    o->AddBehaviour<Image>();
    return o;
}

// The object must already have a RectTransform, because the result of Of is dereferenced
// unchecked.
Rect ScreenRect(SceneObject* o) { return RectTransformUtility::GetScreenRect(*RectTransform::Of(*o)); }

// The numbers assume a 1080 by 1920 screen with its origin at the bottom left, so the centre is
// (540, 960).
TEST(CanvasRectTest, RectsFollowTheirCanvasOverlayScaledOrSeenByACamera) {
    HeadlessEngine h;
    SceneObject* root = MakeCanvas(h, "Root");
    auto& rootRect = *RectTransform::Of(*root);
    EXPECT_EQ(rootRect.sizeDelta(), Vector2(1080, 1920));  // the canvas size, as flyers read it
    EXPECT_EQ(rootRect.rect(), Rect(-540, -960, 1080, 1920));
    EXPECT_EQ(rootRect.position(), Vector3(540, 960, 0));

    // A bottom-half strip, left-pivoted and pushed right: anchors, pivot and anchored position together.
    SceneObject* strip = h.CreateObject("Strip", root);
    auto& s = RectTransform::Ensure(*strip);
    s.anchorMin({0, 0});
    s.anchorMax({1, 0.5f});
    s.pivot({0, 0});
    s.sizeDelta({-100, 0});
    s.anchoredPosition({50, 0});
    // The anchors span 1080 by 960 pixels and the size delta takes 100 off the width, leaving 980.
    // The pivot is the bottom left corner, so the offset of 50 is the left edge itself.
    ExpectRectNear(ScreenRect(strip), Rect(50, 0, 980, 960));
    // Local positions count from the parent's centre pivot: 50 - 540 = -490 and 0 - 960 = -960.
    EXPECT_EQ(s.localPosition(), Vector3(-490, -960, 0));
    s.localPosition({-440, -960, 2});  // the local position moves the anchored position with it
    // Moving x from -490 to -440 adds 50 to the anchored 50; the z of 2 has no part in the
    // anchored position.
    EXPECT_EQ(s.anchoredPosition(), Vector2(100, 0));

    // A nested canvas draws inside its parent's space; its child stretches with a margin.
    SceneObject* nested = MakeCanvas(h, "Nested", 0, root);
    Place(nested, {100, 200}, {200, 100});
    SceneObject* fill = MakeImage(h, "Fill", nested, {0, 0}, {-20, -20});
    auto& f = *RectTransform::Of(*fill);
    f.anchorMin({0, 0});
    f.anchorMax({1, 1});
    EXPECT_EQ(nested->GetBehaviour<Canvas>()->rootCanvas(), root->GetBehaviour<Canvas>());
    EXPECT_EQ(RectTransform::Of(*nested)->sizeDelta(), Vector2(200, 100));  // a nested canvas is not driven
    // The nested canvas is centred at (640, 1160), so its corner is (540, 1110). The 20 unit
    // reduction splits into 10 on each side, which gives the corner (550, 1120) and the size 180
    // by 80.
    ExpectRectNear(ScreenRect(fill), Rect(550, 1120, 180, 80));

    // A scale factor of 2 halves the canvas units: the same 100-unit box covers 200 pixels.
    root->GetBehaviour<Canvas>()->scaleFactor = 2.0f;
    // The new scale is applied at once here, without stepping a frame.
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(rootRect.sizeDelta(), Vector2(540, 960));
    SceneObject* box = MakeImage(h, "Box", root, {10, 0}, {100, 100});
    // The offset scales too: the centre is 540 + 10 * 2 = 560, and half of 200 pixels to the left
    // of it is 460.
    ExpectRectNear(ScreenRect(box), Rect(460, 860, 200, 200));

    // The screen changing size is picked up at the next frame.
    Screen::SetResolution(2000, 1000);
    h.Step();
    // The scale factor is still 2, so 2000 by 1000 pixels become 1000 by 500 units.
    EXPECT_EQ(rootRect.sizeDelta(), Vector2(1000, 500));
    Screen::SetResolution(1080, 1920);

    // A screen-space-camera canvas sits in front of its camera and maps back to the same pixels.
    SceneObject* camObject = h.CreateObject("UICamera");
    camObject->transform().position({3, 4, -10});
    auto* camera = camObject->AddBehaviour<Camera>();
    SceneObject* camCanvas = h.CreateObject("CameraCanvas");
    auto* cc = camCanvas->AddBehaviour<Canvas>();
    cc->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    cc->worldCamera = camera;
    cc->planeDistance = 50;
    // No frame runs between setting these fields and the checks, so the rect is brought up to date
    // by hand.
    cc->UpdateRootRect();
    // The plane lies 50 in front of a camera at z -10, which is z 40, centred on the camera's x
    // and y.
    ExpectNear(camCanvas->transform().position(), {3, 4, 40});
    SceneObject* button = MakeImage(h, "Button", camCanvas, {100, -200}, {100, 50});
    // The centre is (540 + 100, 960 - 200) = (640, 760), less half of 100 by 50.
    ExpectRectNear(ScreenRect(button), Rect(590, 735, 100, 50));
    EXPECT_LT(camera->WorldToViewportPoint(button->transform().position()).x, 1.0f);
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*RectTransform::Of(*button), {600, 740},
                                                                         camera, local));
    // The screen point (600, 740) lies 40 left of and 20 below the button's centre at (640, 760),
    // in units that match pixels here.
    EXPECT_NEAR(local.x, -40, 0.01f);
    EXPECT_NEAR(local.y, -20, 0.01f);
}

TEST(CanvasGroupTest, EffectiveValuesMultiplyAndAndUpToAGroupThatIgnoresItsParents) {
    HeadlessEngine h;
    SceneObject* a = h.CreateObject("A");
    SceneObject* b = h.CreateObject("B", a);
    SceneObject* c = h.CreateObject("C", b);
    SceneObject* d = h.CreateObject("D", c);
    SceneObject* loose = h.CreateObject("Loose");
    auto* ga = a->AddBehaviour<CanvasGroup>();
    ga->alpha = 0.5f;
    ga->interactable = false;
    auto* gb = b->AddBehaviour<CanvasGroup>();
    gb->alpha = 0.5f;
    gb->blocksRaycasts = false;
    auto* gc = c->AddBehaviour<CanvasGroup>();
    gc->alpha = 0.8f;
    gc->ignoreParentGroups = true;
    auto* off = d->AddBehaviour<CanvasGroup>();  // disabled: no say
    off->alpha = 0.0f;
    off->interactable = false;
    off->enabled(false);

    struct Case {
        SceneObject* object;
        float alpha;
        bool interactable;
        bool blocks;
    };
    // "Loose" has no group on it or above it, which gives the neutral values: full alpha,
    // interactable and blocking.
    for (const Case& k : {Case{a, 0.5f, false, true}, Case{b, 0.25f, false, false}, Case{c, 0.8f, true, true},
                          Case{d, 0.8f, true, true}, Case{loose, 1.0f, true, true}}) {
        SCOPED_TRACE(k.object->name());
        EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*k.object), k.alpha);
        EXPECT_EQ(CanvasGroup::EffectiveInteractable(*k.object), k.interactable);
        EXPECT_EQ(CanvasGroup::EffectiveBlocksRaycasts(*k.object), k.blocks);
    }
}

TEST(ImageTest, FillAmountIsClampedAndDrawnOnlyWhenFilled) {
    HeadlessEngine h;
    SceneObject* canvas = MakeCanvas(h, "Canvas");
    auto* image = MakeImage(h, "Bar", canvas, {0, 0}, {100, 10})->GetBehaviour<Image>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN is listed because it fails every comparison: a plain clamp would hand it back unchanged,
    // whereas the image has to store 0.
    for (const auto& [given, kept] : std::vector<std::pair<float, float>>{
             {-0.5f, 0.0f}, {0.25f, 0.25f}, {1.5f, 1.0f}, {nan, 0.0f}, {inf, 1.0f}, {-inf, 0.0f}}) {
        image->fillAmount(given);
        EXPECT_EQ(image->fillAmount(), kept) << given;
    }
    image->fillAmount(0.25f);
    image->color = {1, 0, 0, 0.5f};
    image->sprite = engine::Sprite{"bar", "hud"};
    canvas->AddBehaviour<CanvasGroup>()->alpha = 0.5f;
    auto items = CanvasDrawList::Collect();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].fillAmount, 1.0f);  // a simple image shows all of its sprite
    // The image's own alpha of 0.5 is multiplied by the canvas group's 0.5; red, green and blue
    // stay as set.
    EXPECT_EQ(items[0].color, (engine::Color{1, 0, 0, 0.25f}));
    EXPECT_EQ(items[0].sprite, (engine::Sprite{"bar", "hud"}));
    ExpectRectNear(items[0].screenRect, Rect(490, 955, 100, 10));
    image->type = Image::Type::Filled;
    // The amount stored earlier was kept while the image was simple, and the new type shows it in
    // the next collected list.
    EXPECT_EQ(CanvasDrawList::Collect()[0].fillAmount, 0.25f);

    // MakeImage has already added a plain Image, so this object carries two image behaviours; the
    // checks use the pointer to the second.
    auto* sliced = MakeImage(h, "Sliced", canvas, {0, 0}, {10, 10})->AddBehaviour<engine::SlicedFilledImage>();
    sliced->fillAmount(2.0f);
    EXPECT_EQ(sliced->fillAmount(), 1.0f);
    EXPECT_EQ(sliced->type, Image::Type::Sliced);
    EXPECT_TRUE(sliced->isFilled());
}

TEST(SliderTest, ValueIsClampedRoundedAndNotifiedOnChangeOnly) {
    HeadlessEngine h;
    SceneObject* canvas = MakeCanvas(h, "Canvas");
    SceneObject* fill = h.CreateObject("Fill", canvas);
    auto& fillRect = RectTransform::Ensure(*fill);
    auto* slider = h.CreateObject("Slider", canvas)->AddBehaviour<engine::Slider>();
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    // The fill rect is attached before the range and value change, and its right anchor then
    // follows the normalized value.
    slider->fillRect(&fillRect);
    slider->minValue(10);
    slider->maxValue(20);
    EXPECT_EQ(slider->value(), 10);  // clamped into the new range without a notification
    slider->value(15);
    slider->value(15);
    slider->value(99);
    slider->value(std::numeric_limits<float>::quiet_NaN());
    // The second 15 changes nothing and so is not reported, 99 is clamped to 20, and NaN falls
    // back to the minimum of 10.
    EXPECT_EQ(seen, (std::vector<float>{15, 20, 10}));
    slider->wholeNumbers(true);
    slider->value(12.6f);
    EXPECT_EQ(slider->value(), 13);
    // Rounding comes first: 12.6 becomes 13, and (13 - 10) / (20 - 10) is 0.3.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.3f);
    EXPECT_FLOAT_EQ(fillRect.anchorMax().x, 0.3f);
    slider->SetValueWithoutNotify(11);
    // The silent change to 11 leaves 13 as the last value that listeners saw.
    EXPECT_EQ(seen.back(), 13);

    slider->wholeNumbers(false);
    slider->minValue(5);
    // The range is now 5 to -5, so 7 is held at the larger end, 5, although that end is the
    // minimum.
    slider->maxValue(-5);  // a reversed range still clamps between its ends
    slider->value(7);
    EXPECT_EQ(slider->value(), 5);
    slider->maxValue(5);
    // Minimum and maximum are both 5, so dividing by the range would be 0 / 0; the expected answer
    // is 0 instead of NaN.
    EXPECT_EQ(slider->normalizedValue(), 0.0f);  // an empty range
}

// Records the pointer events it gets as "kind:object".
class Recorder : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler {
public:
    // Borrowed from the test and dereferenced without a check, so it must be set before the object
    // can receive an event.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back("down:" + name()); }
    void OnPointerUp(PointerEventData&) override { log->push_back("up:" + name()); }
    void OnPointerClick(PointerEventData&) override { log->push_back("click:" + name()); }
};

// Two root canvases over the screen centre: "Low" (sorting 0, created last) with a back and a front
// image, and "High" (sorting 5, created first) with one; a nested canvas in Low sorting below.
struct Stack {
    // "High" is created before "Low" so that creation order alone would put it underneath; only
    // its sorting order can bring it to the top.
    explicit Stack(HeadlessEngine& h) {
        events = h.CreateObject("EventSystem")->AddBehaviour<EventSystem>();
        high = MakeCanvas(h, "High", 5);
        top = MakeImage(h, "Top", high, {0, 0}, {100, 100});
        low = MakeCanvas(h, "Low", 0);
        back = MakeImage(h, "Back", low, {0, 0}, {400, 400});
        front = MakeImage(h, "Front", low, {0, 0}, {200, 200});
        SceneObject* under = MakeCanvas(h, "Under", 0, low);
        // With its own sorting switched on, order -1 puts this canvas beneath the images of its
        // parent, although it is their later sibling.
        under->GetBehaviour<Canvas>()->overrideSorting = true;
        under->GetBehaviour<Canvas>()->sortingOrder = -1;
        under->AddBehaviour<engine::GraphicRaycaster>();
        // The images are concentric with half sizes 50, 100, 200 and 300. Moving a point sideways
        // therefore peels off layers: 150 from the centre leaves only "Back" and "Below", and 250
        // leaves only "Below".
        below = MakeImage(h, "Below", under, {0, 0}, {600, 600});
    }
    // These pointers do not own their objects, so the harness passed to the constructor must
    // outlive any use of them.
    EventSystem* events;
    SceneObject *high, *top, *low, *back, *front, *below;
};

// Lets every touch through the left half of the screen.
class LeftHalfPasses : public engine::Behaviour, public engine::ICanvasRaycastFilter {
public:
    // False means that the touch ignores the graphic and goes on to whatever lies beneath. Column
    // 540 itself belongs to the half that takes touches.
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera*) const override { return screenPoint.x >= 540; }
};

TEST(EventSystemTest, ANestedSortingCanvasNeedsARaycasterAndFiltersLetTouchesPass) {
    HeadlessEngine h;
    Stack s(h);
    const Vector2 centre{540 + 250, 960};  // only "Below" (in the nested canvas) is there
    EXPECT_EQ(s.events->Raycast(centre), s.below);
    SceneObject* under = s.below->parent();
    under->GetBehaviour<engine::GraphicRaycaster>()->enabled(false);
    // Without an enabled raycaster, the nested canvas that sorts by itself is skipped, and nothing
    // else reaches this far from the centre.
    EXPECT_EQ(s.events->Raycast(centre), nullptr);
    under->GetBehaviour<engine::GraphicRaycaster>()->enabled(true);

    // A filter on the low canvas's root covers the graphics drawn in it, not those of the nested
    // canvas that sorts on its own.
    s.low->AddBehaviour<LeftHalfPasses>();
    // At x = 390 both "Back" and "Below" are under the point, so the hit moves down one layer when
    // the filter rejects the first.
    EXPECT_EQ(s.events->Raycast({540 - 150, 960}), s.below);  // "Back" lets it pass
    // At x = 690 the filter accepts, and "Back" wins over "Below" again.
    EXPECT_EQ(s.events->Raycast({540 + 150, 960}), s.back);
    EXPECT_EQ(s.events->Raycast({540, 960}), s.top);  // the other canvas has no filter
}

TEST(EventSystemTest, RaycastPicksTheTopMostBySortingThenSiblingOrder) {
    HeadlessEngine h;
    Stack s(h);
    const Vector2 centre{540, 960};
    // Gathers the names of all hits in the order given, which is topmost first.
    auto names = [&](Vector2 p) {
        std::vector<std::string> out;
        for (const auto& hit : s.events->RaycastAll(p)) out.push_back(hit.object->name());
        return out;
    };
    // Sorting order decides between canvases, 5 over 0 over -1; within "Low" the later sibling,
    // "Front", lies over "Back".
    EXPECT_EQ(names(centre), (std::vector<std::string>{"Top", "Front", "Back", "Below"}));
    EXPECT_EQ(names({540 + 150, 960}), (std::vector<std::string>{"Back", "Below"}));
    EXPECT_EQ(names({540 + 250, 960}), (std::vector<std::string>{"Below"}));
    EXPECT_EQ(s.events->Raycast({10, 10}), nullptr);
    EXPECT_FALSE(s.events->IsPointerOverGameObject(Vector2{10, 10}));

    std::vector<std::string> drawn;
    for (const CanvasDrawItem& item : CanvasDrawList::Collect()) drawn.push_back(item.object->name());
    // The draw list runs in the opposite direction to the hits, so what is drawn last is what a
    // touch finds first.
    EXPECT_EQ(drawn, (std::vector<std::string>{"Below", "Back", "Front", "Top"}));  // bottom first

    // A group that does not block lets the point through; non-targets and inactive objects never take it.
    auto* group = s.high->AddBehaviour<CanvasGroup>();
    // From here the layers are taken out of the raycast one at a time, each by a different means,
    // and the hit moves down one layer each time.
    group->blocksRaycasts = false;
    EXPECT_EQ(s.events->Raycast(centre), s.front);
    s.front->GetBehaviour<Image>()->raycastTarget = false;
    EXPECT_EQ(s.events->Raycast(centre), s.back);
    s.back->SetActive(false);
    EXPECT_EQ(s.events->Raycast(centre), s.below);
    group->blocksRaycasts = true;
    EXPECT_EQ(s.events->Raycast(centre), s.top);
    s.below->parent()->GetBehaviour<Canvas>()->sortingOrder = 10;  // a nested canvas can sort above other roots
    // Order 10 beats the 5 of "High", even though the nested canvas's parent sorts at 0.
    EXPECT_EQ(s.events->Raycast(centre), s.below);
    s.high->GetBehaviour<Canvas>()->sortingOrder = 11;
    EXPECT_EQ(s.events->Raycast(centre), s.top);
    EXPECT_TRUE(s.events->IsPointerOverGameObject(centre));
}

TEST(EventSystemTest, AMaskedElementIsHitOnlyInsideWhatItsMasksLeaveVisible) {
    HeadlessEngine h;
    auto* events = h.CreateObject("EventSystem")->AddBehaviour<EventSystem>();
    SceneObject* canvas = MakeCanvas(h, "Canvas", 0);
    // A 200x200 viewport at the screen centre, inside a 300x100 one: visible is 200x100.
    SceneObject* outer = MakeImage(h, "Outer", canvas, {0, 0}, {300, 100});
    // The mask images are taken out of the raycast so that a null result can only mean that the
    // content was clipped, not that a mask was hit instead.
    outer->GetBehaviour<Image>()->raycastTarget = false;
    outer->AddBehaviour<RectMask2D>();
    SceneObject* inner = MakeImage(h, "Inner", outer, {0, 0}, {200, 200});
    inner->GetBehaviour<Image>()->raycastTarget = false;
    inner->AddBehaviour<RectMask2D>();
    SceneObject* content = MakeImage(h, "Content", inner, {0, 0}, {1000, 1000});
    EXPECT_EQ(events->Raycast({540, 960}), content);
    // The visible area runs from 440 to 640 across and from 910 to 1010 up, so (630, 1000) is just
    // inside its corner.
    EXPECT_EQ(events->Raycast({540 + 90, 960 + 40}), content);
    // x = 660 is still inside the outer mask, which ends at 690, so only the inner one can reject
    // it.
    EXPECT_EQ(events->Raycast({540 + 120, 960}), nullptr);  // outside the inner mask
    // y = 1030 is still inside the inner mask, which ends at 1060, so only the outer one can
    // reject it.
    EXPECT_EQ(events->Raycast({540, 960 + 70}), nullptr);  // outside the outer mask
    const auto clip = RectMask2D::ClipRectOf(*content);
    ASSERT_TRUE(clip.has_value());
    // The clip rect is the intersection of both masks: the width comes from the inner one and the
    // height from the outer one.
    EXPECT_EQ(clip->width, 200.0f);
    EXPECT_EQ(clip->height, 100.0f);
    // A disabled mask clips nothing.
    inner->GetBehaviour<RectMask2D>()->enabled(false);
    outer->GetBehaviour<RectMask2D>()->enabled(false);
    // The content reaches 500 from the centre in each direction, so this far point hits it once
    // nothing clips.
    EXPECT_EQ(events->Raycast({540 + 400, 960 + 400}), content);
    // No mask at all gives an empty optional, which is different from a rect with no area.
    EXPECT_FALSE(RectMask2D::ClipRectOf(*content).has_value());
}

TEST(EventSystemTest, PointerUpGoesToThePressedElementAndClicksOnlyOverIt) {
    HeadlessEngine h;
    std::vector<std::string> log;
    auto* events = h.CreateObject("EventSystem")->AddBehaviour<EventSystem>();
    EXPECT_EQ(EventSystem::current(), events);
    SceneObject* canvas = MakeCanvas(h, "Canvas");
    // "Card" handles events for its image child; "Other" sits to the right.
    SceneObject* card = h.CreateObject("Card", canvas);
    Place(card, {-200, 0}, {200, 200});
    // The card has no graphic of its own. The raycast hits its image child, and the event climbs
    // to the nearest object with a handler, which is the card.
    card->AddBehaviour<Recorder>()->log = &log;
    MakeImage(h, "CardImage", card, {0, 0}, {200, 200});
    SceneObject* other = MakeImage(h, "Other", canvas, {200, 0}, {200, 200});
    other->AddBehaviour<Recorder>()->log = &log;
    const Vector2 onCard{340, 960}, onOther{740, 960}, onNothing{540, 100};

    struct Case {
        const char* name;
        Vector2 down, up;
        std::vector<std::string> expected;
    };
    // Up goes to whatever took the press, wherever the release happens. The click also needs the
    // release to be over that same element, and a press on nothing leaves nothing to notify.
    for (const Case& k : {Case{"same element", onCard, onCard, {"down:Card", "up:Card", "click:Card"}},
                          Case{"released elsewhere", onCard, onOther, {"down:Card", "up:Card"}},
                          Case{"released over nothing", onOther, onNothing, {"down:Other", "up:Other"}},
                          Case{"pressed over nothing", onNothing, onOther, {}}}) {
        SCOPED_TRACE(k.name);
        log.clear();
        events->PointerDown(3, k.down);
        events->PointerUp(3, k.up);
        EXPECT_EQ(log, k.expected);
    }

    // Two fingers at once keep their own press targets.
    log.clear();
    events->PointerDown(0, onCard);
    events->PointerDown(1, onOther);
    events->PointerUp(0, onCard);
    events->PointerUp(1, onCard);
    // Pointer 1 is released over the card but was pressed on "Other", so "Other" gets the up and
    // nobody gets a second click.
    EXPECT_EQ(log, (std::vector<std::string>{"down:Card", "down:Other", "up:Card", "click:Card", "up:Other"}));

    // Over the UI, per pointer, at its last position.
    events->PointerMove(4, onOther);
    EXPECT_TRUE(events->IsPointerOverGameObject(4));
    events->PointerMove(4, onNothing);
    EXPECT_FALSE(events->IsPointerOverGameObject(4));
    EXPECT_FALSE(events->IsPointerOverGameObject(9));  // never seen

    // The most recently enabled event system is the current one, until it is disabled.
    auto* second = h.CreateObject("Second")->AddBehaviour<EventSystem>();
    // Creating the second system enables it, so it takes over from the first.
    EXPECT_EQ(EventSystem::current(), second);
    second->enabled(false);
    // Disabling the newer system hands the role back to the older one, which stayed enabled all
    // along.
    EXPECT_EQ(EventSystem::current(), events);
}

TEST(ButtonTest, ClicksRunPersistentThenRuntimeListenersWhenInteractable) {
    HeadlessEngine h;
    std::vector<std::string> log;
    auto* events = h.CreateObject("EventSystem")->AddBehaviour<EventSystem>();
    SceneObject* canvas = MakeCanvas(h, "Canvas");
    SceneObject* panel = h.CreateObject("Panel", canvas);
    RectTransform::Ensure(*panel).sizeDelta({1080, 1920});
    SceneObject* object = MakeImage(h, "Upgrade", panel, {0, 0}, {100, 100});
    auto* button = object->AddBehaviour<engine::Button>();
    // The button was given no graphic, so it picked up the Image already on its object.
    EXPECT_EQ(button->targetGraphic.get(), object->GetBehaviour<Image>());
    // Persistent listeners name an object, a type and a method as text; this ties the last two
    // names to a callable that receives the named object.
    engine::PersistentCalls::Register(
        "Shop", "Buy", [&](SceneObject& target, const void*) { log.push_back("Buy on " + target.name()); });
    button->onClick.AddPersistentListener({"Panel", "Shop", "Buy"});
    button->onClick.AddPersistentListener({"Missing", "Shop", "Buy"});
    const int dropped = button->onClick.AddListener([&] { log.push_back("dropped"); });
    button->onClick.AddListener([&] { log.push_back("runtime"); });
    button->onClick.RemoveListener(dropped);
    // An id that matches no listener is ignored, as is removing the same one twice would be; the
    // runtime listener has to survive this call.
    button->onClick.RemoveListener(dropped + 100);
    EXPECT_EQ(button->onClick.GetPersistentEventCount(), 2);
    EXPECT_EQ(button->onClick.GetPersistentMethodName(0), "Buy");
    // An index past the end gives an empty name and does not throw.
    EXPECT_EQ(button->onClick.GetPersistentMethodName(5), "");

    events->Click({540, 960});
    // The listener whose object does not exist adds no entry and does not stop the ones after it;
    // it shows up only as an error in the log.
    EXPECT_EQ(log, (std::vector<std::string>{"Buy on Panel", "runtime"}));
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "Missing"));

    log.clear();
    // The group sits on the parent panel, so the button has to look at its ancestors and not just
    // at its own object.
    panel->AddBehaviour<CanvasGroup>()->interactable = false;  // still hit, but the button does nothing
    events->Click({540, 960});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(events->Raycast({540, 960}), object);
}

TEST(CameraTest, ConversionsRoundTripAndMatchKnownPoints) {
    HeadlessEngine h;
    SceneObject* o = h.CreateObject("Camera");
    o->transform().position({0, 0, -10});
    auto* camera = o->AddBehaviour<Camera>();
    EXPECT_FLOAT_EQ(camera->aspect(), 1080.0f / 1920.0f);
    ExpectNear(camera->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10});
    // The view is 5 units high on each side of the centre, so its half width is 5 * 1080 / 1920 =
    // 2.8125 and this point is the bottom right corner. The third number is the distance from the
    // camera, 5 - (-10) = 15.
    ExpectNear(camera->WorldToViewportPoint({2.8125f, -5, 5}), {1, 0, 15});
    ExpectNear(camera->WorldToScreenPoint({2.8125f, 5, 0}), {1080, 1920, 10});

    // Moved and turned a quarter about z: points still come back where they started.
    o->transform().position({3, -2, -10});
    o->transform().eulerAngles({0, 0, 90});
    camera->orthographicSize = 7.5f;
    for (const Vector3 world : {Vector3{0, 0, 0}, Vector3{4, 1, 3}, Vector3{-6, 8, -2}}) {
        // The depth kept in z lets the way back recover all three coordinates, including the
        // points at z 3 and -2.
        ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(world)), world);
        ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world);
    }
    // After the quarter turn, half the view's width, 7.5 * 0.5625 = 4.21875, lies along world y,
    // so this point is the middle of the right edge.
    ExpectNear(camera->WorldToViewportPoint({3, -2 + 7.5f * 1080.0f / 1920.0f, 0}),
               {1, 0.5f, 10});  // the camera's right is the world's up
    const Vector3 screen{100, 1500, 4};
    ExpectNear(camera->ViewportToScreenPoint(camera->ScreenToViewportPoint(screen)), screen);
}

TEST(InputFieldTest, TheFocusedFieldTakesTypedTextAndEditingKeysAtItsCaret) {
    HeadlessEngine h;
    SceneObject* canvas = MakeCanvas(h, "Canvas");
    h.CreateObject("EventSystem")->AddBehaviour<EventSystem>();
    SceneObject* object = h.CreateObject("Field", canvas);
    auto* shown = h.CreateObject("Text", object)->AddBehaviour<engine::Text>();
    auto* field = object->AddBehaviour<engine::InputField>();
    field->textComponent = shown;
    std::vector<std::string> changes, submits;
    // The caret is recorded inside the callback, which shows its position at the moment listeners
    // run and not afterwards.
    field->onValueChanged.AddListener(
        [&](const std::string& v) { changes.push_back(v + "@" + std::to_string(field->caretPosition())); });
    field->onSubmit.AddListener([&](const std::string& v) { submits.push_back(v); });
    // The key is released only after the frame, so the field sees it held for one step and the
    // next call counts as a new press.
    const auto key = [&h](const char* name) {
        h.PressKey(name);
        h.Step();
        h.ReleaseKey(name);
    };

    // This text must be thrown away and not wait for the focus; otherwise it would appear in front
    // of "early" below.
    engine::Input::QueueText("lost");
    h.Step();
    EXPECT_EQ(field->text(), "") << "a field without the focus takes nothing";
    field->ActivateInputField();
    engine::Input::QueueText("early");
    h.Step();
    EXPECT_EQ(field->text(), "early") << "typing in the frame after the focus came";

    field->text("");
    engine::Input::QueueText("g\xc3\xa9m\t");  // a two-byte character; control characters are dropped
    h.Step();
    EXPECT_EQ(field->text(), "g\xc3\xa9m");
    EXPECT_EQ(shown->text, "g\xc3\xa9m|") << "the caret shows while focused";
    // The caret moves from the end to just before the "m", so that backspace meets the two-byte
    // character.
    key("left");
    key("backspace");  // the whole two-byte character before the caret
    EXPECT_EQ(field->text(), "gm");
    // One press removes both bytes, which leaves the caret at 1, right after the "g".
    EXPECT_EQ(field->caretPosition(), 1);
    EXPECT_EQ(shown->text, "g|m");
    // Starting from "gm", home and delete remove the "g", end puts the caret after the "m", and
    // the "!" is added there.
    key("home");
    key("delete");
    key("end");
    engine::Input::QueueText("!");
    h.Step();
    EXPECT_EQ(field->text(), "m!");
    EXPECT_EQ(changes.back(), "m!@2") << "listeners see the caret already moved";
    key("return");
    EXPECT_EQ(submits, (std::vector<std::string>{"m!"}));

    field->caretPosition(99);
    EXPECT_EQ(field->caretPosition(), 2) << "clamped to the text";
    field->DeactivateInputField();
    EXPECT_FALSE(field->isFocused());
    // Losing the focus takes the caret mark out of the shown text.
    EXPECT_EQ(shown->text, "m!");
}

}  // namespace
