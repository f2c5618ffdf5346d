// The board tile's war flag and the enemy health bar's fraction.
#include <string>
#include <vector>

#include "ViewsFixture.h"
#include "battle/views/BoardViewModel.h"
#include "battle/views/EnemyViewModel.h"

namespace {

class ViewModelsTest : public ViewsFixture {
protected:
    // The property names a view model raised.
    static std::vector<std::string>& Record(AViewModel& model, std::vector<std::string>& raised) {
        model.AddPropertyChanged(AViewModel::PropertyChangedHandler(
            &raised, [&raised](AViewModel*, const std::string& name) { raised.push_back(name); }));
        return raised;
    }
};

TEST_F(ViewModelsTest, ABoardTileKnowsWhetherASpecialWarRuns) {
    game().SetSpecialWar(30.0f);  // a war already running when the tile appears
    GameEntity* board = Viewed("Prefabs/GridBoard_1", {0, 0, 0});
    Frame();
    auto* model = board->view().controller->GetBehaviour<BoardViewModel>();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->IsSpecialWar());
    std::vector<std::string> raised;
    Record(*model, raised);

    game().ReplaceSpecialWar(29.0f);  // the war clock runs
    Frame();
    EXPECT_TRUE(model->IsSpecialWar());
    EXPECT_EQ(raised, std::vector<std::string>{"IsSpecialWar"});

    game().RemoveSpecialWar();
    Frame();
    EXPECT_FALSE(model->IsSpecialWar());
    EXPECT_EQ(raised.size(), 2u);

    board->isDestroyed(true);  // the tile goes: its model stops listening with it
    Frame();
    EXPECT_FALSE(board->hasAnySpecialWarListener());
    EXPECT_FALSE(board->hasAnySpecialWarRemovedListener());
}

TEST_F(ViewModelsTest, AnEnemyHealthBarShowsTheFractionOfItsFirstHealthAndIgnoresOtherEnemies) {
    auto* model = harness.CreateObject("HealthBar")->AddBehaviour<EnemyViewModel>();
    std::vector<std::string> raised;
    Record(*model, raised);
    GameEntity* first = game().CreateEntity();
    first->AddHealth(40.0);
    GameEntity* second = game().CreateEntity();
    second->AddHealth(10.0);

    model->Initialize(*first);
    EXPECT_EQ(model->health, 40.0f);
    EXPECT_EQ(model->Health(), 1.0f);
    first->ReplaceHealth(10.0);
    Pass();
    EXPECT_EQ(model->Health(), 0.25f);

    model->Initialize(*second);  // the widget shown again for another enemy
    EXPECT_EQ(model->Health(), 1.0f);
    model->OnHealth(first, 5.0);  // news from the enemy it served before
    first->ReplaceHealth(2.0);
    Pass();
    EXPECT_EQ(model->Health(), 1.0f);
    EXPECT_FALSE(first->hasHealthListener());
    second->ReplaceHealth(5.0);
    Pass();
    EXPECT_EQ(model->Health(), 0.5f);
    EXPECT_EQ(raised, (std::vector<std::string>{"Health", "Health", "Health", "Health"}));

    GameEntity* dead = game().CreateEntity();
    dead->AddHealth(0.0);
    model->Initialize(*dead);  // no reference health: an empty bar, not a NaN
    EXPECT_EQ(model->Health(), 0.0f);
    model->Destroy();
    EXPECT_FALSE(dead->hasHealthListener());
}

}  // namespace
