// The yellow gunner in the level flow: waiting with the egg, the walk and jump aboard, the surprise of a
// boss, riding the train from the next level on, its aim, and its jumps at stations.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "bosses/BaseBoss.h"
#include "core/EventDispatcher.h"
#include "core/SaveKeyName.h"
#include "enemies/BaseEnemy.h"
#include "level/EnemySpawner.h"
#include "level/LevelManager.h"
#include "level/TrainMovement.h"
#include "platform/log/Log.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/store/SettingsStore.h"
#include "services/FirebaseAnalyticEvent.h"
#include "train/TrainController.h"
#include "ui/HealBar.h"
#include "weapons/AllyArena.h"
#include "weapons/Gunner.h"

using namespace rg;
using rgtest::AllyArena;
using rgtest::CsvHeader;
using rgtest::CsvLine;

namespace {

// Slack for the points the gunner passes or lands on, since positions are sampled once a frame and
// need not fall exactly on a point.
constexpr float kNear = 0.05f;

// Two one-turn levels of a single checkpoint.
std::string TwoShortLevels() {
    // The second number of the third group is the count of enemies, three in each level.
    return CsvHeader() + CsvLine("L1,CP1,W1,T1", ",,", "1,3,1,1", "30") +
           CsvLine("L2,CP1,W1,T1", ",,", "1,3,1,1", "30");
}

// Lets the game run and returns the straight distance divided by the time. The result is the
// walking speed only while the gunner keeps to one direction without stopping.
float Speed(AllyArena& a, float seconds) {
    const Vec3 from = a.Gunner().transform().position();
    a.game.RunFor(seconds);
    return Vec3::Distance(a.Gunner().transform().position(), from) / seconds;
}

bool FacesLeft(const Gunner& g) {
    // The gunner turns by mirroring its x scale; a positive scale faces right.
    return g.transform().localScale().x < 0;
}

// The gunner's world positions, one a frame, while `seconds` pass.
std::vector<Vec3> Path(AllyArena& a, float seconds) {
    std::vector<Vec3> path;
    // Sixty steps make a second, and a fraction of a frame is dropped: 6 seconds give 360
    // positions.
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
        a.game.Step();
        path.push_back(a.Gunner().transform().position());
    }
    return path;
}

// How many of `points` the path passes through, in their order.
size_t VisitedInOrder(const std::vector<Vec3>& path, const std::vector<Vec3>& points) {
    // Index of the point looked for now. It moves on by at most one for each position, and a point
    // passed too early does not count, so a result below points.size() means that one was missed
    // or came out of order.
    size_t next = 0;
    for (const Vec3& p : path)
        if (next < points.size() && Vec3::Distance(p, points[next]) < kNear) ++next;
    return next;
}

// Turns a point in the train's own space into a world position, as the jump points are authored
// relative to the train.
Vec3 OnTrain(Vec3 local) {
    return TrainController::Instance()->transform().TransformPoint(local);
}

}  // namespace

