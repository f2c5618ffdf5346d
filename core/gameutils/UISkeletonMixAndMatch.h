#pragma once
// Picks a random skin and random slot attachments for a skeleton-animated UI graphic, on wake and
// on each new seed. The same seed gives the same choices.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Graphics.h"
#include "platform/engine/Object.h"

class UISkeletonMixAndMatch : public engine::Behaviour {
public:
    struct AttachmentData {
        std::string slotName;
        std::vector<std::string> attachmentNames;
    };

    std::vector<std::string> skins;
    std::vector<AttachmentData> attachments;
    engine::ObjectRef<engine::SkeletonGraphic> skeletonAnimation;  // the object's own, taken at wake
    std::optional<int32_t> seed;

    // Sets the skin, then each slot's attachment in order. An empty list is skipped.
    void Randomize();
    // Stores the seed and randomises again when the graphic and its skeleton exist.
    void SetSeed(std::optional<int32_t> newSeed);
    // An element drawn from the engine's generator; with a seed, the generator is seeded for the
    // draw and its state put back afterwards. None for an empty list.
    static const std::string* RandomElement(const std::vector<std::string>& list, std::optional<int32_t> seed);

protected:
    void Awake() override;
};
