#include "screens/flying/GameFlyingObjects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/random/RandomUtils.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "ui/framework/UIScenePaths.h"

namespace {

using engine::Vector2;
using engine::Vector3;

Vector2 InsideUnitCircle() {
    for (;;) {
        const float x = engine::Random::Range(-1.0f, 1.0f);
        const float y = engine::Random::Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }

void Place(engine::Transform& node, Vector2 p) { node.localPosition({p.x, p.y, 0.0f}); }

void TurnZ(engine::SceneObject& node, float degrees) {
    Vector3 euler = node.transform().localEulerAngles();
    euler.z += degrees;
    node.transform().localEulerAngles(euler);
}

// Fires the record's x-percent callback the first time the flight's fraction passes it.
void CheckXPercent(FlyingObjectData& data, float fraction) {
    if (data.isXPercentReached || !(fraction > data.xPercent)) return;
    data.isXPercentReached = true;
    if (data.onXPercentReached) data.onXPercentReached();
}

float Duration(float distance, float speed) {
    // A speed of 0 or less arrives at once.
    return speed > 0.0f ? distance / speed : 0.0f;
}

// A template sets no references: a flyer takes what it has not been given from its own object.
template <class T>
void Own(engine::Behaviour& flyer, engine::ObjectRef<T>& ref) {
    if (!ref) ref = flyer.GetBehaviour<T>();
}
void OwnParticles(engine::Behaviour& flyer, std::vector<engine::ObjectRef<engine::ParticleSystem>>& list) {
    if (!list.empty()) return;
    for (engine::ParticleSystem* p : flyer.sceneObject().GetBehavioursInChildren<engine::ParticleSystem>(true))
        list.emplace_back(p);
}

}  // namespace

namespace flyers {

Vector2 QuadraticCurve(Vector2 s, Vector2 c, Vector2 e, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return Lerp(Lerp(s, c, t), Lerp(c, e, t), t);
}

engine::Routine WaitForParticles(std::vector<engine::ObjectRef<engine::ParticleSystem>> effects) {
    for (const auto& effect : effects)
        while (effect && effect->IsAlive()) co_await engine::WaitNextFrame();
}

}  // namespace flyers

engine::Routine BezierFlyingObject::Fly(std::shared_ptr<FlyingObjectData> data, std::function<void()> onReached) {
    Own(*this, image);
    OwnParticles(*this, particleSystems);
    if (engine::Image* i = image.get()) i->enabled(true);
    const Vector2 s = data->StartCanvasPosition;
    const Vector2 e = data->EndCanvasPosition;
    const float d = Duration((e - s).magnitude(), speed);
    const float r = engine::Random::Range(-150.0f, 150.0f);
    const Vector2 c{s.x - r, s.y - 700.0f};
    for (float t = 0.0f; t < d; t += engine::Time::deltaTime()) {
        Place(transform(), flyers::QuadraticCurve(s, c, e, Easing::Ease(easeType, 0.0f, 1.0f, t / d)));
        co_await engine::WaitNextFrame();
    }
    if (engine::Image* i = image.get()) i->enabled(false);
    onReached();
    co_await flyers::WaitForParticles(particleSystems);
}

engine::Routine CurrencyFlyingObject::FadeIn() {
    for (float t = 0.0f; t < fadeInDuration; t += engine::Time::deltaTime()) {
        if (engine::CanvasGroup* g = canvasGroup.get()) g->alpha = t / fadeInDuration;
        co_await engine::WaitNextFrame();
    }
}

engine::Routine CurrencyFlyingObject::Fly(std::shared_ptr<FlyingObjectData> data, std::function<void()> onReached) {
    Own(*this, canvasGroup);
    if (engine::CanvasGroup* g = canvasGroup.get()) g->alpha = 0.0f;
    const Vector2 s = data->StartCanvasPosition;
    Place(transform(), s);
    co_await engine::WaitSeconds(engine::Random::Range(minDelay, maxDelay));
    if (fadeInDuration > 0.0f)
        StartRoutine(FadeIn());
    else if (engine::CanvasGroup* g = canvasGroup.get())
        g->alpha = 1.0f;

    const Vector2 p = spreadRadius > 0.0f ? s + InsideUnitCircle() * spreadRadius : s;
    const float spread = Duration((p - s).magnitude(), spreadSpeed);
    for (float t = 0.0f; t < spread; t += engine::Time::deltaTime()) {
        Place(transform(), Lerp(s, p, t / spread));
        co_await engine::WaitNextFrame();
    }

    const Vector2 e = data->EndCanvasPosition;
    const float d = Duration((e - p).magnitude(), speed);
    const float r = engine::Random::Range(-150.0f, 150.0f);
    const Vector2 c{p.x - r, p.y - 700.0f};
    for (float t = 0.0f; t < d; t += engine::Time::deltaTime()) {
        Place(transform(), flyers::QuadraticCurve(p, c, e, Easing::Ease(easeType, 0.0f, 1.0f, t / d)));
        co_await engine::WaitNextFrame();
    }
    onReached();
}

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
    const Vector2 m{(s.x + e.x) / 2.0f - midPointOffset, (s.y + e.y) / 2.0f};
    transform().localScale(startingScale);
    for (float t = 0.0f; t < d; t += engine::Time::deltaTime()) {
        const float k = Easing::Ease(easeType, 0.0f, 1.0f, t / d);
        Place(transform(), Bezier(s, m, e, k));
        transform().localScale(startingScale + (endingScale - startingScale) * k);
        if (engine::SceneObject* spin = rotateTarget.get()) {
            TurnZ(*spin, rotateSpeed * engine::Time::deltaTime());
            if (engine::SceneObject* under = shadow.get()) {
                under->transform().localEulerAngles(spin->transform().localEulerAngles());
                const float lift = std::sin(k * std::numbers::pi_v<float>);
                under->transform().localPosition({40.0f * lift, -60.0f * lift, 0.0f});
            }
        }
        CheckXPercent(*data, t / d);
        co_await engine::WaitNextFrame();
    }
    transform().localScale(endingScale);
    onReached();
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
        transform().localScale(maxScale * Easing::Ease(Easing::EaseType::ElasticOut, 0.0f, 1.0f, t / scaleUpDuration));
        co_await engine::WaitNextFrame();
    }
    transform().localScale(maxScale);

    const float d = Duration((e - s).magnitude(), flySpeed);
    const Vector2 m = (s + e) * 0.5f + Vector2{(e.x - s.x) * 1.7f, 0.0f};
    for (float t = 0.0f; t < d;) {
        const float p = t / d;
        transform().localScale(maxScale - (maxScale - Vector3::one()) * p);
        Place(transform(), Bezier(s, m, e, Easing::Ease(Easing::EaseType::QuadIn, 0.0f, 1.0f, p)));
        TurnZ(sceneObject(), rotateSpeed * engine::Time::deltaTime());
        co_await engine::WaitNextFrame();
        t += engine::Time::deltaTime();
        CheckXPercent(*data, t / d);
    }
    onReached();
    if (engine::Image* i = starImage.get()) i->enabled(false);
    co_await flyers::WaitForParticles(particleSystems);
}

