#include <gtest/gtest.h>

#include <cmath>

#include "abilities/SelectAbilityPopup.h"
#include "app/BotPlayer.h"
#include "enemies/BaseEnemy.h"
#include "level/LevelManager.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "support/TestGame.h"
#include "train/TrainController.h"
#include "ui/UiManager.h"
#include "weapons/BaseGun.h"

using namespace rg;
using rgtest::TestGame;

namespace {

struct BotGame {
    TestGame game{{}};
    BotPlayer bot{BotPlayer::Kind::Nearest, 5};
    BotGame() {
        LevelManager::Instance()->SetupNewLevel();
        UiManager::Instance()->ChangeInGameToHome();
        game.Step();
    }
    // Frames with the bot's pointer events before each.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            bot.Think(game.world());
            game.Step();
        }
        return done();
    }
};

}  // namespace

// Only pointer events reach the game: the play button and a stopped reel are tapped through the UI's routing.
TEST(Bot, TapsThePlayButtonAndAReelThroughPointerEvents) {
    BotGame s;
    UiManager& ui = *UiManager::Instance();
    ASSERT_TRUE(s.RunUntil([&] { return !ui.homePage->activeSelf(); }, 2));
    EXPECT_EQ(s.bot.lastTap(), "StartLevelButton");
    ASSERT_TRUE(s.RunUntil([&] { return s.bot.lastTap().rfind("Reel", 0) == 0; }, 5));
    EXPECT_TRUE(s.RunUntil([&] { return !ui.selectAbilityPopup->gameObject().activeSelf(); }, 2));
}

// With a threat in front of the train the stick is held and the gun turns towards it.
TEST(Bot, HoldsTheStickTowardsTheNearestThreat) {
    BotGame s;
    auto enemyInFront = [&] {
        for (BaseEnemy* e : s.game.world().FindObjectsOfType<BaseEnemy>())
            if (!e->isDeath && e->transform().position().x < 8) return true;
        return false;
    };
    ASSERT_TRUE(s.RunUntil(enemyInFront, 30));
    Joystick* stick = s.game.world().FindObjectOfType<Joystick>();
    ASSERT_NE(stick, nullptr);
    ASSERT_TRUE(s.RunUntil([&] { return stick->HasInput(); }, 1));
    s.RunUntil([] { return false; }, 0.5f);  // the gun turns at its own rate
    BaseGun* gun = TrainController::Instance()->gun.get();
    const BaseEnemy* nearest = nullptr;
    for (BaseEnemy* e : s.game.world().FindObjectsOfType<BaseEnemy>())
        if (!e->isDeath &&
            (!nearest || (e->transform().position() - gun->transform().position()).SqrLength() <
                             (nearest->transform().position() - gun->transform().position()).SqrLength()))
            nearest = e;
    ASSERT_NE(nearest, nullptr);
    Vec3 d = nearest->transform().position() - gun->transform().position();
    float want = std::atan2(d.y, d.x) * 180 / 3.14159265f;
    float got = std::atan2(stick->Vertical(), stick->Horizontal()) * 180 / 3.14159265f;
    EXPECT_NEAR(got, want, 25) << "stick " << got << " threat " << want;
}
