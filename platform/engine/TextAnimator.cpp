/*
 * Keeps an offset and a scale per character of the Text on the same object, in two arrays indexed
 * alike. The setters first match the arrays to the current text through Fit, whereas the getters
 * read them as last sized.
 */
#include "platform/engine/TextAnimator.h"

namespace engine {

int TextAnimator::characterCount() const {
    const Text* text = GetBehaviour<Text>();
    return text != nullptr ? static_cast<int>(text->text.size()) : 0;
}

// Keeps existing entries: growing from 3 to 5 characters leaves 0 to 2 as set and gives 3 and 4
// neutral values, while shrinking drops the tail.
void TextAnimator::Fit() {
    const auto n = static_cast<std::size_t>(characterCount());
    offsets_.resize(n, Vector3{});
    scales_.resize(n, Vector3::one());
}

void TextAnimator::Refresh() {
    offsets_.assign(static_cast<std::size_t>(characterCount()), Vector3{});
    scales_.assign(static_cast<std::size_t>(characterCount()), Vector3::one());
}

Vector3 TextAnimator::GetCharOffset(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < offsets_.size() ? offsets_[static_cast<std::size_t>(i)] : Vector3{};
}

void TextAnimator::SetCharOffset(int i, Vector3 offset) {
    Fit();
    if (i >= 0 && static_cast<std::size_t>(i) < offsets_.size()) offsets_[static_cast<std::size_t>(i)] = offset;
}

Vector3 TextAnimator::GetCharScale(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < scales_.size() ? scales_[static_cast<std::size_t>(i)]
                                                                  : Vector3::one();
}

void TextAnimator::SetCharScale(int i, Vector3 scale) {
    Fit();
    if (i >= 0 && static_cast<std::size_t>(i) < scales_.size()) scales_[static_cast<std::size_t>(i)] = scale;
}

}  // namespace engine
