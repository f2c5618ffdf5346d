/*
 * Fills a table that maps type names in templates to factories. A factory adds the behaviour to
 * the object first and then runs a reader over the template's fields. Readers pass the behaviour's
 * current value as the fallback, so a missing member leaves the class default in force. Graphics,
 * images and selectables share readers for their common members, and a malformed colour or unknown
 * enum name ends the read with a TemplateException.
 */
#include "platform/engine/CanvasTemplates.h"

#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/JsonLimits.h"
#include "platform/engine/UiControls.h"

namespace engine::detail {

// Only a missing member yields the fallback; one that is present but malformed throws, so a
// mistake in a template is not passed over.
Color ReadColor(const TemplateFields& f, std::string_view key, Color fallback) {
    const auto it = f.json().find(key);
    if (it == f.json().end()) return fallback;
    if (!it->is_array() || (it->size() != 3 && it->size() != 4))
        throw TemplateException(fmt::format("member \"{}\" is not an array of 3 or 4 numbers", key));
    // Alpha starts at 1 and is overwritten only by a fourth number: [1, 0, 0] reads as opaque red
    // even when the fallback is translucent.
    float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < it->size(); ++i) {
        const auto& v = (*it)[i];
        // An entry that is no number and a number for which the conversion gives no float end in
        // the same exception.
        const auto x = v.is_number() ? JsonNumberAsFloat(v.get<double>()) : std::nullopt;
        if (!x) throw TemplateException(fmt::format("member \"{}\" is not an array of 3 or 4 numbers", key));
        c[i] = *x;
    }
    return {c[0], c[1], c[2], c[3]};
}

namespace {
// Looks the member's text up in a table of names, whose length N is deduced from the array. The
// match is exact, including case: "filled" does not find "Filled" and throws instead of falling
// back.
template <class E, size_t N>
E ReadEnum(const TemplateFields& f, std::string_view key, E fallback,
           const std::pair<std::string_view, E> (&names)[N]) {
    if (!f.Has(key)) return fallback;
    const std::string text = f.String(key);
    for (const auto& [name, value] : names)
        if (name == text) return value;
    throw TemplateException(fmt::format("member \"{}\" has the unknown value \"{}\"", key, text));
}

// The part common to images and texts; their readers call it before reading their own members.
void ReadGraphic(Graphic& g, const TemplateFields& f) {
    g.color = ReadColor(f, "color", g.color);
    g.material = f.String("material", g.material);
    g.raycastTarget = f.Bool("raycastTarget", g.raycastTarget);
}

void ReadImage(Image& image, const TemplateFields& f) {
    static const std::pair<std::string_view, Image::Type> TYPES[] = {{"Simple", Image::Type::Simple},
                                                                     {"Sliced", Image::Type::Sliced},
                                                                     {"Tiled", Image::Type::Tiled},
                                                                     {"Filled", Image::Type::Filled}};
    static const std::pair<std::string_view, Image::FillMethod> METHODS[] = {
        {"Horizontal", Image::FillMethod::Horizontal},
        {"Vertical", Image::FillMethod::Vertical},
        {"Radial90", Image::FillMethod::Radial90},
        {"Radial180", Image::FillMethod::Radial180},
        {"Radial360", Image::FillMethod::Radial360}};
    ReadGraphic(image, f);
    // Sprite and atlas are replaced together, and "atlas" is read only when "sprite" is present:
    // an atlas alone changes nothing.
    if (f.Has("sprite")) image.sprite = Sprite{f.String("sprite"), f.String("atlas")};
    image.type = ReadEnum(f, "imageType", image.type, TYPES);
    image.fillMethod = ReadEnum(f, "fillMethod", image.fillMethod, METHODS);
    // Goes through the setter, which clamps: a template value of 1.5 is stored as 1.
    image.fillAmount(f.Float("fillAmount", image.fillAmount()));
    image.fillOrigin = f.Int("fillOrigin", image.fillOrigin);
    image.fillClockwise = f.Bool("fillClockwise", image.fillClockwise);
    image.preserveAspect = f.Bool("preserveAspect", image.preserveAspect);
}

void ReadSelectable(Selectable& s, const TemplateFields& f) { s.interactable = f.Bool("interactable", s.interactable); }
}  // namespace

