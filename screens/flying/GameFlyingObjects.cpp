/*
 * Runs flights as coroutines that wait a frame at a time. A travelling flyer fetches references it
 * lacks from its own object, reads its start and end from the shared record, turns straight-line
 * distance and speed into a duration, and is placed along a quadratic curve until the time is up.
 * It then calls onReached, and some flyers stay on after that until their particles or trail have
 * run out. The new-area banner stays in place instead and animates its characters with tweens. The
 * registration function at the end ties the type names used in templates to these classes and
 * copies their tunable fields.
 */
#include "screens/flying/GameFlyingObjects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/camera/CameraController.h"
#include "core/random/RandomUtils.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Fingers.h"
#include "platform/engine/Input.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "platform/engine/TextAnimator.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIScenePaths.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Draws points in the square from -1 to 1 and rejects those outside the circle, which keeps the
// spread even over the disc. About 79% of draws are accepted, so the loop rarely runs more than a
// few times, but the number of random values it consumes varies.
Vector2 InsideUnitCircle() {
    for (;;) {
        const float x = engine::Random::Range(-1.0f, 1.0f);
        const float y = engine::Random::Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

// Does not clamp t: callers keep it within 0 to 1.
Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }

void Place(engine::Transform& node, Vector2 p) { node.localPosition({p.x, p.y, 0.0f}); }

// Adds to the node's present angle and leaves x and y alone, so a caller passes the degrees for
// one frame, not a total.
void TurnZ(engine::SceneObject& node, float degrees) {
    Vector3 euler = node.transform().localEulerAngles();
    euler.z += degrees;
    node.transform().localEulerAngles(euler);
}

// Fires the record's x-percent callback the first time the flight's fraction passes it.
void CheckXPercent(FlyingObjectData& data, float fraction) {
    // The test is strict: a mark of 0.5 does not fire at a fraction of exactly 0.5 but on the next
    // frame that is past it.
    if (data.isXPercentReached || !(fraction > data.xPercent)) return;
    // Set before the callback runs, so a callback that leads back here cannot fire a second time.
    // The flag lives in the record, not in the flyer.
    data.isXPercentReached = true;
    if (data.onXPercentReached) data.onXPercentReached();
}

// Gives seconds, e.g. 400 units at 800 per second take 0.5. A result of 0 makes the flight loops
// skip their body, which also keeps their t / d from dividing by zero.
float Duration(float distance, float speed) {
    // A speed of 0 or less arrives at once.
    return speed > 0.0f ? distance / speed : 0.0f;
}

// A template sets no references: a flyer takes what it has not been given from its own object.
template <class T>
void Own(engine::Behaviour& flyer, engine::ObjectRef<T>& ref) {
    // The reference may still be empty afterwards if the object has no such behaviour, which is
    // why the flights test it before use.
    if (!ref) ref = flyer.GetBehaviour<T>();
}
// A list with at least one entry is taken as complete, so nothing found in the children is added
// to it.
void OwnParticles(engine::Behaviour& flyer, std::vector<engine::ObjectRef<engine::ParticleSystem>>& list) {
    if (!list.empty()) return;
    for (engine::ParticleSystem* p : flyer.sceneObject().GetBehavioursInChildren<engine::ParticleSystem>(true))
        list.emplace_back(p);
}

}  // namespace

namespace flyers {

// Blends s to c and c to e, then blends the two results. For s (0, 0), c (100, 0), e (100, 100)
// and t = 0.5 these are (50, 0) and (100, 50), giving (75, 25). The curve is pulled towards c but
// does not pass through it.
Vector2 QuadraticCurve(Vector2 s, Vector2 c, Vector2 e, float t) {
    // Also catches eases that overshoot: a value past 1 rests on e instead of running beyond it.
    t = std::clamp(t, 0.0f, 1.0f);
    return Lerp(Lerp(s, c, t), Lerp(c, e, t), t);
}

// Takes the list by value so that the suspended routine owns its copy. Waiting for one effect
// after another lasts only as long as the longest one, as an effect that has already died costs no
// frame. An effect that starts again after its turn is not noticed.
engine::Routine WaitForParticles(std::vector<engine::ObjectRef<engine::ParticleSystem>> effects) {
    for (const auto& effect : effects)
        while (effect && effect->IsAlive()) co_await engine::WaitNextFrame();
}

}  // namespace flyers