TEST(Gunner, InTheFirstLevelItWaitsWithTheEggWalksToTheTrainAndBoards) {
    LogCapture log;
    // With received set to false the gunner has not joined yet, so it stands in the level with its
    // egg instead of on the train.
    AllyArena a({.received = false, .levelCsv = TwoShortLevels()});
    Gunner& g = a.Gunner();
    EXPECT_TRUE(log.Contains("CheckAndSpawnGunnerYellow"));
    const Vec3 waiting = EnemySpawner::Instance()->SpawnPosition(5);
    EXPECT_NEAR(g.transform().position().x, waiting.x, 1e-4f);
    EXPECT_NEAR(g.transform().position().y, waiting.y, 1e-4f);
    EXPECT_EQ(a.GunnerAnim(), "Idle_Egg");
    EXPECT_FALSE(g.isReadyShoot);
    const TrainController& train = a.Train();
    // The health bar keeps its lower place as long as no gunner rides in gun form.
    EXPECT_NEAR(train.healBar->transform().localPosition().y, train.def->healBotPos.y, 1e-4f);

    LevelManager::Instance()->StartLevel();
    a.game.Step();
    a.game.ChooseAbility();  // the crew leaves and the checkpoint starts
    ASSERT_TRUE(a.game.RunUntil([&] { return log.Contains("Move to train start pos"); }, 10));
    EXPECT_EQ(a.GunnerAnim(), "Move_Egg");
    EXPECT_TRUE(FacesLeft(g));
    EXPECT_TRUE(g.MovingToTrain());
    EXPECT_NEAR(Speed(a, 0.5f), g.def->speedNormalMove, 0.1f);
    // The first turn's spawning ends without a boss: the walk goes on at the boost speed.
    ASSERT_TRUE(a.game.RunUntil([&] { return a.game.enemiesShown() >= 3; }, 10));
    // Half a second after the third enemy, so that the end of the spawning has taken effect before
    // the speed is measured again.
    a.game.Step(30);
    ASSERT_TRUE(g.MovingToTrain());
    EXPECT_NEAR(Speed(a, 0.5f), g.def->speedBoostMove, 0.1f);

    ASSERT_TRUE(a.game.RunUntil([&] { return !g.MovingToTrain(); }, 15));
    const TrainMovement& movement = *train.movement;
    // Built from the x the train is to stop at and not from where it is now, plus the jump offset;
    // the height is the train's own.
    const Vec3 start{movement.def->trainTargetX + g.gunnerDef->jumpPosWithTrain.x,
                     train.transform().position().y + g.gunnerDef->jumpPosWithTrain.y, 0};
    EXPECT_LT(Vec3::Distance(g.transform().position(), start), kNear) << "the jump starts beside the train";
    EXPECT_EQ(a.GunnerAnim(), "JumpUp_Egg");
    // The gunner is saved as received, and the analytics event is pushed, when the jump begins and
    // not when it lands.
    EXPECT_EQ(a.game.world().store().GetInt(SaveKeyName::ReceiveGunnerYellow, 0), 1);
    const auto& pushed = FirebaseAnalyticEvent::Instance()->pushed;
    const std::string reached = "LEVEL_START_AI_100_" + FirebaseAnalyticEvent::Instance()->LevelText(
                                                            LevelManager::Instance()->currentLevel);
    EXPECT_NE(std::find(pushed.begin(), pushed.end(), reached), pushed.end()) << reached;

    const int parented = log.Count("SetParen");  // the rider's jump back up said it too
    // The message has been logged before, so the wait needs the count to grow; looking for the
    // text alone would succeed at once.
    ASSERT_TRUE(a.game.RunUntil([&] { return log.Count("SetParen") > parented; }, 2));
    EXPECT_EQ(a.GunnerAnim(), "Scare_Egg");
    EXPECT_FALSE(FacesLeft(g));
    EXPECT_EQ(g.transform().parent(), &train.transform());
    // Being the train's child is not enough: the jump must also end on the first stand point.
    EXPECT_LT(Vec3::Distance(g.transform().position(), a.StandPoint(0)), kNear);
    EXPECT_FALSE(g.isReadyShoot) << "it cowers with the egg until the next level";
}

TEST(Gunner, FromTheNextLevelOnItRidesInGunFormAndShootsWithTheFights) {
    LogCapture log;
    AllyArena a({.received = false, .levelCsv = TwoShortLevels()});
    Gunner& g = a.Gunner();
    // Sends the gunner aboard directly, without playing a turn first.
    g.MoveToTrainStartPos(false);
    ASSERT_TRUE(a.game.RunUntil([&] { return log.Contains("SetParen"); }, 20));

    // The next level's set-up: the egg form cowers on the train's reset, then it gets ready.
    LevelManager& level = *LevelManager::Instance();
    // The checks that follow run without a step in between, so the change of form, place and
    // health bar has to be done when this call returns.
    level.SetupNewLevel();
    EXPECT_TRUE(g.isReadyShoot);
    EXPECT_EQ(a.GunnerAnim(), "Idle");
    // startPosIndex counts from 1 and StandPoint from 0, hence the subtraction.
    EXPECT_LT(Vec3::Distance(g.transform().position(), a.StandPoint(g.def->startPosIndex - 1)), kNear);
    // The bar has moved from its lower place to the top one now that the gunner rides ready to
    // shoot.
    EXPECT_NEAR(a.Train().healBar->transform().localPosition().y, a.Train().def->healTopPos.y, 1e-4f);
    EXPECT_TRUE(level.GunnerCanShoot());

    a.game.Step();
    level.StartLevel();
    a.game.Step();
    a.game.ChooseAbility();
    ASSERT_TRUE(a.game.RunUntil([&] { return g.shotCount > 0; }, 15)) << "the turn's fight makes it shoot";
    EXPECT_TRUE(g.isCanShoot);
}

