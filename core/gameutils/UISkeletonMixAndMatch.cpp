/*
 * Dresses a skeleton graphic with a random skin and one random attachment per slot entry. Awake
 * finds the graphic and dresses it, and SetSeed stores a new seed and dresses it again. With a
 * seed the look is repeatable; without one it follows the engine's shared generator.
 */
#include "core/gameutils/UISkeletonMixAndMatch.h"

#include "core/logging/Dbg.h"
#include "platform/engine/Random.h"

void UISkeletonMixAndMatch::Awake() {
    skeletonAnimation = GetBehaviour<engine::SkeletonGraphic>();
    Randomize();
}

void UISkeletonMixAndMatch::Randomize() {
    if (!skeletonAnimation) {
        Dbg::LogError<UISkeletonMixAndMatch>("There is no skeleton graphic on " + name());
        return;
    }
    // An empty list gives null and leaves that part as it is. Each seeded draw starts afresh from
    // the seed, so lists of equal length yield the same index.
    if (const std::string* skin = RandomElement(skins, seed)) skeletonAnimation->SetSkin(*skin);
    for (const AttachmentData& entry : attachments)
        if (const std::string* attachment = RandomElement(entry.attachmentNames, seed))
            skeletonAnimation->SetAttachment(entry.slotName, *attachment);
}

void UISkeletonMixAndMatch::SetSeed(std::optional<int32_t> newSeed) {
    seed = newSeed;
    // Without a skeleton the seed is only stored, for the next Randomize to use.
    if (skeletonAnimation && skeletonAnimation->hasSkeleton) Randomize();
}

const std::string* UISkeletonMixAndMatch::RandomElement(const std::vector<std::string>& list,
                                                        std::optional<int32_t> seed) {
    if (list.empty()) return nullptr;
    const int32_t count = static_cast<int32_t>(list.size());
    int32_t index = 0;
    if (seed) {
        // The shared generator's state is put back after the draw, so a seeded look does not alter
        // other random results.
        const engine::Random::State saved = engine::Random::state();
        engine::Random::InitState(*seed);
        index = engine::Random::Range(0, count);
        engine::Random::state(saved);
    } else {
        index = engine::Random::Range(0, count);
    }
    return &list[static_cast<std::size_t>(index)];
}