engine::Routine BezierFlyingObject::Fly(std::shared_ptr<FlyingObjectData> data, std::function<void()> onReached) {
    Own(*this, image);
    OwnParticles(*this, particleSystems);
    // Needed when the object flies again, because the end of a flight disables the image.
    if (engine::Image* i = image.get()) i->enabled(true);
    const Vector2 s = data->StartCanvasPosition;
    const Vector2 e = data->EndCanvasPosition;
    // Measured along the straight line, while the path is a longer arc, so the flyer really moves
    // faster than speed on average.
    const float d = Duration((e - s).magnitude(), speed);
    const float r = engine::Random::Range(-150.0f, 150.0f);
    // The control point lies 700 below the start and up to 150 to either side, so the flyer dips
    // first and then climbs to its target. From (0, 0) to (0, 400), the curve's halfway point has
    // y = 0.5 * -700 + 0.25 * 400 = -250.
    const Vector2 c{s.x - r, s.y - 700.0f};
    for (float t = 0.0f; t < d; t += engine::Time::deltaTime()) {
        Place(transform(), flyers::QuadraticCurve(s, c, e, Easing::Ease(easeType, 0.0f, 1.0f, t / d)));
        co_await engine::WaitNextFrame();
    }
    // Only the image goes. The routine runs on after arrival so that the particles can fade out.
    if (engine::Image* i = image.get()) i->enabled(false);
    onReached();
    co_await flyers::WaitForParticles(particleSystems);
}

// Fly starts this as a separate routine and does not wait for it, so the fade overlaps the spread
// and the curve. It is started only for a positive fadeInDuration.
engine::Routine CurrencyFlyingObject::FadeIn() {
    for (float t = 0.0f; t < fadeInDuration; t += engine::Time::deltaTime()) {
        if (engine::CanvasGroup* g = canvasGroup.get()) g->alpha = t / fadeInDuration;
        co_await engine::WaitNextFrame();
    }
}

engine::Routine CurrencyFlyingObject::Fly(std::shared_ptr<FlyingObjectData> data, std::function<void()> onReached) {
    Own(*this, canvasGroup);
    // Hidden before the delay, so a coin waiting for its turn does not show at the start point.
    if (engine::CanvasGroup* g = canvasGroup.get()) g->alpha = 0.0f;
    const Vector2 s = data->StartCanvasPosition;
    Place(transform(), s);
    // The random delay lets coins created together set off at different times.
    co_await engine::WaitSeconds(engine::Random::Range(minDelay, maxDelay));
    if (fadeInDuration > 0.0f)
        StartRoutine(FadeIn());
    else if (engine::CanvasGroup* g = canvasGroup.get())
        g->alpha = 1.0f;

    // A random point in the disc around the start. With a radius of 0, p equals s, the spread
    // lasts 0 s and its loop is skipped. With the default radius and speed of 10, the spread takes
    // at most 1 s.
    const Vector2 p = spreadRadius > 0.0f ? s + InsideUnitCircle() * spreadRadius : s;
    const float spread = Duration((p - s).magnitude(), spreadSpeed);
    for (float t = 0.0f; t < spread; t += engine::Time::deltaTime()) {
        Place(transform(), Lerp(s, p, t / spread));
        co_await engine::WaitNextFrame();
    }

    // Read only after the delay and the spread, so the curve heads for the end the record holds at
    // that moment.
    const Vector2 e = data->EndCanvasPosition;
    const float d = Duration((e - p).magnitude(), speed);
    const float r = engine::Random::Range(-150.0f, 150.0f);
    // Built from p, where the spread ended, so that the curve carries on without a jump.
    const Vector2 c{p.x - r, p.y - 700.0f};
    for (float t = 0.0f; t < d; t += engine::Time::deltaTime()) {
        Place(transform(), flyers::QuadraticCurve(p, c, e, Easing::Ease(easeType, 0.0f, 1.0f, t / d)));
        co_await engine::WaitNextFrame();
    }
    onReached();
}

