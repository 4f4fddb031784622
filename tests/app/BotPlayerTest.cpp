#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "abilities/SelectAbilityPopup.h"
#include "app/BotPlayer.h"
#include "core/SaveKeyName.h"
#include "enemies/BaseEnemy.h"
#include "level/LevelManager.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "progression/Revival.h"
#include "progression/WinPopup.h"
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

// The strategies on the offers that cost a video: the revival and the multiplied reward. A free reward is
// taken by both.
TEST(Bot, TakesOrDeclinesTheVideosAsItsStrategySays) {
    struct Case {
        BotPlayer::Kind kind;
        const char* revival;  // what it taps on the revival offer
        const char* results;  // and on a won level's results that cost a video
    } cases[] = {{BotPlayer::Kind::Nearest, "WatchAdsButton", "MoreRewardButton"},
                 {BotPlayer::Kind::Still, "CloseButton", "NoThankButton"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.revival);
        TestGame game({});
        game.SetupAndStartLevel().ChooseAbility();
        BotPlayer bot(c.kind, 5);
        auto runUntil = [&](const std::function<bool()>& done, float seconds) {
            for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
                if (done()) return true;
                bot.Think(game.world());
                game.Step();
            }
            return done();
        };
        UiManager& ui = *UiManager::Instance();
        game.RunFor(1);  // the start offer has closed
        game.world().time().SetTimeScale(0);
        ui.ShowRevivePopup();
        ui.DisableBarrier();  // as the train's destruction opens the offer
        ASSERT_TRUE(runUntil([&] { return !ui.revivalPopup->gameObject().activeSelf(); }, 3));
        EXPECT_EQ(bot.lastTap(), c.revival);

        // A results screen of another level than the free reward's.
        ui.winPopup->gameObject().SetActive(false);
        game.world().store().SetInt(SaveKeyName::FreeMoreRewardTutorial, 1);
        LevelManager::Instance()->currentLevel = 3;
        ui.winPopup->Show(true);
        ASSERT_TRUE(runUntil([&] { return !ui.winPopup->gameObject().activeSelf(); }, 8));
        EXPECT_EQ(bot.lastTap(), c.results);
    }
}
