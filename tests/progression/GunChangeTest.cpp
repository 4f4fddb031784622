/*
 * Plays levels in a TestGame to pin down the gun change buttons: what they offer, how a tap
 * refills them, how long they cool down, and what a new level or a gun installed by other means
 * does to them. Most tests hand Unlocked's options to a TestGame, bring it into play with Play,
 * then tap through Change and compare the offered gunId with CurrentGun. The start card test
 * builds its card by hand instead. These lookups go through singletons, so they are called only
 * once a TestGame has been made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "abilities/AbilitesSystem.h"
#include "abilities/SelectAbilityPopup.h"
#include "core/GameManager.h"
#include "core/SaveKeyName.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEffect.h"
#include "progression/ChangeGunUi.h"
#include "progression/GunSelectUI.h"
#include "services/FirebaseAnalyticEvent.h"
#include "support/TestGame.h"
#include "train/TrainController.h"
#include "ui/UiManager.h"
#include "weapons/BaseGun.h"

using namespace rg;
using rgtest::TestGame;

namespace {

// A level with the guns of `unlockKeys` unlocked beside the free AF1, the start choice taken, in play.
TestGame::Options Unlocked(std::vector<int> unlockKeys) {
    TestGame::Options o;
    // The keys are captured by value because the hook runs after this function has returned and
    // its parameter is gone.
    o.beforeBuild = [unlockKeys](World& w) {
        for (int gun : unlockKeys)
            w.store().SetInt(SaveKeyName::UnlockGunId(gun), 1);
    };
    return o;
}

void Play(TestGame& game) {
    game.SetupAndStartLevel().ChooseAbility();
    UiManager::Instance()->ChangeHomeToInGame();
    // Waits for both the barrier and the ability popup to go, up to the limit of 5. A failing
    // ASSERT_TRUE returns without a value, so Play has to return void.
    ASSERT_TRUE(game.RunUntil(
        [] {
            UiManager* ui = UiManager::Instance();
            return !ui->barrierShown() && !ui->selectAbilityPopup->isShowed;
        },
        5))
        << "the start choice never closed";
}

ChangeGunUi& Change(int i) {
    return *GameManager::Instance()->changeGunUis[static_cast<size_t>(i)];
}
// Looks at the whole hierarchy, so a button under an inactive parent counts as hidden too.
bool Shown(int i) {
    return Change(i).gameObject().activeInHierarchy();
}
// The gun's type as a plain int, comparable with a button's gunId and with the unlock keys.
int CurrentGun() {
    return static_cast<int>(TrainController::Instance()->gun->currentInfo.type);
}

}  // namespace

TEST(GunChange, TheButtonsOfferTheOtherUnlockedGunsAndATapRefillsTheTappedOne) {
    const struct {
        const char* name;
        std::vector<int> keys;
        int shown;
        std::set<int> offered;  // before the tap
        int refill;             // what the tapped first button offers after it
    } cases[] = {
        {"AF1, Cannon and Gatling", {2, 3}, 2, {2, 3}, 1},
        {"AF1 and Cannon", {2}, 1, {2}, 1},
        {"AF1 alone", {}, 0, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame game(Unlocked(c.keys));
        Play(game);
        ASSERT_EQ(CurrentGun(), 1);
        EXPECT_EQ(Shown(0), c.shown >= 1);
        EXPECT_EQ(Shown(1), c.shown >= 2);
        // A set, since either button may hold either gun. Two buttons offering the same one would
        // still fail: 2 and 2 collapse to {2}, which is not {2, 3}.
        std::set<int> offered;
        for (int i = 0; i < c.shown; ++i)
            offered.insert(Change(i).gunId);
        EXPECT_EQ(offered, c.offered) << "different guns, never the current one";
        if (c.shown == 0) continue;

        // Both ids are read before the tap, because the tap changes what the first button offers.
        // With 2 tapped and 3 on the other button, gun 1 is the only one left for the refill.
        const int tapped = Change(0).gunId;
        const int other = c.shown > 1 ? Change(1).gunId : 0;
        game.Tap(Change(0));
        EXPECT_EQ(CurrentGun(), tapped) << "installed at once";
        EXPECT_EQ(game.world().store().GetInt(SaveKeyName::CurrentGun), tapped);
        EXPECT_EQ(Change(0).gunId, c.refill) << "the gun just replaced, the only one left";
        if (c.shown > 1) {
            EXPECT_EQ(Change(1).gunId, other);
        }
        // The gun table is indexed by gun id directly, with no offset.
        EXPECT_EQ(Change(0).nameText->text(), game.data().guns.guns[static_cast<size_t>(c.refill)].name);
        const auto& pushed = FirebaseAnalyticEvent::Instance()->pushed;
        EXPECT_NE(
            std::find(pushed.begin(), pushed.end(), "LV_CGUN_100_001_1_1_1_1_" + std::to_string(tapped)),
            pushed.end());
    }
}

TEST(GunChange, EveryShownButtonCoolsDownOnGameTimeAfterATap) {
    TestGame game(Unlocked({2, 3}));
    Play(game);
    ASSERT_EQ(Change(0).cooldownTime, 30) << "from the remote configuration";
    // Only the second button is tapped, yet the loop below expects the cooldown on both.
    game.Tap(Change(1));
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(Change(i).isCoolingDown());
        EXPECT_FALSE(Change(i).changeButton->interactable());
        EXPECT_TRUE(Change(i).uIEffect->grey());
        EXPECT_TRUE(Change(i).cooldownImg->gameObject().activeSelf());
    }
    EXPECT_EQ(Change(0).cooldownText->text(), "30");
    const int gun = CurrentGun();
    game.Tap(Change(0));
    EXPECT_EQ(CurrentGun(), gun) << "one swap per cooldown";

    // Half of the 30 has passed, hence a fill near 0.5. The counter gets a margin of one either
    // way for frame steps and rounding.
    game.RunFor(15);
    EXPECT_NEAR(Change(0).cooldownImg->fillAmount(), 0.5f, 0.02f);
    const int counter = std::stoi(Change(0).cooldownText->text());
    EXPECT_GE(counter, 14);
    EXPECT_LE(counter, 16);
    // The pause screen stops the clock, and the cooldown with it.
    GameManager::Instance()->PauseGame();
    // Longer than the 15 still left, so a cooldown that ran on through the pause would be over by
    // now.
    game.RunFor(20);
    EXPECT_NEAR(Change(0).cooldownImg->fillAmount(), 0.5f, 0.02f);
    GameManager::Instance()->ContinueGame();
    // 15 before the pause and 14.5 after it make 29.5, just short of 30; the further 1 below takes
    // it to 30.5, past the end.
    game.RunFor(14.5f);
    EXPECT_TRUE(Change(1).isCoolingDown());
    game.RunFor(1);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Change(i).isCoolingDown());
        EXPECT_TRUE(Change(i).changeButton->interactable());
        EXPECT_FALSE(Change(i).uIEffect->grey());
        EXPECT_FALSE(Change(i).cooldownImg->gameObject().activeSelf());
        EXPECT_FALSE(Change(i).cooldownText->gameObject().activeSelf());
    }
    // The buttons work again: as a button never offers the current gun, a tap that goes through
    // must change it.
    game.Tap(Change(0));
    EXPECT_NE(CurrentGun(), gun);
}

TEST(GunChange, ANewLevelOffersAfreshWithoutTheLastLevelsCooldown) {
    TestGame game(Unlocked({2}));
    Play(game);
    game.Tap(Change(0));
    ASSERT_TRUE(Change(0).isCoolingDown());
    ASSERT_EQ(CurrentGun(), 2);
    // Started straight after the tap, with nearly the whole cooldown of the last level still to
    // run.
    game.SetupAndStartLevel();
    EXPECT_EQ(CurrentGun(), 2) << "the changed gun is kept";
    EXPECT_FALSE(Change(0).isCoolingDown());
    EXPECT_TRUE(Change(0).changeButton->interactable());
    EXPECT_FALSE(Change(0).cooldownImg->gameObject().activeSelf());
    EXPECT_EQ(Change(0).gunId, 1);
    // Runs past the moment when the last level's cooldown of 30 would have ended, so that a
    // leftover of it changing the offer would show here.
    game.RunFor(31);
    EXPECT_EQ(Change(0).gunId, 1);
}

TEST(GunChange, AStartGunCardPopsInAndIsOneOfTheStartChoices) {
    TestGame game({});
    GameObject* card = game.world().CreateObject("GunCard");
    RectTransform::Of(*card);
    GunSelectUI* select = card->AddComponent<GunSelectUI>();
    select->button = card->AddComponent<Button>();
    GameObject* iconObject = game.world().CreateObject("Icon", &card->transform());
    RectTransform::Of(*iconObject);
    select->icon = iconObject->AddComponent<Image>();
    game.Step();
    game.SetupAndStartLevel();
    // Only the difference is compared, so the test does not depend on how many start choices were
    // counted before.
    const int before = AbilitesSystem::Instance()->startSelectCount;
    select->SetData("gun_cannon", 2, "Cannon");
    EXPECT_FLOAT_EQ(card->transform().localScale().x, GunSelectUI::kPopFromScale);
    // The extra 0.05 lets the pop finish, whatever frame its last step falls on.
    game.RunFor(GunSelectUI::kPopTime + 0.05f);
    EXPECT_FLOAT_EQ(card->transform().localScale().x, 1);
    select->button->Click();
    EXPECT_EQ(CurrentGun(), 2);
    EXPECT_FALSE(card->activeSelf());
    EXPECT_EQ(AbilitesSystem::Instance()->startSelectCount, before + 1);
    const auto& pushed = FirebaseAnalyticEvent::Instance()->pushed;
    EXPECT_NE(std::find(pushed.begin(), pushed.end(), "LEVEL_START_GUN_100_001_2"), pushed.end());
}

// The gift's gun (or the start card's) may be the one a change button offers: that button then offers
// another gun, never the current one, and a cooldown running on it runs on.
TEST(GunChange, AGunInstalledByTheGiftLeavesNoButtonOfferingIt) {
    for (const bool cooling : {false, true}) {
        SCOPED_TRACE(cooling ? "while the buttons cool down" : "with the buttons ready");
        TestGame game(Unlocked({2, 3}));
        Play(game);
        // Tapping the second button starts the cooldown on the first as well, and leaves the first
        // one's offer alone.
        if (cooling) game.Tap(Change(1));
        const int before = CurrentGun();
        // Aims at the first button's own offer. Ready, with 1 current and 2 and 3 offered, gift 2
        // must turn that button to 1. Cooling, the tap has made 3 current and put 1 on the second
        // button, so gift 2 must turn the first to 3.
        const int gift = Change(0).gunId;
        GameManager::Instance()->ChangeGun(gift);
        EXPECT_EQ(CurrentGun(), gift);
        EXPECT_EQ(Change(0).gunId, before) << "the only gun neither current nor on the other button";
        EXPECT_NE(Change(1).gunId, gift);
        EXPECT_NE(Change(0).gunId, Change(1).gunId);
        EXPECT_EQ(Change(0).nameText->text(), game.data().guns.guns[static_cast<size_t>(before)].name);
        // Unlike a tap, a gun installed this way starts no cooldown on a ready button, nor does it
        // end a running one.
        EXPECT_EQ(Change(0).isCoolingDown(), cooling);
        EXPECT_EQ(Change(0).changeButton->interactable(), !cooling);
    }
}