engine::Routine RemainingMoveFlyingObject::Fly(std::shared_ptr<FlyingObjectData> data,
                                               std::function<void()> onReached) {
    Own(*this, trail);
    if (engine::ParticleSystem* hit = hitParticle.get()) hit->sceneObject().SetActive(false);
    const Vector2 s = data->StartCanvasPosition;
    const Vector2 e = data->EndCanvasPosition;
    const float d = Duration((e - s).magnitude(), speed);
    const Vector2 span = e - s;
    Vector2 normal = RandomUtils::Sign() > 0 ? Vector2{-span.y, span.x} : Vector2{span.y, -span.x};
    const float length = normal.magnitude();
    normal = length > 0.00001f ? normal * (1.0f / length) : Vector2{};
    normal = normal * static_cast<float>(engine::Random::Range(100, 300));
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
    if (ObjectPreview* preview = objectPreview.get()) preview->ObjectID(data->objectId);
    const Vector2 s = data->StartCanvasPosition;
    const Vector2 e = data->EndCanvasPosition;
    const float d = std::min(maxDuration, Duration((e - s).magnitude(), speed));
    const Vector2 c = s + Vector2{150.0f, 150.0f};
    for (float t = 0.0f; t < d; t += engine::Time::deltaTime()) {
        const float k = Easing::Ease(easeType, 0.0f, 1.0f, t / d);
        Place(transform(), flyers::QuadraticCurve(s, c, e, k));
        transform().localScale(Vector3::one() * (1.0f + 1.5f * std::sin(k * std::numbers::pi_v<float>)));
        co_await engine::WaitNextFrame();
    }
    onReached();
}

void RegisterGameFlyingBehaviours() {
    using engine::BehaviourRegistry;
    using engine::TemplateFields;
    const auto ease = [](const TemplateFields& f, Easing::EaseType fallback) {
        return static_cast<Easing::EaseType>(f.Int("easeType", static_cast<int>(fallback)));
    };
    BehaviourRegistry::Register<BezierFlyingObject>(
        "BezierFlyingObject", [ease](BezierFlyingObject& b, const TemplateFields& f) {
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
    BehaviourRegistry::Register<CurvedFlyingObject>(
        "CurvedFlyingObject", [ease](CurvedFlyingObject& b, const TemplateFields& f) {
            b.startingScale = f.Vector("startingScale", b.startingScale);
            b.endingScale = f.Vector("endingScale", b.endingScale);
            b.easeType = ease(f, b.easeType);
            b.flySpeed = f.Float("flySpeed", b.flySpeed);
            b.rotateSpeed = f.Float("rotateSpeed", b.rotateSpeed);
            b.midPointOffset = f.Float("midPointOffset", b.midPointOffset);
        });
    BehaviourRegistry::Register<StarFlyingObject>("StarFlyingObject", [](StarFlyingObject& b, const TemplateFields& f) {
        b.maxScale = f.Vector("maxScale", b.maxScale);
        b.scaleUpDuration = f.Float("scaleUpDuration", b.scaleUpDuration);
        b.flySpeed = f.Float("flySpeed", b.flySpeed);
        b.rotateSpeed = f.Float("rotateSpeed", b.rotateSpeed);
    });
    BehaviourRegistry::Register<BoardFlyingObject>(
        "BoardFlyingObject", [ease](BoardFlyingObject& b, const TemplateFields& f) {
            b.speed = f.Float("speed", b.speed);
            b.maxDuration = f.Float("maxDuration", b.maxDuration);
            b.easeType = ease(f, b.easeType);
        });
    BehaviourRegistry::Register<RemainingMoveFlyingObject>(
        "RemainingMoveFlyingObject", [ease](RemainingMoveFlyingObject& b, const TemplateFields& f) {
            b.speed = f.Float("speed", b.speed);
            b.easeType = ease(f, b.easeType);
        });
}
