/*
 * Feeds the bottom bar from game events and turns its button presses into skill requests. On
 * appearing, the panel registers listeners on two entities, copies the skill settings and reads
 * the unlock flags. Later events refresh cached fields, and each change is announced with
 * OnPropertyChanged under the name that the binding table maps to a getter. Button presses go the
 * other way and set a flag on a skill entity. Disappearing must undo the registrations, since the
 * entities hold pointers to this panel.
 */
#include "screens/hud/LevelBottomPanel.h"

#include <fmt/format.h>

#include "battle/skills/SkillExtensions.h"
#include "core/utils/NumberExtensions.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "gameui/shortcuts/UIViews.h"
#include "platform/engine/Log.h"
#include "screens/hud/HudMath.h"
#include "tutorial/events/TutorialEvents.h"

namespace {

// A missing skill entity, or one without the skill component, counts as locked. The order of the
// tests matters: skill() is read after hasSkill() has confirmed it.
bool Unlocked(const GameEntity* skill) { return skill != nullptr && skill->hasSkill() && skill->skill().isUnlock; }

}  // namespace

BindingSource LevelBottomPanel::GetBindingMembers() const {
    using P = LevelBottomPanel;
    // Built on the first call and shared by all panels of this class, since it holds member
    // pointers and no instance. Each name must match the string passed to OnPropertyChanged
    // exactly; a mismatch compiles without complaint.
    static const BindingTable<P> table = BindingTable<P>()
                                             .Property("SlamTimer", &P::SlamTimer)
                                             .Property("SlamTimerRounded", &P::SlamTimerRounded)
                                             .Property("LeapTimer", &P::LeapTimer)
                                             .Property("LeapTimerRounded", &P::LeapTimerRounded)
                                             .Property("CloneTimer", &P::CloneTimer)
                                             .Property("CloneTimerRounded", &P::CloneTimerRounded)
                                             .Property("FireballTimer", &P::FireballTimer)
                                             .Property("FireballTimerRounded", &P::FireballTimerRounded)
                                             .Property("IsSlamUnlock", &P::IsSlamUnlock)
                                             .Property("IsLeapUnlock", &P::IsLeapUnlock)
                                             .Property("IsCloneUnlock", &P::IsCloneUnlock)
                                             .Property("IsFireballUnlock", &P::IsFireballUnlock)
                                             .Property("SlamMaxTimer", &P::SlamMaxTimer)
                                             .Property("LeapMaxTimer", &P::LeapMaxTimer)
                                             .Property("CloneMaxTimer", &P::CloneMaxTimer)
                                             .Property("FireballMaxTimer", &P::FireballMaxTimer)
                                             .Property("Skill2LockText", &P::Skill2LockText)
                                             .Property("Skill3LockText", &P::Skill3LockText)
                                             .Property("Skill4LockText", &P::Skill4LockText)
                                             .Property("Health", &P::Health)
                                             .Property("HealthFill", &P::HealthFill)
                                             .Property("Damage", &P::Damage);
    return BindingSource::Of(this, table);
}

void LevelBottomPanel::OnBeforeAppear() {
    gameContext = &Contexts::sharedInstance().game();
    GameEntity* state = gameContext->gameStateEntity();
    // Kept so that OnAfterDisappear removes the listeners from the entity they were added to, even
    // if the context has another state entity by then.
    gameStateEntity_ = state;
    if (state != nullptr) {
        // The cast selects the listener base of this panel; the same cast is used again for the
        // removal.
        state->AddAnyHeroStatsListener(static_cast<IAnyHeroStatsListener*>(this));
        state->AddAnyHealthListener(static_cast<IAnyHealthListener*>(this));
    } else {
        engine::Log::Error("LevelBottomPanel: no game state to listen on");
    }

    ConfigContext& config = Contexts::sharedInstance().config();
    // Without a configuration the maxima keep the values they had, 0 on a first showing.
    if (config.hasSkillsConfig()) {
        const SkillsConfigComponent& skills = config.skillsConfig();
        SlamMaxTimer_ = skills.slamSkillTimer;
        LeapMaxTimer_ = skills.leapSkillTimer;
        CloneMaxTimer_ = skills.cloneSkillTimer;
        FireballMaxTimer_ = skills.fireballSkillTimer;
    }
    for (const char* name : {"SlamMaxTimer", "LeapMaxTimer", "CloneMaxTimer", "FireballMaxTimer"})
        OnPropertyChanged(name);

    // The skill listeners sit on an entity that belongs to this panel, so destroying it is enough
    // to drop both.
    GameEntity* own = gameContext->CreateEntity();
    listener = own;
    own->AddAnySkillTimerListener(static_cast<IAnySkillTimerListener*>(this));
    own->AddAnySkillListener(static_cast<IAnySkillListener*>(this));

    // Tested a second time because the lock texts are built from the skill settings. Slam has no
    // lock text; the other three skills fill slots 2 to 4.
    if (config.hasSkillsConfig()) {
        // Puts the unlock level into LOCK_TEXT: a level whose text is "5" gives "Unlocks at level
        // 5".
        const auto lockText = [](SkillType type) {
            return fmt::format(LOCK_TEXT, NumberExtensions::DefaultText(SkillExtensions::GetUnlockLevel(type)));
        };
        Skill2LockText_ = lockText(SkillType::LEAP);
        OnPropertyChanged("Skill2LockText");
        Skill3LockText_ = lockText(SkillType::CLONE);
        OnPropertyChanged("Skill3LockText");
        Skill4LockText_ = lockText(SkillType::FIREBALL);
        OnPropertyChanged("Skill4LockText");
    } else {
        engine::Log::Error("LevelBottomPanel: no skills configuration for the lock texts");
    }
    // Listeners report later changes, so the flags as they stand now have to be read once here.
    RefreshUnlocks();
}

