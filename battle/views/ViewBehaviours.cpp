/*
 * Ties the type names used in templates to C++ behaviour types and, where a type has settings, to
 * a reader that copies the template's fields into the instance. The readers only store values:
 * part paths stay plain strings here, and no object is looked up. RegisterCharacterController and
 * ReadCharacter hold the fields that several types share, so a field added there reaches all of
 * their users.
 */
#include "battle/views/ViewBehaviours.h"

#include "battle/views/BoardViewController.h"
#include "battle/views/BoardViewModel.h"
#include "battle/views/CharacterViewControllers.h"
#include "battle/views/CollectibleViewControllers.h"
#include "battle/views/EnemyViewModel.h"
#include "battle/views/FingerTrailView.h"
#include "platform/engine/Template.h"

namespace {
using engine::BehaviourRegistry;
using engine::TemplateFields;

// {"directionGo", "container", "characterContainer"}: paths below the view's object.
template <class T>
void RegisterCharacterController(const char* name) {
    // One reader serves the four fighter controllers, so T must offer these three parts under
    // these names.
    BehaviourRegistry::Register<T>(name, [](T& c, const TemplateFields& f) {
        c.directionGo.path = f.String("directionGo");
        c.container.path = f.String("container");
        c.characterContainer.path = f.String("characterContainer");
    });
}

// {"anim", "hasMountBool", "movingBool", "harvestTrigger"} (and "shadow" on a hero view).
void ReadCharacter(CharacterView& v, const TemplateFields& f) {
    // Takes the base class, so the hero and minion characters read the same four fields; the three
    // parameter names must match those of the template's animator.
    v.anim.path = f.String("anim");
    v.hasMountBool = f.String("hasMountBool");
    v.movingBool = f.String("movingBool");
    v.harvestTrigger = f.String("harvestTrigger");
}
}  // namespace

void RegisterViewBehaviours() {
    RegisterCharacterController<HeroViewController>("HeroViewController");
    RegisterCharacterController<MinionViewController>("MinionViewController");
    RegisterCharacterController<EnemyViewController>("EnemyViewController");
    RegisterCharacterController<SpecialEnemyViewController>("SpecialEnemyViewController");
    // Has its own reader because a hero view reads a shadow path on top of the shared fields.
    BehaviourRegistry::Register<HeroView>("HeroView", [](HeroView& v, const TemplateFields& f) {
        ReadCharacter(v, f);
        v.shadow.path = f.String("shadow");
    });
    BehaviourRegistry::Register<MinionView>("MinionView",
                                            [](MinionView& v, const TemplateFields& f) { ReadCharacter(v, f); });
    // Registered without a reader: no template field is read for this type here.
    BehaviourRegistry::Register<BoardViewController>("BoardViewController");
    BehaviourRegistry::Register<BoardViewModel>("BoardViewModel");
    BehaviourRegistry::Register<CollectibleProductViewController>(
        "CollectibleProductViewController", [](CollectibleProductViewController& c, const TemplateFields& f) {
            c.spriteRenderer.path = f.String("spriteRenderer");
            c.collider2D.path = f.String("collider2D");
            // The member's current value goes in as the fallback, so a template that leaves the
            // field out keeps the class's own default.
            c.targetHeight = f.Float("targetHeight", c.targetHeight);
        });
    BehaviourRegistry::Register<CollectibleGoldViewController>("CollectibleGoldViewController");
    BehaviourRegistry::Register<FireballViewController>("FireballViewController");
    BehaviourRegistry::Register<FingerTrailView>("FingerTrailView", [](FingerTrailView& v, const TemplateFields& f) {
        v.toolSprite.path = f.String("toolSprite");
        v.trailRenderer.path = f.String("trailRenderer");
    });
    BehaviourRegistry::Register<EnemyViewModel>("EnemyViewModel", [](EnemyViewModel& m, const TemplateFields& f) {
        m.fireDuration = f.Float("fireDuration", m.fireDuration);
    });
}
