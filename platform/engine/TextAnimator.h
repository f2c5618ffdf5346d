#pragma once
// The per-character animator of a text: an offset and a scale for each character of the text on
// the same object, which a renderer applies to the character's quad. Refresh takes the text's
// current characters (offsets 0, scales 1); tweens of its characters are keyed on the animator.
#include <vector>

#include "platform/engine/Graphics.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace engine {

class TextAnimator : public Behaviour {
public:
    // The characters of the text on the same object (0 without one).
    int characterCount() const;
    // Takes the text's current characters, each with offset 0 and scale 1.
    void Refresh();

    // Out of range indices read as offset 0 and scale 1 and set nothing.
    Vector3 GetCharOffset(int i) const;
    void SetCharOffset(int i, Vector3 offset);
    Vector3 GetCharScale(int i) const;
    void SetCharScale(int i, Vector3 scale);

private:
    void Fit();
    std::vector<Vector3> offsets_;
    std::vector<Vector3> scales_;
};

}  // namespace engine
