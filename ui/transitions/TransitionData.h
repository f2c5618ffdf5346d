#pragma once
// How one eased transition runs: its length and delay in seconds, and the shape of its progress
// (an easing curve or an authored curve over 0..1).
#include "platform/engine/AnimationCurve.h"
#include "ui/easing/Easing.h"

enum class TransitionType {
    Ease = 0,
    Curve = 1,
};

struct TransitionData {
    float duration = 0.0f;
    float delay = 0.0f;
    TransitionType transitionType = TransitionType::Ease;
    Easing::EaseType easeType = Easing::EaseType::Lerp;
    // Used with TransitionType::Curve.
    engine::AnimationCurve curve;
};