// The images already show at the start point during the short wait, and only then does the flight
// begin. Position, scale and shadow follow the eased fraction k, whereas the x-percent mark
// follows plain time.
engine::Routine CurvedFlyingObject::Fly(std::shared_ptr<FlyingObjectData> data, std::function<void()> onReached) {
    OwnParticles(*this, particleSystems);
    transform().localEulerAngles({0.0f, 0.0f, 0.0f});
    const Vector2 s = data->StartCanvasPosition;
    const Vector2 e = data->EndCanvasPosition;
    Place(transform(), s);
    for (const auto& i : images)
        if (i) i->enabled(true);
    co_await engine::WaitSeconds(0.1f);

    const float d = Duration((e - s).magnitude(), flySpeed);
    // The middle of the straight line, moved left by midPointOffset. From (0, 0) to (0, 400) with
    // an offset of 100 this is (-100, 200), and the curve's halfway point is (-50, 200), as it
    // bends by half the offset. A negative offset bends it to the right.
    const Vector2 m{(s.x + e.x) / 2.0f - midPointOffset, (s.y + e.y) / 2.0f};
    transform().localScale(startingScale);
    for (float t = 0.0f; t < d; t += engine::Time::deltaTime()) {
        const float k = Easing::Ease(easeType, 0.0f, 1.0f, t / d);
        Place(transform(), Bezier(s, m, e, k));
        // Scales from 1 to 3 give 2 at k = 0.5.
        transform().localScale(startingScale + (endingScale - startingScale) * k);
        if (engine::SceneObject* spin = rotateTarget.get()) {
            TurnZ(*spin, rotateSpeed * engine::Time::deltaTime());
            // The shadow is updated only when there is a rotateTarget, since it copies that
            // object's angles.
            if (engine::SceneObject* under = shadow.get()) {
                under->transform().localEulerAngles(spin->transform().localEulerAngles());
                // Goes 0, 1, 0 over the flight, so the shadow drifts to (40, -60) at the middle
                // and returns under the object, as if it rose and landed.
                const float lift = std::sin(k * std::numbers::pi_v<float>);
                under->transform().localPosition({40.0f * lift, -60.0f * lift, 0.0f});
            }
        }
        // Uses the unclocked-by-ease fraction t / d: with QuadIn, a mark at half the time comes
        // when k is only about 0.25.
        CheckXPercent(*data, t / d);
        co_await engine::WaitNextFrame();
    }
    // The loop stops short of k = 1, and does not run at all for a duration of 0, so the final
    // scale is set here.
    transform().localScale(endingScale);
    onReached();
    // For the same reason the exact end point has to be set after the loop.
    Place(transform(), e);
    for (const auto& i : images)
        if (i) i->enabled(false);
    co_await flyers::WaitForParticles(particleSystems);
}

engine::Routine StarFlyingObject::Fly(std::shared_ptr<FlyingObjectData> data, std::function<void()> onReached) {
    Own(*this, starImage);
    OwnParticles(*this, particleSystems);
    transform().localEulerAngles({0.0f, 0.0f, 0.0f});
    const Vector2 s = data->StartCanvasPosition;
    const Vector2 e = data->EndCanvasPosition;
    Place(transform(), s);
    if (engine::Image* i = starImage.get()) i->enabled(true);
    transform().localScale({0.0f, 0.0f, 0.0f});
    // The pop-up ends 0.2 s early, so a duration of 0.2 s or less starts at full size.
    for (float t = 0.0f; t < scaleUpDuration - 0.2f; t += engine::Time::deltaTime()) {
        // The ease is measured against the whole scaleUpDuration although the loop ends earlier.
        // With the default 0.5 s it is left at about 0.3 / 0.5 = 0.6 of its course, and the line
        // after the loop settles the star at maxScale.
        transform().localScale(maxScale * Easing::Ease(Easing::EaseType::ElasticOut, 0.0f, 1.0f, t / scaleUpDuration));
        co_await engine::WaitNextFrame();
    }
    transform().localScale(maxScale);

    const float d = Duration((e - s).magnitude(), flySpeed);
    // The control point is the middle moved sideways by 1.7 times the horizontal distance. From
    // (0, 0) to (100, 200) it is (220, 100), so the star swings out past its target's x and comes
    // back. A purely vertical flight has no sideways bend.
    const Vector2 m = (s + e) * 0.5f + Vector2{(e.x - s.x) * 1.7f, 0.0f};
    for (float t = 0.0f; t < d;) {
        const float p = t / d;
        // Shrinks evenly with time from maxScale towards 1, independent of the QuadIn on the
        // position: a maxScale of 2 is 1.5 at half time.
        transform().localScale(maxScale - (maxScale - Vector3::one()) * p);
        Place(transform(), Bezier(s, m, e, Easing::Ease(Easing::EaseType::QuadIn, 0.0f, 1.0f, p)));
        TurnZ(sceneObject(), rotateSpeed * engine::Time::deltaTime());
        co_await engine::WaitNextFrame();
        t += engine::Time::deltaTime();
        // Tested after t has grown, so the last pass sees a fraction of 1 or more. A mark below 1
        // therefore fires before onReached, provided the flight has a duration above 0.
        CheckXPercent(*data, t / d);
    }
    onReached();
    if (engine::Image* i = starImage.get()) i->enabled(false);
    co_await flyers::WaitForParticles(particleSystems);
}

