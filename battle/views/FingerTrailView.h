#pragma once
// The marker under the player's finger during the raid: it follows the finger entity, shows its
// tool sprite only while a touch is down, and draws a trail as it moves, except across a jump to a
// new touch far away.
#include "battle/views/ViewParts.h"
#include "battle/world/GameElementViewController.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/TrailRenderer.h"

class FingerTrailView : public GameElementViewController, public IFingerListener {
public:
    // A move longer than this is a jump: no trail is drawn along it.
    static constexpr float JUMP_DISTANCE = 3.0f;

    // Parts named by the template (none: the first of their kind in or below the view).
    views::Part<engine::SpriteRenderer> toolSprite;
    views::Part<engine::TrailRenderer> trailRenderer;

    void RegisterListeners(GameEntity& entity) override;
    void DeregisterListeners(GameEntity& entity) override;
    // Base, with the tool sprite hidden until a touch is down.
    void Show() override;
    void OnPosition(GameEntity* entity, Vector3 value) override;
    void OnFinger(GameEntity* entity, bool dragging) override;

    engine::SpriteRenderer* tool() { return toolSprite.Get(sceneObject(), "FingerTrailView", "tool sprite"); }
    engine::TrailRenderer* trail() { return trailRenderer.Get(sceneObject(), "FingerTrailView", "trail"); }
};
