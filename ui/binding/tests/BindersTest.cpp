/*
 * Runs the binders on scene objects in a headless engine. A ShopViewModel on the root supplies the
 * members for most tests, and a RewardFrame stands in where properties are bound. A typical test
 * adds a binder to an inactive object, sets its names, activates it, then changes members and
 * checks the component it drives. Set stores a value and notifies its name, while a plain
 * assignment stays unnoticed until OnPropertyChanged is called; several tests rely on that
 * difference to tell which notification caused a redraw.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/list/ListController.h"
#include "core/pools/SceneObjectPool.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Template.h"
#include "platform/engine/UiControls.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "ui/binding/BindingBehaviours.h"
#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIColorBinders.h"
#include "ui/binding/UIFillBinders.h"
#include "ui/binding/UIListBinder.h"
#include "ui/binding/UIStateBinder.h"
#include "ui/binding/UITemplateBinders.h"
#include "ui/binding/UITextBinder.h"
#include "ui/binding/UIValueBinders.h"
#include "ui/binding/UIViewModelBinders.h"
#include "ui/binding/tests/BindingTestModels.h"

namespace {

using engine::SceneObject;

// The member's value, which must be a T.
template <class T>
T Read(BindingProperty& property, const AViewModel* viewModel) {
    const BindingValue value = property.GetPropertyValue(viewModel);
    // Null covers both a member without a value and one of another type. The throw names the
    // member, where dereferencing null would give no clue.
    const T* v = value.As<T>();
    if (v == nullptr) throw std::runtime_error(property.name + " holds no value of the expected type");
    return *v;
}

// GoogleTest builds a new fixture for each test, so the engine, the root and the shop's values
// start afresh and no test depends on another. The harness is a member because SetUp already needs
// it to create the root.
class BindersTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = harness.CreateObject("Shop");
        shop = root->AddBehaviour<ShopViewModel>();
    }

    // A new child of the shop, inactive, so that a binder can be set up before it is enabled.
    SceneObject* Element(const std::string& name, SceneObject* parent = nullptr) {
        // The default parent is the root, so a binder on the element finds the shop as the nearest
        // view model above it.
        SceneObject* o = SceneObject::Create(name, parent != nullptr ? parent : root);
        o->SetActive(false);
        return o;
    }

    engine::testing::HeadlessEngine harness;
    SceneObject* root = nullptr;
    ShopViewModel* shop = nullptr;
};

// A property holds a name and looks it up in the table of the view model it is given. This covers
// the lookup itself: letter case, static and optional members, and one property used on view
// models of two classes.
TEST_F(BindersTest, MembersAreFoundByExactNameThroughTheClassTable) {
    BindingProperty gold("Gold"), version("Version"), lower("gold"), missing("Gems");
    shop->gold = 12;
    EXPECT_EQ(Read<int>(gold, shop), 12);
    EXPECT_EQ(gold.GetPropertyType(shop), &BindingType::Of<int>());
    EXPECT_EQ(Read<int>(version, shop), 3);  // a static member
    // A name that is not found is no error: the value is empty, the type is null, and the log
    // check at the end expects no error entry.
    for (BindingProperty* p : {&lower, &missing}) {
        EXPECT_FALSE(p->GetPropertyValue(shop).HasValue()) << p->name;
        EXPECT_EQ(p->GetPropertyType(shop), nullptr) << p->name;
    }
    // Optional members read as their value or nothing; declared types are those of the value.
    BindingProperty tint("Tint");
    EXPECT_FALSE(tint.GetPropertyValue(shop).HasValue());
    EXPECT_EQ(tint.GetPropertyType(shop), &BindingType::Of<engine::Color>());

    // The member found stays with the property; a view model of another class looks it up again.
    SaleViewModel* sale = root->AddBehaviour<SaleViewModel>();
    // The 99 must not show up. For the sale view model Gold reads as a string, so going on with
    // the member found for the shop would give an int.
    sale->gold = 99;
    EXPECT_EQ(Read<std::string>(gold, sale), "sale");
    EXPECT_EQ(Read<int>(version, sale), 3);  // taken over from the shop's table
    // Going back to the shop must change the member found once more, and 12 is still the shop's
    // own value.
    EXPECT_EQ(Read<int>(gold, shop), 12);
    EXPECT_TRUE(harness.log().Texts(engine::LogLevel::Error).empty());
}

// A name with the Properties prefix is resolved through the properties object the frame currently
// shows. Until the first Show there is none, so such names have neither value nor type, and this
// too must log no error.
TEST_F(BindersTest, PropertiesNamesReadTheFramesCurrentPropertiesAndNothingBeforeTheFirstShow) {
    SceneObject* popup = harness.CreateObject("RewardPopup");
    RewardFrame* frame = popup->AddBehaviour<RewardFrame>();
    // The second name repeats the prefix and must still reach title. The last one names a member
    // of the frame, not of its properties, so it stays empty even after Show.
    BindingProperty title("Properties.title"), twice("Properties.Properties.title"), inherited("Properties.background"),
        coins("Coins"), notAField("Properties.Coins");
    for (BindingProperty* p : {&title, &twice, &inherited}) {
        EXPECT_FALSE(p->GetPropertyValue(frame).HasValue()) << p->name;
        EXPECT_EQ(p->GetPropertyType(frame), nullptr) << p->name;
    }
    // Coins belongs to the frame itself and so needs no Show.
    EXPECT_EQ(Read<int>(coins, frame), 7);
    // A view model that is no frame has no properties either.
    EXPECT_FALSE(title.GetPropertyValue(shop).HasValue());

    auto properties = std::make_shared<RewardProperties>();
    properties->title = "Chest";
    properties->background = false;
    frame->Show(properties, {});
    EXPECT_EQ(Read<std::string>(title, frame), "Chest");
    EXPECT_EQ(Read<std::string>(twice, frame), "Chest");
    // Read throws on an empty value, so this also shows that false counts as a value and is not
    // taken for nothing.
    EXPECT_EQ(Read<bool>(inherited, frame), false);
    EXPECT_EQ(title.GetPropertyType(frame), &BindingType::Of<std::string>());
    EXPECT_FALSE(notAField.GetPropertyValue(frame).HasValue());
    EXPECT_TRUE(harness.log().Texts(engine::LogLevel::Error).empty());
}

// The title's three slots are Gold, Missing and MaxGold. The steps change members with and without
// notifications, so the text tells exactly when the binder read them.
TEST_F(BindersTest, TextBinderRedrawsOnItsNamesOnlyThroughTheCompositeFormat) {
    SceneObject* label = Element("Label");
    engine::Text* text = label->AddBehaviour<engine::Text>();
    auto* binder = label->AddBehaviour<UITextBinder>();
    binder->bindProperties = {{"Gold"}, {"Missing"}, {"MaxGold"}};
    // The literal holds a backslash followed by n, not a line break; the formatter turns the pair
    // into one. N1 groups thousands and keeps one decimal, so 1234.5 shows as 1,234.5 and the
    // initial 0 as 0.0.
    binder->format = "{0}/{1}|{2:N1}\\nmax";
    shop->gold = 3;
    label->SetActive(true);
    EXPECT_EQ(binder->viewModelBase.get(), shop);  // the nearest view model above
    EXPECT_EQ(text->text, "3/|0.0\nmax");

    shop->Set(shop->maxGold, 1234.5, "MaxGold");
    EXPECT_EQ(text->text, "3/|1,234.5\nmax");
    // Gold becomes 4 silently. Any redraw would reveal it, so the text staying at 3 shows that
    // neither the unbound Title nor the differently cased name caused one.
    shop->gold = 4;
    shop->Set(shop->title, std::string("unbound"), "Title");
    shop->OnPropertyChanged("gold");  // letter case differs: nothing
    EXPECT_EQ(text->text, "3/|1,234.5\nmax");
    shop->OnPropertyChanged("Gold");
    EXPECT_EQ(text->text, "4/|1,234.5\nmax");

    // The value slots keep their length; a disabled binder hears nothing.
    binder->bindProperties.push_back({"Title"});
    shop->OnPropertyChanged("Gold");
    EXPECT_EQ(binder->values.size(), 3u);
    label->SetActive(false);
    shop->Set(shop->gold, 5, "Gold");
    EXPECT_EQ(text->text, "4/|1,234.5\nmax");
}

// The popup is not under the shop, so the label's binder reads from the frame. It is enabled
// before any properties exist and draws just the fixed part of the format.
TEST_F(BindersTest, TextBinderOnAFrameRedrawsWhenTheFrameIsShown) {
    SceneObject* popup = harness.CreateObject("RewardPopup");
    RewardFrame* frame = popup->AddBehaviour<RewardFrame>();
    SceneObject* label = SceneObject::Create("Title", popup);
    label->SetActive(false);
    engine::Text* text = label->AddBehaviour<engine::Text>();
    auto* binder = label->AddBehaviour<UITextBinder>();
    binder->bindProperties = {{"Properties.title"}, {"Properties.amount"}};
    binder->format = "{0} x{1}";
    label->SetActive(true);  // before the first show: both slots empty
    EXPECT_EQ(text->text, " x");

    auto properties = std::make_shared<RewardProperties>();
    properties->title = "Gems";
    properties->amount = 25;
    // Nothing else touches the label after this, so the new text can come only from the show
    // notifying the names of the properties' fields.
    frame->Show(properties, {});
    EXPECT_EQ(text->text, "Gems x25");
}

// The three binders are bound to the same two members, so a single notification drives the image,
// the sliced image and the slider, and one expected amount serves them all.
TEST_F(BindersTest, FillAndSliderBindersDivideCurrentByMaxTakingAZeroMaxAsOne) {
    // The two inputs use different number types on purpose: the division must not depend on both
    // having the same one. For example, an int 2 over a double 4.0 gives 0.5.
    struct Case {
        BindingValue current, max;
        float fill;
    };
    const std::vector<Case> cases{
        {2, 4.0, 0.5f},
        {std::int64_t{1}, 4.0f, 0.25f},
        {0.5f, 0, 0.5f},  // max 0 counts as 1, for the sliced fill as well
        {5, 0, 1.0f},  // 5 / 1, shown full
        {std::string("3"), 4, 0.0f},  // not a number: 0
        {BindingValue(), BindingValue(), 0.0f},
    };
    SceneObject* bar = Element("Bar");
    engine::Image* image = bar->AddBehaviour<engine::Image>();
    auto* imageFill = bar->AddBehaviour<UIImageFillBinder>();
    SceneObject* sliced = Element("Sliced");
    auto* slicedImage = sliced->AddBehaviour<engine::SlicedFilledImage>();
    auto* slicedFill = sliced->AddBehaviour<UISlicedFilledImageFillBinder>();
    SceneObject* track = Element("Track");
    auto* slider = track->AddBehaviour<engine::Slider>();
    auto* sliderFill = track->AddBehaviour<UISliderBinder>();
    imageFill->currentBindingProperty = slicedFill->currentBindingProperty =
        sliderFill->currentBindingProperty = {"Anything"};
    imageFill->maxBindingProperty = slicedFill->maxBindingProperty = sliderFill->maxBindingProperty = {"Other"};
    for (SceneObject* o : {bar, sliced, track}) o->SetActive(true);

    for (const auto& c : cases) {
        // No case expects 0.75, so a binder that failed to redraw is caught instead of passing on
        // the amount left by the case before.
        image->fillAmount(0.75f);
        slicedImage->fillAmount(0.75f);
        slider->value(0.75f);
        // The max is assigned silently first, so the one notification that follows already finds
        // both new values.
        shop->other = c.max;
        shop->Set(shop->anything, c.current, "Anything");
        EXPECT_FLOAT_EQ(image->fillAmount(), c.fill) << c.fill;
        EXPECT_FLOAT_EQ(slicedImage->fillAmount(), c.fill) << c.fill;
        EXPECT_FLOAT_EQ(slider->value(), c.fill) << c.fill;
    }
    shop->other = 2;  // the max's own notification redraws as well
    shop->OnPropertyChanged("Other");
    // The current value changes without a notification of its own, so 1 / 2 = 0.5 can appear only
    // through the redraw that Other causes.
    shop->anything = 1;
    shop->OnPropertyChanged("Other");
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
}

// These binders pass the bound number on without dividing it. They differ in what they accept: a
// float or a double suits the fills, while the slider takes an int as well.
TEST_F(BindersTest, NormalizedBindersTakeOnlyTheNumbersTheyAcceptAsIs) {
    SceneObject* bar = Element("Bar");
    engine::Image* image = bar->AddBehaviour<engine::Image>();
    bar->AddBehaviour<UIImageNormalizedFillBinder>()->normalizedBindingProperty = {"Anything"};
    SceneObject* sliced = Element("Sliced");
    auto* slicedImage = sliced->AddBehaviour<engine::SlicedFilledImage>();
    sliced->AddBehaviour<UISlicedFilledImageNormalizedFillBinder>()->normalizedBindingProperty = {"Anything"};
    SceneObject* track = Element("Track");
    auto* slider = track->AddBehaviour<engine::Slider>();
    // A maximum of 10 leaves room for the 7 set below; within a range ending at 1 the accepted int
    // could not be told from a clamped one.
    slider->maxValue(10);
    track->AddBehaviour<UINormalizedSliderBinder>()->bindingProperty = {"Anything"};
    for (SceneObject* o : {bar, sliced, track}) o->SetActive(true);

    shop->Set(shop->anything, 0.25f, "Anything");
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(slicedImage->fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    // The sliced image is not checked here, but the check after the int expects 0.5 of it, which
    // this double must have set.
    shop->Set(shop->anything, 0.5, "Anything");
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
    // An int is no fill amount (the fills stay), but it is a slider value.
    shop->Set(shop->anything, 7, "Anything");
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(slicedImage->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(slider->value(), 7.0f);
}

// Sprite and colour binders fall back to no sprite and to opaque white, whereas the binder that
// picks a colour by a bool leaves the renderer alone when it gets something else. The starting
// values differ from those neutral ones, so a fallback is visible.
TEST_F(BindersTest, SpriteAndColourBindersShowTheirNeutralValueForAnythingElse) {
    const engine::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 0.5f};
    SceneObject* icon = Element("Icon");
    engine::Image* image = icon->AddBehaviour<engine::Image>();
    icon->AddBehaviour<UIImageSpriteBinder>()->spriteBindingProperty = {"Icon"};
    icon->AddBehaviour<UIImageColorBinder>()->spriteBindingProperty = {"Tint"};
    SceneObject* label = Element("Label");
    engine::Text* text = label->AddBehaviour<engine::Text>();
    text->color = red;
    label->AddBehaviour<UITextColorBinder>()->spriteBindingProperty = {"Missing"};
    SceneObject* world = Element("World");
    auto* renderer = world->AddBehaviour<engine::SpriteRenderer>();
    renderer->color = blue;
    auto* spriteColor = world->AddBehaviour<UISpriteColorBinder>();
    spriteColor->spriteBindingProperty = {"Anything"};
    spriteColor->colorEnable = green;
    spriteColor->colorDisable = red;

    // The old sprite and the red are set while the icon is still inactive, so the binders' first
    // redraw has something to replace.
    image->sprite = engine::Sprite{"old", "atlas"};
    image->color = red;
    for (SceneObject* o : {icon, label, world}) o->SetActive(true);
    EXPECT_FALSE(image->sprite.has_value());  // no sprite: cleared
    EXPECT_EQ(image->color, (engine::Color{1, 1, 1, 1}));  // no colour: opaque white
    EXPECT_EQ(text->color, (engine::Color{1, 1, 1, 1}));  // a missing member too
    EXPECT_EQ(renderer->color, blue);  // no bool: unchanged

    shop->Set(shop->icon, engine::Sprite{"coin", "ui"}, "Icon");
    shop->Set(shop->tint, blue, "Tint");
    shop->Set(shop->anything, true, "Anything");
    EXPECT_EQ(image->sprite, (engine::Sprite{"coin", "ui"}));
    EXPECT_EQ(image->color, blue);
    EXPECT_EQ(renderer->color, green);
    shop->Set(shop->anything, false, "Anything");
    EXPECT_EQ(renderer->color, red);
    // The 1 is not read as true, which would give green. The red left by the false before it
    // stays.
    shop->Set(shop->anything, 1, "Anything");
    EXPECT_EQ(renderer->color, red);
}

// Two states, one for true and one for false, share a bound bool. Events and marks are checked
// together, since a state both fires its events and switches the objects it lists.
TEST_F(BindersTest, StateBinderOverABoolEntersTheCurrentStateAndExitsTheOther) {
    SceneObject* panel = Element("Panel");
    // The marks hang under the root, not under the panel, so activating the panel does not itself
    // decide whether they show.
    SceneObject* openMark = SceneObject::Create("OpenMark", root);
    SceneObject* closedMark = SceneObject::Create("ClosedMark", root);
    auto* binder = panel->AddBehaviour<UIStateBinder>();
    binder->stateBindingProperty = {"Open"};
    binder->states.resize(2);
    binder->states[0].stateId.idBool = true;
    binder->states[0].activeSceneObjects = {openMark};
    binder->states[1].stateId.idBool = false;
    binder->states[1].activeSceneObjects = {closedMark};
    std::vector<std::string> events;
    for (auto* state : {&binder->states[0], &binder->states[1]}) {
        const std::string name = state->stateId.idBool ? "open" : "closed";
        // The name is captured by value because it ends with each pass of the loop, while the
        // event list lives until the end of the test and is captured by reference.
        state->events.onEnter.AddListener([&events, name] { events.push_back("enter " + name); });
        state->events.onExit.AddListener([&events, name] { events.push_back("exit " + name); });
    }

    shop->open = true;
    panel->SetActive(true);
    // The first redraw also exits the state that does not match, though it was never entered. That
    // is what hides the closed mark, which nothing had switched off before.
    EXPECT_EQ(events, (std::vector<std::string>{"enter open", "exit closed"}));
    EXPECT_TRUE(openMark->activeSelf());
    EXPECT_FALSE(closedMark->activeSelf());

    events.clear();
    shop->OnPropertyChanged("Open");  // the same value: nothing
    shop->Set(shop->open, false, "Open");
    // Events come in the order of the states list, not exits first: at the start state 0 was
    // entered before state 1 was exited, and here state 0 is exited before state 1 is entered.
    EXPECT_EQ(events, (std::vector<std::string>{"exit open", "enter closed"}));
    EXPECT_FALSE(openMark->activeSelf());
    EXPECT_TRUE(closedMark->activeSelf());
}

// Covers one binder disabling another in the middle of a notification that both are waiting for.
// The one hidden first must not draw any more, even though its bound member did change.
TEST_F(BindersTest, ABinderHiddenEarlierInTheSameNotificationDoesNotRedraw) {
    SceneObject* panel = Element("Panel");
    SceneObject* detail = Element("Detail");
    engine::Text* text = detail->AddBehaviour<engine::Text>();
    detail->AddBehaviour<UITextBinder>()->bindProperties = {{"Open"}};
    auto* states = panel->AddBehaviour<UIStateBinder>();
    states->stateBindingProperty = {"Open"};
    // There is a state for true alone, so false matches none and merely hides the detail.
    states->states.resize(1);
    states->states[0].stateId.idBool = true;
    states->states[0].activeSceneObjects = {detail};
    shop->open = true;
    panel->SetActive(true);  // shows the detail, whose binder then listens after the state binder
    EXPECT_EQ(text->text, "True");
    // The state binder hears this first and hides the detail, which disables the text binder
    // before its turn. Had that one still redrawn, the text would now read False.
    shop->Set(shop->open, false, "Open");
    EXPECT_FALSE(detail->activeSelf());
    EXPECT_EQ(text->text, "True");
}

// For a flags enumeration several states can be active at once: each state's id is a set of bits
// looked for in the bound value, so 3 shows the states with ids 1 and 2.
TEST_F(BindersTest, StateBinderOverFlagsActivatesEveryStateWhoseBitsAreSet) {
    SceneObject* panel = Element("Panel");
    auto* binder = panel->AddBehaviour<UIStateBinder>();
    binder->stateBindingProperty = {"Moves"};
    std::vector<SceneObject*> marks;
    // One state and one mark per bit, added in the same order, so a position in the marks list
    // stands for a fixed bit.
    for (const int id : {1, 2, 4}) {
        marks.push_back(SceneObject::Create("Mark" + std::to_string(id), root));
        UIBinderState state;
        state.stateId.idEnum = id;
        state.activeSceneObjects = {marks.back()};
        binder->states.push_back(std::move(state));
    }
    panel->SetActive(true);
    // Writes the marks as digits with the lowest bit on the left, the reverse of the usual binary
    // notation: 6, which is 2 + 4, reads 011.
    auto active = [&] {
        std::string on;
        for (SceneObject* m : marks) on += m->activeSelf() ? '1' : '0';
        return on;
    };
    EXPECT_EQ(active(), "000");
    // The sequence switches marks off as well as on. Going from 3 to 6, for instance, drops the
    // first mark, keeps the second and adds the third.
    const std::vector<std::pair<int, std::string>> cases{{2, "010"}, {3, "110"}, {6, "011"}, {1, "100"}, {7, "111"}};
    for (const auto& [value, on] : cases) {
        shop->Set(shop->moves, static_cast<Moves>(value), "Moves");
        EXPECT_EQ(active(), on) << value;
    }
    // A member that is missing shows no state.
    binder->stateBindingProperty.name = "Missing";
    // Changing the name notifies nobody, so the panel is switched off and on to redraw. The last
    // case left all three marks on, so 000 means that the missing member switched them off.
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(active(), "000");
}

// Here the bound enumerations are fields of a frame's properties, so the binder has to learn from
// the field's declared type whether to look for bits. Two state binders on one panel cover a field
// of the class itself and an inherited one.
TEST_F(BindersTest, StateBindersOverPropertiesEnumerationsMatchByTheFieldsDeclaredType) {
    SceneObject* popup = harness.CreateObject("RewardPopup");
    RewardFrame* frame = popup->AddBehaviour<RewardFrame>();
    SceneObject* panel = SceneObject::Create("Panel", popup);
    panel->SetActive(false);
    SceneObject* run = SceneObject::Create("Run", popup);
    SceneObject* top = SceneObject::Create("Top", popup);
    auto* flags = panel->AddBehaviour<UIStateBinder>();
    flags->stateBindingProperty = {"Properties.moves"};
    flags->states.resize(1);
    flags->states[0].stateId.idEnum = static_cast<int>(Moves::Run);
    flags->states[0].activeSceneObjects = {run};
    auto* priority = panel->AddBehaviour<UIStateBinder>();
    priority->stateBindingProperty = {"Properties.priority"};
    priority->states.resize(1);
    priority->states[0].stateId.idEnum = static_cast<int>(UIPopupPriority::Top);
    priority->states[0].activeSceneObjects = {top};
    panel->SetActive(true);

    auto properties = std::make_shared<RewardProperties>();
    // The cast puts several bits together in one value. The Run state must show because its bits
    // are among them.
    properties->moves = static_cast<Moves>(6);
    properties->priority = UIPopupPriority::Top;
    frame->Show(properties, {});
    // A new property object is used, so the type is found from the name and the frame's current
    // properties alone, with nothing remembered by a binder.
    const BindingType* type = BindingProperty("Properties.moves").GetPropertyType(frame);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->kind, BindingKind::Enum);
    EXPECT_TRUE(type->flags);
    EXPECT_EQ(BindingProperty("Properties.moves").GetPropertyValue(frame).enumValue(), 6);
    // The panel has not been switched off and on yet, so the mark can be showing only because the
    // show notified the moves field.
    EXPECT_TRUE(run->activeSelf());
    // An inherited field is not notified at the show: it is read when the binder is enabled.
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_TRUE(top->activeSelf());

    properties = std::make_shared<RewardProperties>();
    // The second object replaces the first as a whole. Its priority is left at the default, which
    // is not Top, so both marks have to go out once the panel is enabled again.
    properties->moves = Moves::Walk;
    frame->Show(properties, {});
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_FALSE(run->activeSelf());
    EXPECT_FALSE(top->activeSelf());
}

// Follows a list binder from no list, through two lists of different lengths, to being disabled.
// The rows' view models record their Initialize arguments and count their Destroy calls, which
// shows that the binder drives them.
TEST_F(BindersTest, ListBinderRebuildsItsRowsAndDrivesTheirViewModels) {
    harness.UseTemporaryResources();
    engine::BehaviourRegistry::Register<ShopViewModel>("ShopViewModel",
                                                       [](ShopViewModel& vm, const engine::TemplateFields&) {
                                                           // Without this the rows would also initialise
                                                           // themselves when enabled, and the check for exactly
                                                           // one recorded argument per row would fail.
                                                           vm.initializationMode = ViewModelInitializationMode::None;
                                                       });
    harness.WriteResource("Prefabs/Row.json", R"({"name": "Row", "components": [{"type": "ShopViewModel"}]})");
    harness.WriteResource("Prefabs/Wide.json", R"({"name": "Wide", "components": [{"type": "ShopViewModel"}]})");
    SceneObject* list = Element("List");
    auto* controller = list->AddBehaviour<ListController>();
    controller->templates = {engine::Template::Load("Prefabs/Row"), engine::Template::Load("Prefabs/Wide")};
    auto* binder = list->AddBehaviour<UIListBinder>();
    binder->listBindingProperty = {"Items"};
    binder->listController = controller;
    list->SetActive(true);
    EXPECT_EQ(controller->Length(), 0);  // no list yet: nothing

    // Reads the rows anew at each call, since a rebuild changes which ones the controller holds.
    auto rows = [&] {
        std::vector<ShopViewModel*> vms;
        for (int i = 0; i < controller->Length(); ++i)
            vms.push_back((*controller)[i].SceneObject()->GetBehaviour<ShopViewModel>());
        return vms;
    };
    const auto wide = controller->templates[1];
    // The three entries choose their template in three ways: a plain value takes the first
    // template, the index form takes the one at its index, and the resource form brings the
    // template itself. Whatever the form, the row's view model receives just the inner string.
    shop->Set(shop->items,
              std::make_shared<std::vector<BindingValue>>(
                  std::vector<BindingValue>{std::string("a"), UIListBinder::ListBindingIndexData{std::string("b"), 1},
                                            UIListBinder::ListBindingResourceData{std::string("c"), wide}}),
              "Items");
    const std::vector<ShopViewModel*> first = rows();
    ASSERT_EQ(first.size(), 3u);
    const std::vector<std::string> names{"Row", "Wide", "Wide"}, data{"a", "b", "c"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(first[i]->sceneObject().name(), names[i]);
        ASSERT_EQ(first[i]->initializedWith.size(), 1u);
        EXPECT_EQ(*first[i]->initializedWith[0].As<std::string>(), data[i]);
    }

    // A shorter list rebuilds everything: all three earlier rows are destroyed once, including the
    // first, whose position is filled again.
    shop->Set(shop->items, std::make_shared<std::vector<BindingValue>>(std::vector<BindingValue>{42}), "Items");
    ASSERT_EQ(controller->Length(), 1);
    for (ShopViewModel* vm : first) EXPECT_EQ(vm->destroyed, 1) << vm->sceneObject().name();
    // The checks on this row hold even if its object has served an earlier row: the newest
    // argument is taken, and the Destroy count is later compared with the one noted before
    // disabling.
    ShopViewModel* last = rows()[0];
    EXPECT_EQ(*last->initializedWith.back().As<int>(), 42);

    shop->Set(shop->items, BindingList(), "Items");  // not a list: unchanged
    EXPECT_EQ(controller->Length(), 1);
    const int destroyedBefore = last->destroyed;
    list->SetActive(false);  // disabling clears the rows
    EXPECT_EQ(controller->Length(), 0);
    EXPECT_EQ(last->destroyed, destroyedBefore + 1);
}

// Counts Initialize and Destroy calls on a target through a run of values, empty values and a
// disabling. The target is in mode None, so the counts come from the binder alone.
TEST_F(BindersTest, ViewModelBindersInitialiseTheirTargetAndDestroyItFirst) {
    SceneObject* holder = Element("Holder");
    auto* target = holder->AddBehaviour<ShopViewModel>();
    target->initializationMode = ViewModelInitializationMode::None;
    auto* binder = holder->AddBehaviour<UIViewModelBinder>();
    // The target sits on the binder's own object, where a search for the nearest view model could
    // find it. Setting the source by hand makes the binder read from the shop.
    binder->viewModelBase = shop;
    binder->bindingProperty = {"Anything"};
    binder->targetViewModel = target;
    holder->SetActive(true);
    EXPECT_TRUE(target->initializedWith.empty());  // nothing to pass
    EXPECT_FALSE(binder->isInitialized);

    // The first value finds nothing to destroy and the second destroys before it initialises,
    // which makes two Initialize calls and one Destroy.
    shop->Set(shop->anything, 5, "Anything");
    shop->Set(shop->anything, 6, "Anything");
    ASSERT_EQ(target->initializedWith.size(), 2u);
    EXPECT_EQ(*target->initializedWith[1].As<int>(), 6);
    EXPECT_EQ(target->destroyed, 1);
    // The first empty value brings the Destroy count from 1 to 2. The second finds the target no
    // longer initialised, as does the disabling below, so the count stays at 2.
    shop->Set(shop->anything, BindingValue(), "Anything");  // nothing: destroyed, not initialised again
    shop->Set(shop->anything, BindingValue(), "Anything");
    EXPECT_EQ(target->destroyed, 2);
    EXPECT_EQ(target->initializedWith.size(), 2u);
    holder->SetActive(false);
    EXPECT_EQ(target->destroyed, 2);
}

// From a template: the binder reads its member off the row's view model and drives the view model
// at its target path; a target path without a view model is reported and drives nothing.
TEST_F(BindersTest, ViewModelBinderFromATemplateDrivesTheViewModelAtItsTargetPath) {
    // Both registrations come before the template is used, as its components are given by type
    // name.
    RegisterBindingBehaviours();
    engine::BehaviourRegistry::Register<ShopViewModel>("TestShopViewModel", [](ShopViewModel& m, const auto&) {
        m.initializationMode = ViewModelInitializationMode::None;
    });
    // Both binders sit on the row, which has no view model of its own, so they read from the shop
    // above it. Their target paths start at the row: Price leads to a view model, Label to a plain
    // object.
    const auto row = engine::Template::Parse("Prefabs/Row", R"({"name": "Row",
        "components": [{"type": "UIViewModelBinder", "bindingProperty": "Anything", "targetViewModel": "Price"},
                       {"type": "UIViewModelBinder", "bindingProperty": "Anything", "targetViewModel": "Label"}],
        "children": [{"name": "Price", "components": [{"type": "TestShopViewModel"}]}, {"name": "Label"}]})");
    // Assigned before the row exists and without a notification, so the first value can reach the
    // target only through the redraw at enabling.
    shop->anything = std::string("gold_pack");
    SceneObject* o = row->Instantiate(root);
    o->SetActive(true);
    auto* price = o->Find("Price")->GetBehaviour<ShopViewModel>();
    ASSERT_EQ(price->initializedWith.size(), 1u);
    EXPECT_EQ(*price->initializedWith[0].As<std::string>(), "gold_pack");
    // The failed lookup is only logged; the other binder on the same row still drives its target.
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Error, "No view model at Label under Row"));

    shop->Set(shop->anything, std::string("gold_chest"), "Anything");
    ASSERT_EQ(price->initializedWith.size(), 2u);
    EXPECT_EQ(*price->initializedWith[1].As<std::string>(), "gold_chest");
    EXPECT_EQ(price->destroyed, 1);
    // Disabling adds the second Destroy. The first came before the target was initialised again
    // with the new string.
    o->SetActive(false);
    EXPECT_EQ(price->destroyed, 2);
}

// Several members travel as one list. The names that cause a redraw and the names whose values are
// passed are set separately, and this test makes the two lists differ.
TEST_F(BindersTest, ComplexViewModelBinderPassesOneListRefilledAtEveryRedraw) {
    SceneObject* holder = Element("Holder");
    auto* target = holder->AddBehaviour<ShopViewModel>();
    target->initializationMode = ViewModelInitializationMode::None;
    auto* binder = holder->AddBehaviour<UIComplexViewModelBinder>();
    binder->viewModelBase = shop;
    // Gold appears twice here, so one notification of it redraws twice. Missing is only a
    // parameter and yields an empty entry.
    binder->bindingProperties = {{"Gold"}, {"Title"}, {"Gold"}};
    binder->parameterProperties = {{"Gold"}, {"Missing"}, {"Title"}};
    binder->targetViewModel = target;
    shop->gold = 1;
    holder->SetActive(true);
    ASSERT_EQ(target->initializedWith.size(), 1u);
    // This copies the pointer, not the contents, so the list can be compared by identity later and
    // shows whatever the binder has put in it since.
    const BindingList list = *target->initializedWith[0].AsList();
    EXPECT_EQ(list->size(), 3u);
    // The missing member keeps its place, so Title is still found at index 2.
    EXPECT_FALSE((*list)[1].HasValue());

    shop->Set(shop->gold, 2, "Gold");  // listed twice: two redraws
    // One Initialize from enabling plus two from the redraws make 3. Each redraw destroyed the
    // target first, which makes 2, and disabling adds the third.
    EXPECT_EQ(target->initializedWith.size(), 3u);
    EXPECT_EQ(target->destroyed, 2);
    EXPECT_EQ(*target->initializedWith.back().AsList(), list);  // the same list object, refilled
    EXPECT_EQ(*(*list)[0].As<int>(), 2);
    holder->SetActive(false);
    EXPECT_EQ(target->destroyed, 3);
    EXPECT_FALSE(binder->isInitialized);
}

// Follows both template binders side by side, each on its own slot: one makes a fresh copy for
// each redraw, the other takes copies from the pool and gives them back.
TEST_F(BindersTest, TemplateBindersKeepOneInstanceOfTheBoundTemplate) {
    harness.UseTemporaryResources();
    // The badge has a position, rotation and scale unlike the defaults, so the checks below show
    // that the binder resets all three on the instance.
    harness.WriteResource("Prefabs/Badge.json",
                          R"({"name": "Badge", "position": [5, 5, 0], "rotation": [0, 0, 30], "scale": [2, 2, 2]})");
    harness.WriteResource("Prefabs/Star.json", R"({"name": "Star"})");
    const BindingTemplate badge = engine::Template::Load("Prefabs/Badge");
    SceneObject* slot = Element("Slot");
    auto* binder = slot->AddBehaviour<UITemplateBinder>();
    binder->templateResourceBindingProperty = {"Badge"};
    SceneObject* pooledSlot = Element("PooledSlot");
    auto* pooled = pooledSlot->AddBehaviour<UIPooledTemplateBinder>();
    pooled->templateResourceBindingProperty = {"Anything"};
    slot->SetActive(true);
    pooledSlot->SetActive(true);
    EXPECT_EQ(slot->childCount(), 0);
    EXPECT_EQ(pooledSlot->childCount(), 0);

    shop->Set(shop->badge, badge, "Badge");
    SceneObject* first = binder->go.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), slot);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform().localPosition(), engine::Vector3::zero());
    EXPECT_EQ(first->transform().localScale(), engine::Vector3::one());
    EXPECT_NEAR(first->transform().eulerAngles().z, 0, 1e-3);
    shop->Set(shop->badge, badge, "Badge");  // a new copy in place of the old one
    // The child count is checked after a step, so the old copy need not be gone at the very moment
    // the new one appears.
    harness.Step();
    EXPECT_NE(binder->go.get(), nullptr);
    EXPECT_EQ(slot->childCount(), 1);
    // The plain binder keeps its instance when there is no template to show; the pooled one below
    // ends up without an instance in the same situation.
    shop->Set(shop->badge, BindingTemplate(), "Badge");  // no template: unchanged
    EXPECT_TRUE(binder->go.alive());

    // The pooled one takes a template or a path, and gives its copy back on every redraw.
    shop->Set(shop->anything, std::string("Prefabs/Star"), "Anything");
    SceneObject* star = pooled->go.get();
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->name(), "Star");
    EXPECT_EQ(star->parent(), pooledSlot);
    EXPECT_TRUE(star->activeSelf());
    // Giving the star back switches it off but does not destroy it, so the pointer kept from
    // before can still be read here and compared further down.
    shop->Set(shop->anything, badge, "Anything");
    EXPECT_FALSE(star->activeSelf());
    EXPECT_EQ(pooled->go->name(), "Badge");
    EXPECT_EQ(pooled->go->transform().localScale(), engine::Vector3::one());
    shop->Set(shop->anything, std::string("Prefabs/Star"), "Anything");
    EXPECT_EQ(pooled->go.get(), star);  // the copy given back is taken again
    shop->Set(shop->anything, std::string(), "Anything");
    EXPECT_FALSE(pooled->go.alive());
    shop->Set(shop->anything, std::string("Prefabs/None"), "Anything");
    EXPECT_FALSE(pooled->go.alive());
}

// All three binders sit on the track and act on the knob or an event. Values set before enabling
// must have no effect until their own notification arrives.
TEST_F(BindersTest, ValueAngleAndPositionBindersActOnNotificationsOnly) {
    SceneObject* parent = Element("Track");
    // The track's size turns fractions into positions: 0.25 of 200 gives x = 50, and -1 of 50
    // gives y = -50, so fractions outside 0 to 1 are not clamped.
    engine::RectTransform::Ensure(*parent).sizeDelta({200, 50});
    SceneObject* knob = SceneObject::Create("Knob", parent);
    engine::RectTransform& knobRect = engine::RectTransform::Ensure(*knob);
    knob->transform().eulerAngles({0, 0, 10});
    auto* changed = parent->AddBehaviour<UIValueChangedBinder>();
    changed->valueBindingProperty = {"Anything"};
    int fired = 0;
    changed->onChanged.AddListener([&] { ++fired; });
    auto* angle = parent->AddBehaviour<UIEulerAngleBinder>();
    angle->target = knob;
    angle->zProperty = {"Gold"};
    auto* position = parent->AddBehaviour<UINormalizedPositionBinder>();
    position->target = knob;
    position->xProperty = {"Ratio"};
    position->yProperty = {"Anything"};
    // Gold is already 90 when the binders are enabled, while the knob stands at 10. The angle
    // staying at 10 shows that enabling applies nothing.
    shop->gold = 90;
    parent->SetActive(true);
    EXPECT_EQ(fired, 0);
    EXPECT_NEAR(knob->transform().eulerAngles().z, 10, 1e-3);

    // The value is the same as before, yet Set still notifies, and that turns the knob.
    shop->Set(shop->gold, 90, "Gold");
    EXPECT_NEAR(knob->transform().eulerAngles().z, 90, 1e-3);
    shop->Set(shop->ratio, 0.25f, "Ratio");
    EXPECT_EQ(knobRect.anchoredPosition(), (engine::Vector2{50, 0}));
    shop->Set(shop->anything, 0.5, "Anything");  // a double is no position, but fires the event
    EXPECT_EQ(knobRect.anchoredPosition(), (engine::Vector2{50, 0}));
    shop->Set(shop->anything, -1.0f, "Anything");
    EXPECT_EQ(knobRect.anchoredPosition(), (engine::Vector2{50, -50}));
    // An empty value does not fire the event. The two counted are those for the double 0.5 and the
    // float -1.
    shop->Set(shop->anything, BindingValue(), "Anything");
    EXPECT_EQ(fired, 2);
}

// Compares two view models on one object that differ only in their mode, then shows what a binder
// does when it finds no view model at all.
TEST_F(BindersTest, VisibleViewModelsLiveFromEnableToDisableAndBindersNeedOne) {
    SceneObject* child = Element("Child");
    auto* visible = child->AddBehaviour<ShopViewModel>();
    auto* manual = child->AddBehaviour<ShopViewModel>();
    manual->initializationMode = ViewModelInitializationMode::None;
    child->SetActive(true);
    child->SetActive(false);
    child->SetActive(true);
    // Enabled twice with one disabling in between, the Visible one is initialised twice, with an
    // empty argument, and destroyed once. The other sees the same changes and gets no call.
    EXPECT_EQ(visible->initializedWith.size(), 2u);
    EXPECT_FALSE(visible->initializedWith[0].HasValue());
    EXPECT_EQ(visible->destroyed, 1);
    EXPECT_TRUE(manual->initializedWith.empty());
    EXPECT_EQ(manual->destroyed, 0);

    // This object is created apart from the shop's root, so the binder has no view model on it or
    // above it and reports that when enabled.
    SceneObject* orphan = harness.CreateObject("Orphan");
    orphan->SetActive(false);
    orphan->AddBehaviour<engine::Text>();
    orphan->AddBehaviour<UITextBinder>()->bindProperties = {{"Gold"}};
    orphan->SetActive(true);
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Error, "No view model on or above Orphan"));
}

}  // namespace