// Keeps the hit effect switched off while moving, turns it on at arrival, and turns it off again
// once the trail and the listed particles are gone. Unlike some of the other flyers it does not
// fill particleSystems from its children, so only effects put in that list are waited for.
engine::Routine RemainingMoveFlyingObject::Fly(std::shared_ptr<FlyingObjectData> data,
                                               std::function<void()> onReached) {
    Own(*this, trail);
    if (engine::ParticleSystem* hit = hitParticle.get()) hit->sceneObject().SetActive(false);
    const Vector2 s = data->StartCanvasPosition;
    const Vector2 e = data->EndCanvasPosition;
    const float d = Duration((e - s).magnitude(), speed);
    const Vector2 span = e - s;
    // The two perpendiculars of the path, one per side: a span of (0, 400) gives (-400, 0) or
    // (400, 0).
    Vector2 normal = RandomUtils::Sign() > 0 ? Vector2{-span.y, span.x} : Vector2{span.y, -span.x};
    const float length = normal.magnitude();
    // When start and end coincide there is no direction to normalise. A zero normal avoids the
    // division and puts the control point on the middle.
    normal = length > 0.00001f ? normal * (1.0f / length) : Vector2{};
    normal = normal * static_cast<float>(engine::Random::Range(100, 300));
    // The path bends by half the control point's offset, so 100 to 300 units here shift the
    // curve's halfway point by 50 to 150.
    const Vector2 c = (s + e) * 0.5f + normal;
    for (float t = 0.0f; t < d;) {
        Place(transform(), flyers::QuadraticCurve(s, c, e, Easing::Ease(easeType, 0.0f, 1.0f, t / d)));
        co_await engine::WaitNextFrame();
        t += engine::Time::deltaTime();
        CheckXPercent(*data, t / d);
    }
    onReached();
    if (engine::ParticleSystem* hit = hitParticle.get()) hit->sceneObject().SetActive(true);
    while (trail && !trail->points().empty()) co_await engine::WaitNextFrame();
    co_await flyers::WaitForParticles(particleSystems);
    if (engine::ParticleSystem* hit = hitParticle.get()) hit->sceneObject().SetActive(false);
}

engine::Routine BoardFlyingObject::Fly(std::shared_ptr<BoardFlyingObjectData> data, std::function<void()> onReached) {
    if (!objectPreview) objectPreview = sceneObject().GetBehaviourInChildren<ObjectPreview>();
    // Set before the first placement, so the right piece is shown from the start of the flight.
    if (ObjectPreview* preview = objectPreview.get()) preview->ObjectID(data->objectId);
    const Vector2 s = data->StartCanvasPosition;
    const Vector2 e = data->EndCanvasPosition;
    const float d = std::min(maxDuration, Duration((e - s).magnitude(), speed));
    // Offset from the start, not from the middle: the piece sets off up and to the right wherever
    // its target lies.
    const Vector2 c = s + Vector2{150.0f, 150.0f};
    for (float t = 0.0f; t < d; t += engine::Time::deltaTime()) {
        const float k = Easing::Ease(easeType, 0.0f, 1.0f, t / d);
        Place(transform(), flyers::QuadraticCurve(s, c, e, k));
        // Replaces whatever scale the object had. The swell follows the eased k, so its peak comes
        // at the curve's halfway point, which is half the time only for an ease that gives 0.5
        // there.
        transform().localScale(Vector3::one() * (1.0f + 1.5f * std::sin(k * std::numbers::pi_v<float>)));
        co_await engine::WaitNextFrame();
    }
    onReached();
}

