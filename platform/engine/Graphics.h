#pragma once
// Drawn components of the stand-in: UI graphics (images, raw images, texts), pictures in memory, a
// world sprite renderer and a skeleton-animated UI graphic. Nothing is drawn headless; they hold
// what a renderer would read, so tests can check it.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SpriteAtlas.h"

namespace engine {

class Canvas;
class RectTransform;

// The base of what a canvas draws: a colour (white unless set), a material (empty: the default
// one) and whether the event system's raycast can hit it.
class Graphic : public Behaviour {
public:
    Color color;
    std::string material;
    bool raycastTarget = true;

    // The object's UI rect, or null when it has a plain transform.
    RectTransform* rectTransform() const;
    // The canvas it draws in: the nearest enabled canvas above it (null: not drawn).
    Canvas* canvas() const;
};

// A UI image: a sprite tinted by a colour. A filled image shows the part `fillAmount` (0..1) of it,
// grown in the way its fill method says.
class Image : public Graphic {
public:
    enum class Type {
        Simple = 0,
        Sliced = 1,
        Tiled = 2,
        Filled = 3,
    };
    enum class FillMethod {
        Horizontal = 0,
        Vertical = 1,
        Radial90 = 2,
        Radial180 = 3,
        Radial360 = 4,
    };

    std::optional<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; a value that is not a number counts as 0.
    void fillAmount(float amount);
    // Whether fillAmount shapes what is drawn.
    virtual bool isFilled() const { return type == Type::Filled; }

private:
    float fillAmount_ = 1.0f;
};

// A picture in memory, 32-bit RGBA (8 bits per channel) rows from the bottom, without mipmaps:
// what an off-screen render is copied into.
struct Texture2D {
    enum class WrapMode {
        Repeat = 0,
        Clamp = 1
    };
    std::string name;
    int width = 0;
    int height = 0;
    WrapMode wrapMode = WrapMode::Repeat;
    std::vector<unsigned char> pixels;  // width * height * 4 bytes

    Texture2D(std::string name_, int width_, int height_) : name(std::move(name_)) { Reinitialize(width_, height_); }
    // A new size; the pixels are cleared to transparent black.
    void Reinitialize(int width_, int height_) {
        width = width_ > 0 ? width_ : 0;
        height = height_ > 0 ? height_ : 0;
        pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u, 0);
    }
};

// A UI graphic that shows a texture as it is, in its own rect.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture2D> texture;
};

// A nine-sliced image that is also filled (a bar whose rounded ends keep their shape): drawn
// sliced, cut horizontally at fillAmount.
class SlicedFilledImage : public Image {
public:
    SlicedFilledImage() {
        type = Type::Sliced;
        fillMethod = FillMethod::Horizontal;
    }
    bool isFilled() const override { return true; }
};

// Where a text sits in its rect.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// A UI text: the characters shown, their colour, size, font name and alignment in the rect.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    std::string font;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

// A sprite in the world, tinted by a colour. A higher sorting layer draws over a lower one; within
// a layer a higher sorting order draws over a lower one.
class SpriteRenderer : public Behaviour {
public:
    std::optional<Sprite> sprite;
    Color color;
    int sortingLayer = 0;
    int sortingOrder = 0;
};

// The rendering layers by name: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4,
// "UI" 5; -1 for any other name.
class LayerMask {
public:
    static int NameToLayer(std::string_view name);
};

// Sorts the sprite renderers on its object and below as one: they draw with the group's sorting
// layer and order (in their own order among themselves), while the group is enabled and active.
class SortingGroup : public Behaviour {
public:
    int sortingLayer = 0;
    int sortingOrder = 0;

    // The enabled, active group nearest above `object` (itself included), or null; at once while
    // no group is enabled anywhere.
    static const SortingGroup* Of(const SceneObject& object);

protected:
    void OnEnable() override { ++enabledCount_; }
    void OnDisable() override { --enabledCount_; }

private:
    static inline int enabledCount_ = 0;
};

// A skeleton-animated UI graphic. The stand-in has no runtime behind it: it records the skin and
// the slot attachments set, in order, and draws the attachments shown as sprites filling its rect,
// one per slot in the order the slots were first given one: the sprite "<skin>/<attachment>" when
// the skin has it, else "<attachment>", tinted by its colour.
class SkeletonGraphic : public Graphic {
public:
    struct AttachmentSet {
        std::string slot;
        std::string attachment;
        bool operator==(const AttachmentSet&) const = default;
    };

    // Whether a skeleton is loaded (always, unless a test says otherwise).
    bool hasSkeleton = true;
    void SetSkin(std::string skinName) { skin_ = std::move(skinName); }
    void SetAttachment(std::string slotName, std::string attachmentName) {
        attachments_.push_back({std::move(slotName), std::move(attachmentName)});
    }
    const std::string& skin() const { return skin_; }
    const std::vector<AttachmentSet>& attachments() const { return attachments_; }
    // What each slot shows now (its latest attachment; an empty name shows nothing), slots in the
    // order they were first set.
    std::vector<AttachmentSet> shownAttachments() const {
        std::vector<AttachmentSet> shown;
        for (const AttachmentSet& set : attachments_) {
            auto it = std::find_if(shown.begin(), shown.end(), [&](const AttachmentSet& s) { return s.slot == set.slot; });
            if (it == shown.end())
                shown.push_back(set);
            else
                it->attachment = set.attachment;
        }
        std::erase_if(shown, [](const AttachmentSet& s) { return s.attachment.empty(); });
        return shown;
    }

private:
    std::string skin_;
    std::vector<AttachmentSet> attachments_;
};

}  // namespace engine