TEST(Gunner, ABossSurprisesItOnlyWhileItWalks) {
    struct Case {
        const char* name;
        bool aboard;
    } cases[] = {{"walking: it stops, is surprised, then hurries on", false},
                 {"aboard: nothing happens", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        AllyArena a({.received = false});
        Gunner& g = a.Gunner();
        g.MoveToTrainStartPos(!c.aboard);
        if (c.aboard) {
            ASSERT_TRUE(a.game.RunUntil([&] { return log.Contains("SetParen"); }, 20));
        }
        // Gives the walk time to get going, or the landing time to settle, before the state to
        // compare with is noted.
        a.game.RunFor(0.5f);
        const std::string before = a.GunnerAnim();
        const Vec3 at = g.transform().position();
        // Plays adds up over the whole scene, so only the difference from this count tells whether
        // the event made a sound.
        const int surprises = a.Plays(g.def->surpriseSound.clip);

        EventDispatcher::PostEvent(nullptr, EventID::HasBoss);
        a.game.RunFor(0.5f);
        if (c.aboard) {
            // Aboard, the event must change nothing: neither animation, place nor sound. The rest
            // of the loop is for the walker only.
            EXPECT_EQ(a.GunnerAnim(), before);
            EXPECT_LT(Vec3::Distance(g.transform().position(), at), 1e-4f);
            EXPECT_EQ(a.Plays(g.def->surpriseSound.clip), surprises);
            continue;
        }
        EXPECT_EQ(a.GunnerAnim(), "Surprise_Egg");
        EXPECT_FALSE(FacesLeft(g)) << "it turns to face the boss";
        EXPECT_FALSE(g.MovingToTrain());
        EXPECT_LT(Vec3::Distance(g.transform().position(), at), 1e-4f) << "it stands still while surprised";
        EXPECT_EQ(a.Plays(g.def->surpriseSound.clip), surprises + 1);
        // The surprise ends by itself, and the walk resumes without another call.
        ASSERT_TRUE(a.game.RunUntil([&] { return g.MovingToTrain(); }, 2));
        EXPECT_EQ(a.GunnerAnim(), "Move_Egg");
        EXPECT_TRUE(FacesLeft(g));
        EXPECT_NEAR(Speed(a, 0.5f), g.def->speedBoostMove, 0.1f);
    }
}

TEST(Gunner, AWalkStoppedHalfwayLeavesNoJumpToFinishLater) {
    struct Case {
        const char* name;
        bool inTheJump;
    } cases[] = {{"stopped while walking", false}, {"stopped in the jump aboard", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AllyArena a({.received = false});
        Gunner& g = a.Gunner();
        g.MoveToTrainStartPos(false);
        if (c.inTheJump) {
            // Stops the wait while the jump animation plays, so the change to the home screen
            // falls in the middle of the jump.
            ASSERT_TRUE(a.game.RunUntil([&] { return a.GunnerAnim() == "JumpUp_Egg"; }, 10));
        } else {
            a.game.RunFor(1);
        }
        LevelManager::Instance()->ChangeToHome();  // kills the walk
        EXPECT_EQ(a.GunnerAnim(), "Idle");
        // Read after the change to home, so that only movement left over from the killed walk can
        // shift it.
        const Vec3 at = g.transform().position();
        // Long enough for a leftover jump to finish, which would move the gunner and make it a
        // child of the train.
        a.game.RunFor(3);
        EXPECT_LT(Vec3::Distance(g.transform().position(), at), 1e-4f);
        EXPECT_NE(g.transform().parent(), &a.Train().transform());
    }
}

TEST(Gunner, ItAimsAtARegularEnemyBeforeTheBossAndElseAtTheBossesHead) {
    // The three numbers of the second group give this level a boss, which the test then spawns
    // itself.
    AllyArena a({.levelCsv = CsvHeader() + CsvLine("L1,CP1,W1,T1", "1,1,1", "1,1,1,1", "30")});
    Gunner& g = a.Gunner();
    LevelManager& level = *LevelManager::Instance();
    level.SpawnBoss(1);
    ASSERT_TRUE(level.currentBoss);
    BaseBoss& boss = *level.currentBoss;
    ASSERT_TRUE(boss.headPos);
    BaseEnemy* enemy = a.LastingEnemy(3, 7);
    g.StartShoot();
    // Gives the gunner time to look for a target and move its aim there.
    a.game.Step(2);
    // Boss and enemy are both alive here, so this shows which of them goes first.
    EXPECT_EQ(g.enemyTarget.get(), enemy);
    // Where the enemy was when the gunner looked, a frame's move ago at most.
    EXPECT_LT(Vec3::Distance(g.ikControl->transform().position(), enemy->transform().position()), 0.2f);

    // Damage equal to the remaining health kills the enemy and leaves the boss as the only target.
    enemy->TakeDamage(enemy->currentHp, false);
    a.game.Step(2);
    EXPECT_FALSE(g.enemyTarget);
    EXPECT_EQ(g.bossTarget.get(), &boss);
    EXPECT_LT(Vec3::Distance(g.ikControl->transform().position(), boss.headPos->transform().position()),
              0.2f);
    EXPECT_TRUE(g.HasTarget());
    // Health is set directly and no step follows, so HasTarget has to look at the boss's health
    // itself and not only at whether a target is held.
    boss.currentHp = 0;
    EXPECT_FALSE(g.HasTarget()) << "a dead boss is no target";
}

TEST(Gunner, AtAStationItJumpsDownAndClimbsBackByItsForm) {
    struct Case {
        const char* name;
        const char* form;  // the animation it has when the stop begins
        const char* idleDown;
        std::vector<int> climb;  // stand points it passes on the way up, in order
        const char* idleUp;
        int endsAt;
    } cases[] = {
        {"gun form: one leap down, back up through stand points 0, 4, 2 and 1",
         "Idle",
         "Idle",
         {0, 4, 2, 1},
         "Idle",
         1},
        {"egg form: a walk to the edge and a hop down, back up to stand point 0",
         "Scare_Egg",
         "Idle_Egg",
         {0},
         "Idle_Egg",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AllyArena a;
        Gunner& g = a.Gunner();
        // The animation alone sets the form: the level calls below are the same for both cases,
        // and the gunner picks its route by what it is playing.
        g.SetAnim(c.form, true);
        LevelManager& level = *LevelManager::Instance();
        level.ImpostorJumpDownDelayUpgrade(false);
        // Covers the delay and the whole way down, so the checks see the gunner already standing
        // beside the train.
        a.game.RunFor(3);
        EXPECT_EQ(a.GunnerAnim(), c.idleDown);
        EXPECT_TRUE(FacesLeft(g));
        EXPECT_LT(Vec3::Distance(g.transform().position(), OnTrain(g.gunnerDef->jumpDownPos)), kNear);

        level.ImpostorJumpUpToTrain();
        // Both forms first go to the point from which they jump and only then to their stand
        // points.
        std::vector<Vec3> points{OnTrain(g.gunnerDef->moveToJump)};
        for (int i : c.climb)
            points.push_back(a.StandPoint(i));
        // Recording starts right after the call, so no part of the climb is missed.
        const std::vector<Vec3> path = Path(a, 6);
        EXPECT_EQ(VisitedInOrder(path, points), points.size());
        // Stand point 4 belongs to the gun form's route only. That route has four points and the
        // egg form's has one, so the size tells which result to expect.
        EXPECT_EQ(VisitedInOrder(path, {a.StandPoint(4)}), c.climb.size() > 1 ? 1u : 0u);
        EXPECT_EQ(a.GunnerAnim(), c.idleUp);
        EXPECT_FALSE(FacesLeft(g));
        EXPECT_LT(Vec3::Distance(g.transform().position(), a.StandPoint(c.endsAt)), kNear);
    }
}

TEST(Gunner, StationJumpsWaitUntilTheGunnerIsReceived) {
    AllyArena a({.received = false});
    Gunner& g = a.Gunner();
    const Vec3 at = g.transform().position();
    LevelManager::Instance()->ImpostorJumpDownDelayUpgrade(false);
    // Both values of the argument are tried, since neither may move a gunner who has not joined.
    LevelManager::Instance()->ImpostorJumpDownDelayUpgrade(true);
    LevelManager::Instance()->ImpostorJumpUpToTrain();
    // As long as the station test allows for a complete jump down, so a jump started by mistake
    // would show.
    a.game.RunFor(3);
    EXPECT_LT(Vec3::Distance(g.transform().position(), at), 1e-4f);
    EXPECT_EQ(a.GunnerAnim(), "Idle_Egg");
}

TEST(Gunner, TheHomeScreenShowsItBesideTheTrainAtOnce) {
    struct Case {
        const char* form;
        const char* idle;
    } cases[] = {{"Idle", "Idle"}, {"Scare_Egg", "Idle_Egg"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        AllyArena a;
        Gunner& g = a.Gunner();
        g.SetAnim(c.form, true);
        // No step follows before the checks, so the gunner must be put in place by the call
        // itself, at the very point where the station jump would land it.
        LevelManager::Instance()->station->ShowStaffImmediate();
        EXPECT_EQ(a.GunnerAnim(), c.idle);
        EXPECT_TRUE(FacesLeft(g));
        EXPECT_LT(Vec3::Distance(g.transform().position(), OnTrain(g.gunnerDef->jumpDownPos)), 1e-4f);
    }
}