std::string NewAreaTextFlyingObject::BannerText(const std::string& text) {
    return " New Area \n <size=170>" + text + "</size> ";
}

float NewAreaTextFlyingObject::OutElastic(float t, float amplitude, float period) {
    // The ends are returned exactly, since at t = 1 the formula can still be off by up to
    // amplitude / 1024.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
    // s shifts the wave so that the curve starts at 0. For a period of 0.6 it is 0.15 at amplitude
    // 1 and 0.05 at amplitude 2. An amplitude below 1 is raised to 1, because asin has no value
    // for an argument above 1.
    float s = period / 4.0f;
    if (amplitude < 1.0f)
        amplitude = 1.0f;
    else
        s = period / TWO_PI * std::asin(1.0f / amplitude);
    // Overshoots 1 before settling: amplitude 1 gives 1.125 at t = 0.3, and amplitude 2 gives 1.5
    // at t = 0.2.
    return amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * TWO_PI / period) + 1.0f;
}

// Uses only the start position, as the banner does not travel. It stays at alpha 0 until its
// characters are prepared, then times its stages with waits computed from the character count
// instead of asking the tweens whether they are done.
engine::Routine NewAreaTextFlyingObject::Fly(std::shared_ptr<TextFlyingObjectData> data,
                                             std::function<void()> onReached) {
    Own(*this, canvasGroup);
    if (!confetti) confetti = sceneObject().GetBehaviourInChildren<engine::ParticleSystem>(true);
    if (textGroup.empty())
        for (engine::Text* t : sceneObject().GetBehavioursInChildren<engine::Text>(true)) textGroup.emplace_back(t);
    // Off until the wait is over, so the confetti starts together with the characters.
    if (engine::ParticleSystem* c = confetti.get()) c->sceneObject().SetActive(false);
    Place(transform(), data->StartCanvasPosition);
    if (engine::CanvasGroup* g = canvasGroup.get()) g->alpha = 0.0f;
    co_await engine::WaitSeconds(0.3f);

    if (engine::ParticleSystem* c = confetti.get()) c->sceneObject().SetActive(true);
    // Holds the character count of the first text found, with -1 meaning none yet. It sets the
    // length of both later waits; the texts share one string.
    int n = -1;
    std::vector<engine::ObjectRef<engine::TextAnimator>> animators;
    for (const auto& ref : textGroup) {
        engine::Text* text = ref.get();
        if (text == nullptr) continue;
        text->text = BannerText(data->text);
        engine::TextAnimator* chars = text->GetBehaviour<engine::TextAnimator>();
        // Added only if absent, so a banner shown again reuses the animator it has.
        if (chars == nullptr) chars = text->sceneObject().AddBehaviour<engine::TextAnimator>();
        chars->Refresh();
        animators.emplace_back(chars);
        const int count = chars->characterCount();
        if (n < 0) n = count;
        // The tweens outlive this loop, so they capture a reference that is checked on each step,
        // not the raw pointer.
        engine::ObjectRef<engine::TextAnimator> animator(chars);
        for (int i = 0; i < count; ++i) {
            // Each character must already be lowered and at scale 0 here, because its tweens begin
            // only after its delay: the character at index 10 waits 0.5 s.
            chars->SetCharOffset(i, {0.0f, -1.0f, 0.0f});
            chars->SetCharScale(i, {0.0f, 0.0f, 0.0f});
            engine::TweenOptions rise;
            rise.delay = static_cast<float>(i) * CHARACTER_DELAY;
            rise.ease = [](float t) { return OutElastic(t, 1.0f, 0.6f); };
            engine::Tween::Value(
                *chars, -1.0f, 0.0f, 0.7f,
                [animator, i](float y) {
                    if (engine::TextAnimator* a = animator.get()) a->SetCharOffset(i, {0.0f, y, 0.0f});
                },
                rise);
            engine::TweenOptions grow = rise;
            // The same delay as the rise but twice the amplitude, so the size bounces more
            // strongly than the position.
            grow.ease = [](float t) { return OutElastic(t, 2.0f, 0.6f); };
            engine::Tween::Value(
                *chars, 0.0f, 1.0f, 0.7f,
                [animator, i](float v) {
                    if (engine::TextAnimator* a = animator.get()) a->SetCharScale(i, {v, v, v});
                },
                grow);
        }
    }
    // Without a text the waits shrink to 0.7 s and 0.4 s, and arrival is still reported.
    if (n < 0) n = 0;
    co_await engine::WaitEndOfFrame();

    if (engine::CanvasGroup* g = canvasGroup.get()) g->alpha = 1.0f;
    // Covers the last character with one delay to spare: with 20 characters it starts at 0.95 s
    // and ends at 1.65 s, while the wait is 1.7 s.
    co_await engine::WaitSeconds(static_cast<float>(n) * CHARACTER_DELAY + 0.7f);

    for (const auto& animator : animators) {
        engine::TextAnimator* chars = animator.get();
        if (chars == nullptr) continue;
        for (int i = 0; i < chars->characterCount(); ++i) {
            engine::TweenOptions shrink;
            shrink.delay = static_cast<float>(i) * CHARACTER_DELAY;
            // Pulls back before moving on: at t = 0.5 it gives 0.375 - 0.5 = -0.125, and it
            // reaches 1 at t = 1. The character thus swells a little before it shrinks.
            shrink.ease = [](float t) { return (2.0f + 1.0f) * t * t * t - 2.0f * t * t; };
            // Starts from the present scale, so the shrinking begins without a jump.
            const float from = chars->GetCharScale(i).x;
            engine::Tween::Value(
                *chars, from, 0.0f, 0.4f,
                [animator, i](float v) {
                    if (engine::TextAnimator* a = animator.get()) a->SetCharScale(i, {v, v, v});
                },
                shrink);
        }
    }
    // Arrival is reported only after the last character has had its delay and its 0.4 s.
    co_await engine::WaitSeconds(static_cast<float>(n) * CHARACTER_DELAY + 0.4f);
    onReached();
}

