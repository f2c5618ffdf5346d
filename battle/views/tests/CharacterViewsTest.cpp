// The fighters' views: characters built from the pool and rebuilt when a pooled view is linked
// again, walking and facing, the attack animation the blow rules play, and the listeners an enemy
// view leaves on its destroyed entity.
#include <string>
#include <vector>

#include "ViewsFixture.h"
#include "battle/views/CharacterViewControllers.h"
#include "battle/views/CharacterViewExtensions.h"
#include "core/pools/SceneObjectPool.h"
#include "ecs/gen/GameApi.gen.h"

namespace {

// Helpers that read what a fighter's view shows: its character's animator and the way its body
// faces.
class CharacterViewsTest : public ViewsFixture {
protected:
    static engine::Animator& AnimatorOf(CharacterViewController& view) {
        CharacterView* character = view.character();
        // Throws because the function returns a reference: gtest's ASSERT macros return without a
        // value and so work only in void functions.
        if (character == nullptr || character->animator() == nullptr) throw std::logic_error("no character");
        return *character->animator();
    }
    // The body flips by the sign of its horizontal scale: 1 faces right, -1 faces left.
    static float FacingOf(CharacterViewController& view) { return view.containerObject()->transform().localScale().x; }
    static void Walk(GameEntity& e, Vector3 from, Vector3 to) {
        e.ReplaceMove(from, to, nullptr, 1.0f, 0.0f, Easing::EaseType::Lerp, false, 0);
    }
};

// Runs a table of walks, each checked while the move is on the entity and again after it is
// removed. The hero stays at the origin throughout, which makes it the fixed point that pushed
// enemies turn to.
TEST_F(CharacterViewsTest, AFighterWalksWhileItMovesAndFacesItsWayAPushedEnemyFacesTheHero) {
    GameEntity* hero = Viewed("Prefabs/Hero", {0, 0, 0});
    hero->AddHero(false, Vector2{});
    Frame();
    auto& heroView = ViewOf<HeroViewController>(*hero);
    ASSERT_NE(heroView.characterView(), nullptr);
    EXPECT_FALSE(AnimatorOf(heroView).GetBool("moving"));

    struct Case {
        const char* what;
        const char* prefab;  // null: the hero itself
        bool pushed;
        Vector3 from, to;
        float facing;
    };
    // The hero rows share one view and depend on their order: each walk to the left leaves the
    // body at -1, so the next row, straight up, straight down or standing still, shows that a move
    // without a sideways part turns it back to 1 rather than keeping the last facing.
    const Case cases[] = {
        {"hero walking left", nullptr, false, {0, 0, 0}, {-2, 0, 0}, -1},
        {"hero walking straight up", nullptr, false, {0, 0, 0}, {0, 3, 0}, 1},
        {"hero walking left again", nullptr, false, {0, 0, 0}, {-2, 1, 0}, -1},
        {"hero walking straight down", nullptr, false, {0, 0, 0}, {0, -3, 0}, 1},
        {"hero walking left once more", nullptr, false, {0, 0, 0}, {-1, -1, 0}, -1},
        {"hero standing still", nullptr, false, {1, 1, 0}, {1, 1, 0}, 1},
        {"enemy walking right", "Prefabs/Enemy", false, {1, 0, 0}, {2, 0, 0}, 1},
        {"enemy pushed right, away from the hero on its left", "Prefabs/Enemy", true, {1, 0, 0}, {2, 0, 0}, -1},
        {"enemy pushed left, away from the hero on its right", "Prefabs/Enemy", true, {-1, 0, 0}, {-2, 0, 0}, 1},
        {"special enemy pushed right faces its way", "Prefabs/SpecialEnemy", true, {1, 0, 0}, {2, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameEntity* mover = hero;
        if (c.prefab != nullptr) {
            // Enemy rows get a fresh entity at the start of their walk, so no facing carries over
            // from the row before.
            mover = Viewed(c.prefab, c.from);
            mover->AddEnemy(false, Vector2{});
            mover->AddConfigId("GreenBlob");
            // The force marks the enemy as pushed. Moving from x 1 to x 2 it would face right, but
            // with the hero at x 0 the expected facing is -1; the special enemy in the last row
            // faces 1 under the same push.
            if (c.pushed) mover->AddEnemyForce(0.2f);
            // The view is made in this frame; the controller read below does not exist before it.
            Frame();
        }
        auto& view = dynamic_cast<CharacterViewController&>(*mover->view().controller);
        Walk(*mover, c.from, c.to);
        Frame();
        EXPECT_EQ(FacingOf(view), c.facing);
        EXPECT_TRUE(AnimatorOf(view).GetBool("moving"));
        // Ends the walk before the next row, and lets the removal reach the view in the following
        // frame.
        mover->RemoveMove();
        Frame();
        EXPECT_FALSE(AnimatorOf(view).GetBool("moving"));
        EXPECT_FALSE(view.character()->IsMove());
    }
}

TEST_F(CharacterViewsTest, AViewFollowsItsEntityPointsItsArrowOnlyWhileCollectingAndSeatsItsCharacterOnAMount) {
    GameEntity* minion = Viewed("Prefabs/Minion", {2, 3, 0});
    minion->AddMinion(false, Vector2{});
    Frame();
    auto& view = ViewOf<MinionViewController>(*minion);
    ASSERT_NE(view.characterView(), nullptr);
    engine::SceneObject& character = view.characterView()->sceneObject();
    EXPECT_EQ(character.parent(), view.characterContainerObject());
    // The character sits at the view's own position, so the slot adds no offset.
    EXPECT_EQ(character.transform().position(), Vector3(2, 3, 0));
    EXPECT_TRUE(character.activeInHierarchy());

    minion->ReplacePosition({4, 1, 0});
    harness.Step();  // no event delivered: the view follows in its own frame step
    EXPECT_EQ(view.transform().position(), Vector3(4, 1, 0));

    engine::SceneObject* arrow = view.directionObject();
    minion->ReplaceMinion(true, Vector2{1, 0});
    Frame();
    EXPECT_TRUE(arrow->activeSelf());
    // Turns the arrow's up direction by its rotation: for the direction (1, 0) the result must
    // point along x, with a small tolerance for rounding.
    EXPECT_NEAR((arrow->transform().rotation() * Vector3(0, 1, 0)).x, 1.0f, 1e-5f);
    // Keeps the direction and clears only the flag, so the arrow is hidden because of the flag and
    // not because of a zero direction.
    minion->ReplaceMinion(false, Vector2{1, 0});
    Frame();
    EXPECT_FALSE(arrow->activeSelf());

    engine::SceneObject* seat = harness.CreateObject("Seat");
    seat->transform().position({0, 5, 0});
    view.characterView()->AddMount(*seat);
    EXPECT_EQ(character.parent(), seat);
    // The character moves to the seat's position instead of keeping its old place in the world.
    EXPECT_EQ(character.transform().position(), Vector3(0, 5, 0));
    EXPECT_TRUE(AnimatorOf(view).GetBool("mounted"));
    view.characterView()->RemoveMount(*view.characterContainerObject());
    EXPECT_EQ(character.parent(), view.characterContainerObject());
    // Back in its slot, the character stands where the view has been since the position change
    // above, not at the seat.
    EXPECT_EQ(character.transform().position(), Vector3(4, 1, 0));
    EXPECT_FALSE(AnimatorOf(view).GetBool("mounted"));
}

TEST_F(CharacterViewsTest, APooledViewLinkedAgainRebuildsItsCharacter) {
    GameEntity* first = Enemy("GreenBlob", {1, 0, 0});
    Frame();
    auto& view = ViewOf<EnemyViewController>(*first);
    ASSERT_NE(view.characterView(), nullptr);
    EXPECT_EQ(view.characterView()->sceneObject().name(), "GreenBlob");
    // Taken while the first enemy and its character are on show; after the swap an equal number
    // must be out.
    const int handedOut = SceneObjectPool::Instance().HandedOutCount();

    first->isDestroyed(true);
    // Runs the systems while the entity still exists, so its view is back in the pool before the
    // entity goes and the next enemy can receive it.
    Pass();
    first->Destroy();
    GameEntity* second = Enemy("Octopus", {2, 0, 0});
    Frame();
    ASSERT_EQ(&ViewOf<EnemyViewController>(*second), &view);  // the pooled view, linked again
    ASSERT_NE(view.characterView(), nullptr);
    EXPECT_EQ(view.characterView()->sceneObject().name(), "Octopus");
    // A count of one shows that the old character has left the slot and is not merely hidden in
    // it.
    EXPECT_EQ(view.characterContainerObject()->childCount(), 1);
    EXPECT_TRUE(view.characterView()->sceneObject().activeInHierarchy());
    // The old character went back to the pool rather than piling up as handed out.
    EXPECT_EQ(SceneObjectPool::Instance().HandedOutCount(), handedOut);
    EXPECT_EQ(view.transform().position(), Vector3(2, 0, 0));
}

// Contrasts two ways of losing a view: a destroyed entity keeps its enemy and move listeners,
// while an entity that only gives up its view is left with none of those checked.
TEST_F(CharacterViewsTest, AnEnemyViewReturnedForADestroyedEntityLeavesItsListenersThere) {
    GameEntity* destroyed = Enemy("GreenBlob", {1, 0, 0});
    GameEntity* hidden = Enemy("GreenBlob", {2, 0, 0});
    Frame();
    // Saved now, because after the next frame the entity has no view to ask.
    auto* destroyedView = &ViewOf<EnemyViewController>(*destroyed);

    destroyed->isDestroyed(true);
    hidden->isDestroyView(true);  // lives on without its view
    Frame();
    EXPECT_FALSE(destroyed->hasView());
    // The position listener does go, unlike the three checked below.
    EXPECT_FALSE(destroyed->hasPositionListener());
    ASSERT_TRUE(destroyed->hasEnemyListener());
    EXPECT_EQ(destroyed->enemyListener().value->front(), destroyedView);
    EXPECT_TRUE(destroyed->hasMoveListener());
    EXPECT_TRUE(destroyed->hasMoveRemovedListener());

    EXPECT_FALSE(hidden->hasView());
    EXPECT_FALSE(hidden->hasEnemyListener());
    EXPECT_FALSE(hidden->hasMoveListener());
    EXPECT_FALSE(hidden->hasMoveRemovedListener());
    EXPECT_FALSE(hidden->hasPositionListener());

    // Should the view object go first, it takes its listeners with it.
    engine::Destroy(&destroyedView->sceneObject());
    harness.Step();
    EXPECT_FALSE(destroyed->hasEnemyListener());
    EXPECT_FALSE(destroyed->hasMoveListener());
}

// The kind of view looked up follows the entity's special flag, so flag and view must agree for an
// attack to play.
TEST_F(CharacterViewsTest, TheBlowRulesPlayTheAttackOfTheCharacterOfTheEntitysOwnKindOfView) {
    GameEntity* hero = Viewed("Prefabs/Hero", {0, 0, 0});
    hero->AddHero(false, Vector2{});
    GameEntity* enemy = Enemy("GreenBlob", {1, 0, 0});
    GameEntity* special = Viewed("Prefabs/SpecialEnemy", {2, 0, 0});
    special->AddEnemy(false, Vector2{});
    special->isSpecialEnemy(true);
    // Flagged special but shown by the ordinary enemy prefab, so the lookup finds no matching
    // view.
    GameEntity* specialShownAsEnemy = Enemy("GreenBlob", {3, 0, 0});
    specialShownAsEnemy->isSpecialEnemy(true);
    Frame();

    // The ordinary enemy is listed twice, to show that each call sets the trigger once more.
    for (GameEntity* e : {hero, enemy, enemy, special, specialShownAsEnemy}) CharacterViewExtensions::PlayAttack(*e);
    auto count = [](GameEntity* e) {
        // Reads through the common base class, so one counter serves all the kinds of view in the
        // list.
        return AnimatorOf(dynamic_cast<CharacterViewController&>(*e->view().controller)).GetTriggerCount("attack");
    };
    EXPECT_EQ(count(hero), 1);
    EXPECT_EQ(count(enemy), 2);
    EXPECT_EQ(count(special), 1);
    // The mismatch is passed over quietly: no trigger is set, and a logged warning or error would
    // fail the test in TearDown.
    EXPECT_EQ(count(specialShownAsEnemy), 0);
    EXPECT_EQ(ViewOf<SpecialEnemyViewController>(*special).characterView()->sceneObject().name(),
              "CharacterSpecialEnemy");
}

}  // namespace
