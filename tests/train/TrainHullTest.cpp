/*
 * Checks what follows from the train's hit points: smoke, animations, the health bar, sounds,
 * knock-back, and the way from destruction to a revival or a loss. Each test builds its own
 * PlayerCombat scene, changes the hull through TrainController, and reads the outcome from the
 * controller, the train's movement and the shared managers. Direct results are read right after
 * the call, while delayed ones need the game stepped first. The damage figures rest on a base
 * maximum of 1000, so 350 damage is 35%.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/SoundManager.h"
#include "bosses/BaseBoss.h"
#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "level/LevelManager.h"
#include "level/TrainMovement.h"
#include "platform/log/Log.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/world/ParticleEffect.h"
#include "progression/Revival.h"
#include "progression/WinPopup.h"
#include "services/FirebaseAnalyticEvent.h"
#include "train/TrainController.h"
#include "ui/HealBar.h"
#include "ui/UiManager.h"
#include "weapons/BaseGun.h"
#include "weapons/PlayerCombat.h"

using namespace rg;
using rgtest::PlayerCombat;

namespace {

// A boss that only notes that the level told it of the loss.
class LossNotedBoss : public BaseBoss {
public:
    // Turns true at the moment the level passes on the loss, which lets a test date that notice.
    bool isIdleTrainLose = false;
    void SetIdleTrainLose() override { isIdleTrainLose = true; }
};

// An effect that has not been created yet counts as not shown.
bool Shown(const Ref<ParticleEffect>& fx) {
    return fx && fx->gameObject().activeSelf();
}

// Counts every play in the sound log, so tests can also prove that a sound did not repeat or never
// came.
int Played(SingleSoundFx id) {
    const auto& played = SoundManager::Instance()->played;
    return static_cast<int>(std::count(played.begin(), played.end(), id));
}

// Reads the length from the data, so the timings follow the asset. An unknown skeleton fails the
// test and gives 0; the animation must exist in the skeleton.
float Duration(PlayerCombat& s, const char* skeleton, const char* animation) {
    for (const SkeletonData& d : s.game.data().skeletons)
        if (d.name == skeleton) return d.FindAnimation(animation)->duration;
    ADD_FAILURE() << "no skeleton " << skeleton;
    return 0;
}

UiManager& Ui() {
    return *UiManager::Instance();
}

}  // namespace

TEST(TrainHull, HitsTakeTheTrainDownTheBandsAndAHealBringsItBack) {
    struct Case {
        const char* name;
        bool beforeGate;
        const char* healthyAnim;
        const char* criticalAnim;
    } cases[] = {
        {"travelling", false, "Move_TrangThai1", "Move_TrangThai2"},
        {"standing before a gate", true, "Idle_TrangThai1", "Idle_TrangThai2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerCombat s;
        TrainController& t = s.Train();
        ASSERT_EQ(t.currentInfo.hp, 1000);
        // The flag decides between the standing and the moving animations, so it must be set
        // before the first hit.
        LevelManager::Instance()->isTrainMovedToBeforeGate = c.beforeGate;
        s.Movement().SetAnim(c.healthyAnim, true);

        // Both bands include their upper limit: 1000 - 350 = 650 is exactly 65% and already
        // smokes, and a further 150 leaves 500, exactly 50%, which counts as critical.
        t.TakeDamage(350, false);
        EXPECT_EQ(t.currentHp, 650);
        EXPECT_TRUE(Shown(t.smoke65Fx));
        EXPECT_FALSE(Shown(t.smoke50Fx));
        EXPECT_EQ(s.TrainAnim(), c.healthyAnim)
            << "a hit changes the look only on entering the critical band";
        EXPECT_EQ(Played(SingleSoundFx::TrainTakeDamage), 1);

        t.TakeDamage(150, false);
        EXPECT_EQ(t.currentHp, 500);
        EXPECT_FALSE(Shown(t.smoke65Fx));
        EXPECT_TRUE(Shown(t.smoke50Fx));
        EXPECT_EQ(s.TrainAnim(), c.criticalAnim);

        // Heals 16% of 1000, so 500 + 160 = 660. That is just above the 65% limit, so both smokes
        // go and the healthy animation returns.
        t.RestoreHp(0.16f);
        EXPECT_EQ(t.currentHp, 660);
        EXPECT_FALSE(Shown(t.smoke65Fx));
        EXPECT_FALSE(Shown(t.smoke50Fx));
        EXPECT_EQ(s.TrainAnim(), c.healthyAnim);
        EXPECT_FLOAT_EQ(t.healBar->hpImmediateFill, 0.66f);
    }
}

TEST(TrainHull, HpBoostRaisesTheMaximumAndKeepsTheHealthFraction) {
    PlayerCombat s;
    TrainController& t = s.Train();
    t.TakeDamage(500, false);
    ASSERT_TRUE(Shown(t.smoke50Fx));

    LogCapture log;
    // The maximum becomes 1000 x 1.2 = 1200, and the half that was left stays a half: 600.
    t.ChangeBaseHp(0.2f);
    EXPECT_EQ(t.currentInfo.hp, 1200);
    EXPECT_EQ(t.currentHp, 600);
    EXPECT_TRUE(log.Contains("ChangeBaseHp to 1200(Old = 0.5%)"));
    // Thresholds stay on the base maximum: 600 is the damaged band, though the bar shows half.
    EXPECT_FLOAT_EQ(t.PercentHp(), 0.6f);
    EXPECT_TRUE(Shown(t.smoke65Fx));
    EXPECT_FALSE(Shown(t.smoke50Fx));
    EXPECT_FLOAT_EQ(t.healBar->hpImmediateFill, 0.5f);

    // PercentHp divides by the base maximum, so a full boosted train reads 1200 / 1000 = 1.2;
    // callers must not take 1 as its upper limit.
    t.RestoreHp(1);
    EXPECT_EQ(t.currentHp, 1200);
    EXPECT_FLOAT_EQ(t.PercentHp(), 1.2f);
}

TEST(TrainHull, HealingStopsAtTheBoostedMaximum) {
    struct Case {
        const char* name;
        float boost;
        int damage;
        float percent;
        int hp;
    } cases[] = {
        {"900 healed by 25% stops at 1000", 0, 100, 0.25f, 1000},
        {"500 healed by 25% gives 750", 0, 500, 0.25f, 750},
        {"after HpBoost the cap is 1200", 0.2f, 100, 0.25f, 1200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerCombat s;
        TrainController& t = s.Train();
        // The boost comes before the damage, so the last case starts from 1200 and is at 1100 when
        // healed; a quarter more would pass 1200.
        if (c.boost > 0) t.ChangeBaseHp(c.boost);
        t.TakeDamage(c.damage, false);
        LogCapture log;
        t.RestoreHp(c.percent);
        EXPECT_EQ(t.currentHp, c.hp);
        EXPECT_TRUE(log.Contains("Restore HP to " + std::to_string(c.hp)));
    }
}

TEST(TrainHull, TheHealingEffectIsMadeOnceAndHiddenAfterItsDuration) {
    PlayerCombat s;
    TrainController& t = s.Train();
    t.TakeDamage(500, false);
    // Two heals in a row, with no frame between them, must end up sharing one effect, though each
    // plays its own sound.
    t.RestoreHp(0.1f);
    t.RestoreHp(0.1f);  // before the effect has loaded
    s.game.Step(2);
    ASSERT_TRUE(t.healingFx);
    ParticleEffect* fx = t.healingFx.get();
    EXPECT_TRUE(fx->gameObject().activeSelf());
    EXPECT_EQ(fx->transform().parent(), &t.transform());
    EXPECT_EQ(Played(SingleSoundFx::Healing), 2);
    s.game.RunFor(fx->duration + 0.1f);
    EXPECT_FALSE(fx->gameObject().activeSelf());

    t.RestoreHp(0.1f);
    s.game.Step();
    // The same object is shown again, not a new one; the count of children by name below also
    // catches a duplicate that the reference does not point to.
    EXPECT_EQ(t.healingFx.get(), fx);
    EXPECT_TRUE(fx->gameObject().activeSelf());
    int made = 0;
    for (Transform* child : t.transform().children())
        made += child->gameObject().name() == "Ability_HealingFx";
    EXPECT_EQ(made, 1);
}

TEST(TrainHull, TheFirstDestructionOffersTheRevivalOneSecondAfterTheDieAnimation) {
    PlayerCombat s;
    TrainController& t = s.Train();
    // The gun has to be firing first, or its silence after the destruction would show nothing.
    EventDispatcher::PostEvent(nullptr, EventID::StartShoot);
    ASSERT_TRUE(s.Gun().isShooting());
    LogCapture log;

    t.TakeDamage(1000, false);
    EXPECT_EQ(Played(SingleSoundFx::TrainBreak), 1);
    EXPECT_TRUE(Ui().barrierShown());
    EXPECT_FALSE(s.Gun().isShooting()) << "the destruction stops the gun";
    EXPECT_EQ(s.TrainAnim(), "Die");
    t.TakeDamage(50, false);  // a late bullet during the die animation
    // A destroyed train takes no more damage: the hit points stay at 0 and the death is reported
    // once.
    EXPECT_EQ(t.currentHp, 0);
    const auto& events = FirebaseAnalyticEvent::Instance()->pushed;
    EXPECT_EQ(std::count(events.begin(), events.end(), "LEVEL_DIE_100_0011_1_1"), 1);

    const float die = Duration(s, "Train", "Die");
    // The offer is due one second after the die animation. It is looked for 0.1 s before that
    // moment and again 0.1 s after, so a shift either way is caught.
    s.game.RunFor(die + 1 - 0.1f);
    EXPECT_EQ(Ui().revivalPopup->shown, 0);
    EXPECT_EQ(s.game.world().time().timeScale(), 1);
    s.game.RunFor(0.2f);
    EXPECT_EQ(Ui().revivalPopup->shown, 1);
    // The game stands still while the offer is open.
    EXPECT_EQ(s.game.world().time().timeScale(), 0);
    EXPECT_FALSE(Ui().barrierShown());
    EXPECT_TRUE(log.Contains("Show Revival"));
    EXPECT_EQ(Ui().winPopup->shown, 0);
}

TEST(TrainHull, ASecondDestructionLosesTwoSecondsAfterTheDieAnimation) {
    PlayerCombat s;
    TrainController& t = s.Train();
    t.TakeDamage(1000, false);
    ASSERT_TRUE(s.game.RunUntil([] { return Ui().revivalPopup->shown == 1; }, 5));
    GameManager::Instance()->RevivalSuccess();
    // The offer stopped the clock, so without this the second destruction could not play out.
    s.game.world().time().SetTimeScale(1);  // the resume countdown's end
    EXPECT_EQ(t.currentHp, 1000);

    // The boss is made current before the second destruction, since the level passes the loss on
    // to its current boss.
    LossNotedBoss* boss = s.game.world().CreateObject("Boss")->AddComponent<LossNotedBoss>();
    LevelManager::Instance()->currentBoss = boss;
    LogCapture log;
    t.TakeDamage(1000, false);
    const float die = Duration(s, "Train", "Die");
    // Four moments are checked, counted from the end of the die animation: at -0.1 s the boss
    // knows nothing, at +0.1 s it has been told, at +1.9 s no result is shown, and at +2.1 s the
    // loss is.
    s.game.RunFor(die - 0.1f);
    EXPECT_FALSE(boss->isIdleTrainLose);
    s.game.RunFor(0.2f);
    EXPECT_TRUE(boss->isIdleTrainLose) << "the level is told at the end of the die animation";
    s.game.RunFor(2 - 0.2f);
    EXPECT_EQ(Ui().winPopup->shown, 0);
    s.game.RunFor(0.2f);
    EXPECT_EQ(Ui().winPopup->shown, 1);
    EXPECT_FALSE(Ui().winPopup->isWin);
    EXPECT_TRUE(log.Contains("Show Lose"));
    EXPECT_EQ(Ui().revivalPopup->shown, 1) << "one revival per level";
    EXPECT_FALSE(Ui().barrierShown());
}

TEST(TrainHull, ABossHitKnocksTheTrainBackAndReturnsIt) {
    struct Case {
        const char* name;
        int damage;
        const char* hitAnim;
        const char* thenAnim;
    } cases[] = {
        {"at half health or more", 500, "Hit_Normal", "Move_TrangThai1"},
        {"below half health", 600, "Hit_Half", "Move_TrangThai2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerCombat s;
        TrainController& t = s.Train();
        const float home = s.Movement().def->trainTargetX;
        // Starting from its target position gives the knock-back and the return a known point to
        // be measured from.
        t.transform().SetPosition({home, t.transform().position().y, 0});
        s.Movement().SetAnimMove();
        const Vec3 hitAt{home + 2.5f, -1, 0};

        t.TakeDamage(c.damage, hitAt, true, true);
        EXPECT_EQ(s.TrainAnim(), c.hitAnim);
        EXPECT_TRUE(Shown(t.bossBreakFx));
        EXPECT_TRUE(Shown(t.bossHitFx));
        EXPECT_EQ(t.bossHitFx->transform().position(), hitAt);
        EXPECT_EQ(Played(SingleSoundFx::TrainTakeDamage), 0) << "boss hits make no hit sound";

        // The lowest x over 45 frames, 0.75 s, is the farthest point of the knock-back, which must
        // lie 0.5 to 0.7 units to the left. By then the moving animation is back, though the train
        // may still be rolling home.
        float lowest = home;
        for (int frame = 0; frame < 45; ++frame) {
            s.game.Step();
            lowest = std::min(lowest, t.transform().position().x);
        }
        EXPECT_GE(lowest, home - 0.7f - 1e-3f);
        EXPECT_LE(lowest, home - 0.5f + 1e-3f);
        EXPECT_EQ(s.TrainAnim(), c.thenAnim);
        EXPECT_TRUE(s.game.RunUntil([&] { return std::fabs(t.transform().position().x - home) < 1e-3f; }, 1));
    }
}

TEST(TrainHull, AKillingBossHitBreaksTheTrainWithoutAKnockBack) {
    PlayerCombat s;
    TrainController& t = s.Train();
    const float x = t.transform().position().x;
    // Leaves 100 hit points, so the boss hit of 150 is the one that destroys the train.
    t.TakeDamage(900, false);
    t.TakeDamage(150, {2, 0, 0}, true, true);
    EXPECT_EQ(Played(SingleSoundFx::TrainBreak), 1);
    EXPECT_EQ(s.TrainAnim(), "Die");
    EXPECT_FALSE(Shown(t.bossHitFx));
    // Longer than the 0.75 s in which a surviving train is knocked back, so any push would have
    // shown by now.
    s.game.RunFor(0.8f);
    EXPECT_FLOAT_EQ(t.transform().position().x, x);
}

TEST(TrainHull, ANewTrainKeepsTheBoostAndTheHealthFraction) {
    PlayerCombat s;
    TrainController& t = s.Train();
    t.ChangeBaseHp(0.2f);
    // Of the boosted 1200, 720 are left, which is 60%.
    t.TakeDamage(480, false);
    ASSERT_EQ(t.currentHp, 720);
    GameManager::Instance()->AssignNewTrain(static_cast<int>(TrainType::WarTrain));
    // trainInfo holds the new train's plain maximum and currentInfo the boosted one: 1500 x 1.2 =
    // 1800, and 60% of that is 1080.
    ASSERT_EQ(t.trainInfo.hp, 1500);
    EXPECT_EQ(t.currentInfo.hp, 1800);
    EXPECT_EQ(t.currentHp, 1080);
    EXPECT_EQ(s.Movement().skeleton->skeletonDataName(), "WarTrain");
}