void NewAreaTextFlyingObject::Text() {
    FlyingObjectModule* module = UIManager::GetModule<FlyingObjectModule>();
    if (module == nullptr) return;
    auto data = std::make_shared<TextFlyingObjectData>();
    data->assetPath = TEMPLATE;
    data->text = "Test Room";
    // No end position is set, as the banner's flight does not read one.
    data->startViewportPosition = {0.5f, 0.5f, 0.5f};
    module->CreateFlyingObject(data, false);
}

void FlyingObjectTest::Update() {
    const bool flights = engine::Input::GetKey("f");
    const bool text = engine::Input::GetKey("t");
    if (!flights && !text) return;
    const engine::Finger* click = nullptr;
    // Only the frame on which the first finger goes down counts, so holding the press does not
    // send flights again and again. With both keys held, one click does both actions.
    for (const engine::Finger& finger : engine::TouchInput::fingers())
        if (finger.id == 0 && finger.phase == engine::FingerPhase::Down) click = &finger;
    if (click == nullptr) return;
    engine::Camera* uiCamera = CameraController::UICamera();
    FlyingObjectModule* module = UIManager::GetModule<FlyingObjectModule>();
    if (uiCamera == nullptr || module == nullptr) return;
    const engine::Vector3 viewport =
        uiCamera->ScreenToViewportPoint({click->screenPosition.x, click->screenPosition.y, 0.0f});
    if (flights) {
        for (int i = 0; i < amount; ++i) {
            // A new record per flight, because the record carries that flight's own state, such as
            // its x-percent flag.
            auto data = std::make_shared<FlyingObjectData>();
            data->assetPath = assetPath;
            data->targetId = targetId;
            // A tiny offset of at most 0.001 of the viewport, so that flights from one click do
            // not all start on the same point.
            const Vector2 jitter = InsideUnitCircle() * 0.001f;
            data->startViewportPosition = {viewport.x + jitter.x, viewport.y + jitter.y, 0.0f};
            module->CreateFlyingObject(data, false);
        }
    }
    if (text) {
        auto data = std::make_shared<TextFlyingObjectData>();
        data->assetPath = "Prefabs/UI/FlyingObjects/DefaultFlyingText";
        data->text = "Test";
        data->startViewportPosition = {viewport.x, viewport.y, 0.0f};
        module->CreateFlyingObject(data, false);
    }
}