// Writes one entry per type into the caller's table; a name already in it gets the new factory.
void AddCanvasBehaviourTypes(std::map<std::string, BehaviourRegistry::Factory, std::less<>>& types) {
    // T has to be named at each call, since it cannot be deduced from a lambda that still needs
    // converting to a function pointer. That conversion also requires the readers to capture
    // nothing, which is why their name tables are static locals.
    auto add = [&]<class T>(const char* name, void (*read)(T&, const TemplateFields&)) {
        // `read` is captured by value because the factory stays in the table after this call has
        // returned.
        types[name] = [read](SceneObject& o, const TemplateFields& f) { read(*o.AddBehaviour<T>(), f); };
    };
    add.operator()<Canvas>("Canvas", [](Canvas& c, const TemplateFields& f) {
        static const std::pair<std::string_view, Canvas::RenderMode> MODES[] = {
            {"ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay},
            {"ScreenSpaceCamera", Canvas::RenderMode::ScreenSpaceCamera}};
        c.renderMode = ReadEnum(f, "renderMode", c.renderMode, MODES);
        // Only the path is stored here; Canvas::Awake turns it into a camera.
        c.worldCameraPath = f.String("worldCamera", c.worldCameraPath);
        c.planeDistance = f.Float("planeDistance", c.planeDistance);
        c.scaleFactor = f.Float("scaleFactor", c.scaleFactor);
        c.overrideSorting = f.Bool("overrideSorting", c.overrideSorting);
        c.sortingOrder = f.Int("sortingOrder", c.sortingOrder);
    });
    // No members to read, but the entry is still needed for templates to name the type.
    add.operator()<GraphicRaycaster>("GraphicRaycaster", [](GraphicRaycaster&, const TemplateFields&) {});
    add.operator()<SortingGroup>("SortingGroup", [](SortingGroup& g, const TemplateFields& f) {
        g.sortingLayer = f.Int("sortingLayer", g.sortingLayer);
        g.sortingOrder = f.Int("sortingOrder", g.sortingOrder);
    });
    add.operator()<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, const TemplateFields& f) {
        g.alpha = f.Float("alpha", g.alpha);
        g.interactable = f.Bool("interactable", g.interactable);
        g.blocksRaycasts = f.Bool("blocksRaycasts", g.blocksRaycasts);
        g.ignoreParentGroups = f.Bool("ignoreParentGroups", g.ignoreParentGroups);
    });
    add.operator()<RectMask2D>("RectMask2D", [](RectMask2D&, const TemplateFields&) {});
    add.operator()<Image>("Image", [](Image& i, const TemplateFields& f) { ReadImage(i, f); });
    // Shares the image reader, so it takes the same members as Image; the separate entry is what
    // creates the derived type.
    add.operator()<SlicedFilledImage>("SlicedFilledImage",
                                      [](SlicedFilledImage& i, const TemplateFields& f) { ReadImage(i, f); });
    add.operator()<Text>("Text", [](Text& t, const TemplateFields& f) {
        static const std::pair<std::string_view, TextAnchor> ANCHORS[] = {
            {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
            {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
            {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
            {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
            {"LowerRight", TextAnchor::LowerRight}};
        ReadGraphic(t, f);
        t.text = f.String("text", t.text);
        t.fontSize = f.Int("fontSize", t.fontSize);
        t.font = f.String("font", t.font);
        t.alignment = ReadEnum(f, "alignment", t.alignment, ANCHORS);
    });
    add.operator()<Button>("Button", [](Button& b, const TemplateFields& f) {
        ReadSelectable(b, f);
        // The calls are a nested structure, so the raw JSON goes to the parser. The Has check
        // comes first because at() throws on a missing key.
        if (f.Has("onClick"))
            for (auto& call : PersistentCalls::Parse(f.json().at("onClick"), "onClick"))
                b.onClick.AddPersistentListener(call);
    });
    add.operator()<InputField>("InputField", [](InputField& i, const TemplateFields& f) {
        ReadSelectable(i, f);
        // The limit is set before the text, so whatever use the text setter makes of it sees the
        // template's limit and not the default.
        i.characterLimit = f.Int("characterLimit", i.characterLimit);
        i.textComponentPath = f.String("textComponent", i.textComponentPath);
        i.SetTextWithoutNotify(f.String("text", i.text()));
    });
    add.operator()<Slider>("Slider", [](Slider& s, const TemplateFields& f) {
        ReadSelectable(s, f);
        // Order matters: the bounds and whole-number setting go in before the value, so the value
        // is set with the template's range in place, not the default one. Without a "value"
        // member, the fallback is the value as it stands after those setters have run.
        s.minValue(f.Float("minValue", s.minValue()));
        s.maxValue(f.Float("maxValue", s.maxValue()));
        s.wholeNumbers(f.Bool("wholeNumbers", s.wholeNumbers()));
        s.SetValueWithoutNotify(f.Float("value", s.value()));
        s.fillRectPath = f.String("fillRect", s.fillRectPath);
        // Listeners are added last, so none of the template's calls can fire while the slider is
        // being set up.
        if (f.Has("onValueChanged"))
            for (auto& call : PersistentCalls::Parse(f.json().at("onValueChanged"), "onValueChanged"))
                s.onValueChanged.AddPersistentListener(call);
    });
    add.operator()<Camera>("Camera", [](Camera& c, const TemplateFields& f) {
        c.orthographicSize = f.Float("orthographicSize", c.orthographicSize);
        c.nearClipPlane = f.Float("nearClipPlane", c.nearClipPlane);
        c.farClipPlane = f.Float("farClipPlane", c.farClipPlane);
    });
    add.operator()<EventSystem>("EventSystem", [](EventSystem&, const TemplateFields&) {});
}

}  // namespace engine::detail
