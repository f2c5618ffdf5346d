#pragma once
// Drawn components of the stand-in: a UI image, a world sprite renderer and a skeleton-animated UI
// graphic. Nothing is drawn headless; they hold what a renderer would read, so tests can check it.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SpriteAtlas.h"

namespace engine {

// A UI image: a sprite tinted by a colour, drawn with a material (empty: the default one).
class Image : public Behaviour {
public:
    std::optional<Sprite> sprite;
    Color color;
    std::string material;
};

// A sprite in the world, tinted by a colour.
class SpriteRenderer : public Behaviour {
public:
    std::optional<Sprite> sprite;
    Color color;
};

// A skeleton-animated UI graphic. The stand-in has no runtime behind it: it records the skin and
// the slot attachments set, in order.
class SkeletonGraphic : public Behaviour {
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

private:
    std::string skin_;
    std::vector<AttachmentSet> attachments_;
};

}  // namespace engine