// The strings are the type names that templates use, so renaming one here breaks the templates
// that name it. The readers pass a numeric, vector or ease field's present value as the fallback,
// so a field left out of a template keeps its default from the class.
void RegisterGameFlyingBehaviours() {
    using engine::BehaviourRegistry;
    using engine::TemplateFields;
    // Templates store the ease as a number, so reordering the EaseType values would change the
    // ease of existing templates. The number is cast without a range check. The readers capture
    // this lambda by copy, as they may run after this function has returned.
    const auto ease = [](const TemplateFields& f, Easing::EaseType fallback) {
        return static_cast<Easing::EaseType>(f.Int("easeType", static_cast<int>(fallback)));
    };
    BehaviourRegistry::Register<BezierFlyingObject>("BezierFlyingObject",
                                                    [ease](BezierFlyingObject& b, const TemplateFields& f) {
                                                        b.speed = f.Float("speed", b.speed);
                                                        b.easeType = ease(f, b.easeType);
                                                    });
    BehaviourRegistry::Register<CurrencyFlyingObject>(
        "CurrencyFlyingObject", [ease](CurrencyFlyingObject& b, const TemplateFields& f) {
            b.fadeInDuration = f.Float("fadeInDuration", b.fadeInDuration);
            b.spreadRadius = f.Float("spreadRadius", b.spreadRadius);
            b.spreadSpeed = f.Float("spreadSpeed", b.spreadSpeed);
            b.minDelay = f.Float("minDelay", b.minDelay);
            b.maxDelay = f.Float("maxDelay", b.maxDelay);
            b.speed = f.Float("speed", b.speed);
            b.easeType = ease(f, b.easeType);
        });
    BehaviourRegistry::Register<CurvedFlyingObject>("CurvedFlyingObject",
                                                    [ease](CurvedFlyingObject& b, const TemplateFields& f) {
                                                        b.startingScale = f.Vector("startingScale", b.startingScale);
                                                        b.endingScale = f.Vector("endingScale", b.endingScale);
                                                        b.easeType = ease(f, b.easeType);
                                                        b.flySpeed = f.Float("flySpeed", b.flySpeed);
                                                        b.rotateSpeed = f.Float("rotateSpeed", b.rotateSpeed);
                                                        b.midPointOffset = f.Float("midPointOffset", b.midPointOffset);
                                                    });
    // Reads no easeType, because the star's two eases are fixed in its flight.
    BehaviourRegistry::Register<StarFlyingObject>("StarFlyingObject", [](StarFlyingObject& b, const TemplateFields& f) {
        b.maxScale = f.Vector("maxScale", b.maxScale);
        b.scaleUpDuration = f.Float("scaleUpDuration", b.scaleUpDuration);
        b.flySpeed = f.Float("flySpeed", b.flySpeed);
        b.rotateSpeed = f.Float("rotateSpeed", b.rotateSpeed);
    });
    BehaviourRegistry::Register<BoardFlyingObject>("BoardFlyingObject",
                                                   [ease](BoardFlyingObject& b, const TemplateFields& f) {
                                                       b.speed = f.Float("speed", b.speed);
                                                       b.maxDuration = f.Float("maxDuration", b.maxDuration);
                                                       b.easeType = ease(f, b.easeType);
                                                   });
    // Has no fields to read: its references are looked up when it flies, and its timings are
    // constants.
    BehaviourRegistry::Register<NewAreaTextFlyingObject>("NewAreaTextFlyingObject");
    BehaviourRegistry::Register<FlyingObjectTest>("FlyingObjectTest", [](FlyingObjectTest& b, const TemplateFields& f) {
        b.assetPath = f.String("assetPath");
        b.targetId = f.String("targetId");
        b.amount = f.Int("amount", b.amount);
    });
    BehaviourRegistry::Register<RemainingMoveFlyingObject>(
        "RemainingMoveFlyingObject", [ease](RemainingMoveFlyingObject& b, const TemplateFields& f) {
            b.speed = f.Float("speed", b.speed);
            b.easeType = ease(f, b.easeType);
        });
}
