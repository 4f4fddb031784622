#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "level/LevelManager.h"
#include "support/TestGame.h"
#include "train/TrainController.h"

using namespace rg;
using namespace rgtest;

// Managers reach each other through the world's single-instance access, which reads empty once a
// manager has been destroyed (the scene torn down around a running routine): every caller skips the
// call rather than following a null pointer.
TEST(SingletonAccess, CallsIntoADestroyedGameManagerAreSkipped) {
    TestGame game({});
    game.SetupAndStartLevel();
    GameManager* gm = GameManager::Instance();
    ASSERT_TRUE(gm);
    game.world().Destroy(&gm->gameObject());
    game.Step();
    ASSERT_EQ(GameManager::Instance(), nullptr);

    game.ChooseAbility();  // the start-of-level offer closes and the level begins
    game.RunFor(3);
    LevelManager& level = *LevelManager::Instance();
    level.Win();
    level.ChangeToHome();
    level.SetupNewLevel();
    level.StartLevel();
    TrainController::Instance()->ShowLevelUpfx();
    game.RunFor(3);
}
