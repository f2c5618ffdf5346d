#pragma once
// The game's flyers, each the routine of one flight on the flying-object module's canvas: coins
// that spread then curve to their counter, a curve with a trail of particles, a curved flight that
// grows or shrinks and spins, a star that pops up then shrinks along a curve, and a flyer that
// bends to a random side. Every loop runs its body once per frame while t < d, t growing by the
// scaled frame time after each frame; positions are the flyer's local (x, y, 0). Also the board
// piece's flyer, the new area's banner and the developers' test of flights.
#include <string>
#include <vector>

#include "platform/engine/Animation.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Object.h"
#include "platform/engine/TrailRenderer.h"
#include "gameui/flying/CurrencyFlyingObjectData.h"
#include "screens/preview/ObjectPreview.h"
#include "ui/easing/Easing.h"
#include "ui/flying/FlyingObject.h"

namespace flyers {

// The quadratic curve from s to e through the control point c at e clamped to [0, 1].
engine::Vector2 QuadraticCurve(engine::Vector2 s, engine::Vector2 c, engine::Vector2 e, float t);
// Waits frame by frame while each effect in turn still has live particles.
engine::Routine WaitForParticles(std::vector<engine::ObjectRef<engine::ParticleSystem>> effects);

}  // namespace flyers

class BezierFlyingObject : public FlyingObject<FlyingObjectData> {
public:
    engine::ObjectRef<engine::Image> image;
    float speed = 800.0f;
    Easing::EaseType easeType = Easing::EaseType::QuartInOut;
    std::vector<engine::ObjectRef<engine::ParticleSystem>> particleSystems;

protected:
    engine::Routine Fly(std::shared_ptr<FlyingObjectData> data, std::function<void()> onReached) override;
};

class CurrencyFlyingObject : public FlyingObject<FlyingObjectData> {
public:
    engine::ObjectRef<engine::CanvasGroup> canvasGroup;
    float fadeInDuration = 0.1f;
    float spreadRadius = 10.0f;
    float spreadSpeed = 10.0f;
    float minDelay = 0.0f;
    float maxDelay = 0.5f;
    float speed = 800.0f;
    Easing::EaseType easeType = Easing::EaseType::QuartInOut;

protected:
    engine::Routine Fly(std::shared_ptr<FlyingObjectData> data, std::function<void()> onReached) override;

private:
    engine::Routine FadeIn();
};

class CurvedFlyingObject : public FlyingObject<FlyingObjectData> {
public:
    // Shown during the flight only.
    std::vector<engine::ObjectRef<engine::Behaviour>> images;
    engine::Vector3 startingScale = engine::Vector3::one();
    engine::Vector3 endingScale = engine::Vector3::one();
    Easing::EaseType easeType = Easing::EaseType::QuadIn;
    float flySpeed = 800.0f;
    // Degrees per second.
    float rotateSpeed = 0.0f;
    std::vector<engine::ObjectRef<engine::ParticleSystem>> particleSystems;
    float midPointOffset = 250.0f;
    engine::ObjectRef<engine::SceneObject> rotateTarget;
    engine::ObjectRef<engine::SceneObject> shadow;

    static engine::Vector2 Bezier(engine::Vector2 s, engine::Vector2 c, engine::Vector2 e, float t) {
        return flyers::QuadraticCurve(s, c, e, t);
    }

protected:
    engine::Routine Fly(std::shared_ptr<FlyingObjectData> data, std::function<void()> onReached) override;
};

class StarFlyingObject : public FlyingObject<FlyingObjectData> {
public:
    engine::ObjectRef<engine::Image> starImage;
    engine::Vector3 maxScale{1.5f, 1.5f, 1.5f};
    float scaleUpDuration = 0.5f;
    float flySpeed = 800.0f;
    float rotateSpeed = 0.0f;
    std::vector<engine::ObjectRef<engine::ParticleSystem>> particleSystems;

    static engine::Vector2 Bezier(engine::Vector2 s, engine::Vector2 c, engine::Vector2 e, float t) {
        return flyers::QuadraticCurve(s, c, e, t);
    }

protected:
    engine::Routine Fly(std::shared_ptr<FlyingObjectData> data, std::function<void()> onReached) override;
};

class RemainingMoveFlyingObject : public FlyingObject<FlyingObjectData> {
public:
    float speed = 800.0f;
    Easing::EaseType easeType = Easing::EaseType::Lerp;
    engine::ObjectRef<engine::TrailRenderer> trail;
    engine::ObjectRef<engine::ParticleSystem> hitParticle;
    std::vector<engine::ObjectRef<engine::ParticleSystem>> particleSystems;

protected:
    engine::Routine Fly(std::shared_ptr<FlyingObjectData> data, std::function<void()> onReached) override;
};

// A board piece shown by its config id, swelling to 2.5 times its size at mid-flight; a flight
// longer than maxDuration at its speed takes maxDuration.
class BoardFlyingObject : public FlyingObject<BoardFlyingObjectData> {
public:
    engine::ObjectRef<ObjectPreview> objectPreview;
    float speed = 800.0f;
    float maxDuration = 1.0f;
    Easing::EaseType easeType = Easing::EaseType::Lerp;

protected:
    engine::Routine Fly(std::shared_ptr<BoardFlyingObjectData> data, std::function<void()> onReached) override;
};

// The banner of a new area: its texts' characters spring up one after another, hold, and shrink
// away, with confetti.
class NewAreaTextFlyingObject : public FlyingObject<TextFlyingObjectData> {
public:
    static constexpr const char* TEMPLATE = "Prefabs/UI/FlyingObjects/NewAreaFlyingText";
    static constexpr float CHARACTER_DELAY = 0.05f;

    std::vector<engine::ObjectRef<engine::Text>> textGroup;
    engine::ObjectRef<engine::CanvasGroup> canvasGroup;
    engine::ObjectRef<engine::ParticleSystem> confetti;

    // The banner's text for an area name: the second line enlarged by the size tag.
    static std::string BannerText(const std::string& text);
    // The out-elastic ease of the characters, with its amplitude and period.
    static float OutElastic(float t, float amplitude, float period);
    // The console's test banner "Test Room" from the middle of the screen.
    static void Text();

protected:
    engine::Routine Fly(std::shared_ptr<TextFlyingObjectData> data, std::function<void()> onReached) override;
};

// A developer behaviour: with F held, a click sends `amount` flights of `assetPath` to `targetId`
// from the pointer; with T held, a click shows the text "Test" there.
class FlyingObjectTest : public engine::Behaviour {
public:
    std::string assetPath;
    std::string targetId;
    int amount = 1;

protected:
    void Update() override;
};

// Registers the game's flyers that templates name (their fields by name; references as paths).
void RegisterGameFlyingBehaviours();