void LevelBottomPanel::OnAfterDisappear() {
    // The reference can be empty, either because no state entity was found on appearing or because
    // it has gone since. Each listener is then removed only if the entity still has that listener
    // component.
    if (GameEntity* state = gameStateEntity_.get()) {
        if (state->hasAnyHeroStatsListener())
            state->RemoveAnyHeroStatsListener(static_cast<IAnyHeroStatsListener*>(this));
        if (state->hasAnyHealthListener()) state->RemoveAnyHealthListener(static_cast<IAnyHealthListener*>(this));
    }
    gameStateEntity_.reset();
    // Takes the skill timer and skill listeners with it, so neither is removed by hand.
    if (GameEntity* own = listener.get()) own->Destroy();
    listener.reset();
}

// Reads all four flags afresh instead of tracking which skill changed. This lets the first showing
// and each later skill event share one path, and a repeated call does no harm.
void LevelBottomPanel::RefreshUnlocks() {
    if (gameContext == nullptr) return;
    IsSlamUnlock_ = Unlocked(gameContext->slamSkillEntity());
    OnPropertyChanged("IsSlamUnlock");
    IsLeapUnlock_ = Unlocked(gameContext->leapSkillEntity());
    OnPropertyChanged("IsLeapUnlock");
    IsCloneUnlock_ = Unlocked(gameContext->cloneSkillEntity());
    OnPropertyChanged("IsCloneUnlock");
    IsFireballUnlock_ = Unlocked(gameContext->fireballSkillEntity());
    OnPropertyChanged("IsFireballUnlock");
}

// One handler serves four skills: the marker on the entity decides which pair of fields the timer
// goes to. An entity with none of the markers changes nothing.
void LevelBottomPanel::OnAnySkillTimer(GameEntity* entity, float timer) {
    if (entity == nullptr) return;
    // Stores the exact time and the rounded one together, so the two can't drift apart. A timer of
    // 2.37 is kept as 2.37 and shown as 2.4.
    const auto set = [&](float& value, float& rounded, const char* name, const char* roundedName) {
        value = timer;
        rounded = hud::RoundToTenth(timer);
        OnPropertyChanged(name);
        OnPropertyChanged(roundedName);
    };
    if (entity->hasSlamSkill()) set(SlamTimer_, SlamTimerRounded_, "SlamTimer", "SlamTimerRounded");
    if (entity->isLeapSkill()) set(LeapTimer_, LeapTimerRounded_, "LeapTimer", "LeapTimerRounded");
    if (entity->isCloneSkill()) set(CloneTimer_, CloneTimerRounded_, "CloneTimer", "CloneTimerRounded");
    if (entity->isFireballSkill()) set(FireballTimer_, FireballTimerRounded_, "FireballTimer", "FireballTimerRounded");
}

// The arguments are ignored because RefreshUnlocks looks up every skill itself.
void LevelBottomPanel::OnAnySkill(GameEntity*, bool) { RefreshUnlocks(); }

void LevelBottomPanel::OnAnyHeroStats(GameEntity*, double, double) { RefreshHero(); }

// Health events come from other entities too, so those without the hero component are dropped
// before the texts are rebuilt.
void LevelBottomPanel::OnAnyHealth(GameEntity* entity, double) {
    if (entity != nullptr && entity->hasHero()) RefreshHero();
}

// Rebuilds damage, health text and fill from the context, not from event arguments, so either
// event gives a full update. With 50 health of 200 the fill is 0.25.
void LevelBottomPanel::RefreshHero() {
    if (gameContext == nullptr || !gameContext->hasHeroStats()) return;
    const HeroStatsComponent& stats = gameContext->heroStats();
    GameEntity* hero = gameContext->heroEntity();
    // No hero, or a hero without health, is shown as 0 and not as the last known value.
    const double health = hero != nullptr && hero->hasHealth() ? hero->health().health : 0.0;
    Damage_ = NumberExtensions::DefaultText(stats.damage);
    Health_ = fmt::format("{}/{}", hud::HealthText(health), NumberExtensions::DefaultText(stats.maxHealth));
    HealthFill_ = hud::Fill(static_cast<float>(health), static_cast<float>(stats.maxHealth));
    // Announced after all three fields are set, so a binding that reads more than one of them sees
    // values from the same refresh.
    OnPropertyChanged("HealthFill");
    OnPropertyChanged("Damage");
    OnPropertyChanged("Health");
}

// Sets the request flag and nothing more; the unlock state and cool-down are not checked here. A
// null skill makes the press do nothing.
void LevelBottomPanel::UseSkill(GameEntity* skill) {
    if (skill != nullptr) skill->isUseSkill(true);
}

void LevelBottomPanel::Slam() {
    // Sent before the skill is looked up, so the tutorial hears of the press even if there is no
    // slam entity to use.
    TutorialEvents::SlamUsed.SendEvent(EmptyTutorialEventData{});
    UseSkill(Contexts::sharedInstance().game().slamSkillEntity());
}

void LevelBottomPanel::Leap() {
    TutorialEvents::LeapUsed.SendEvent(EmptyTutorialEventData{});
    UseSkill(Contexts::sharedInstance().game().leapSkillEntity());
}

// Clone and Fireball send no tutorial event, unlike Slam and Leap.
void LevelBottomPanel::Clone() { UseSkill(Contexts::sharedInstance().game().cloneSkillEntity()); }

void LevelBottomPanel::Fireball() { UseSkill(Contexts::sharedInstance().game().fireballSkillEntity()); }

void LevelBottomPanel::Upgrade() { UIViews::Panel::Upgrade().Show(); }
