/*
 * Follows the spider train boss through its raid, its flight and its death, and checks when the
 * turn is reported as over. It attacks by health bands until the train is found below 60 %, then
 * turns and runs off the screen, which ends the turn without rewards. If the train is already
 * below that at the first meeting, a closing series of five strikes comes before the flight. The
 * spider destroys itself on leaving, so the tests hold it by Ref and check that before touching
 * it.
 */
#include <gtest/gtest.h>

#include "bosses/BossArena.h"
#include "bosses/SpiderTrainBoss.h"
#include "core/GameManager.h"
#include "enemies/ExpsPooling.h"
#include "platform/log/Log.h"
#include "platform/tween/TweenEngine.h"
#include "scene/GameData.h"

using namespace rg;
using rgtest::BossArena;

namespace {

// Position in bossContent.baseBoss; the cast in Raid relies on a SpiderTrainBossDef being stored
// there.
constexpr int kSpiderTrain = 3;

const SpiderTrainBossDef& Raid(BossArena& arena) {
    return static_cast<const SpiderTrainBossDef&>(*arena.data().bossContent.baseBoss[kSpiderTrain]);
}

int SeedsOnField() {
    return ExpsPooling::Instance()->ActiveSeedCount();
}

// Steps until the spider turns to run off (its figure is mirrored).
bool Leaving(BossArena& arena, Ref<SpiderTrainBoss>& spider, float seconds) {
    // A spider that is already gone also ends the wait, so isLeaving is not read through an empty
    // Ref. The last test turns that case, like a timeout, into false: true means it is leaving and
    // still there.
    return arena.RunUntil([&] { return !spider || spider->isLeaving; }, seconds) && spider;
}

}  // namespace

TEST(SpiderTrainBoss, ItRaidsLikeGobboUntilAHitTakesTheTrainBelowTheThresholdThenRunsOff) {
    BossArena arena({.bossIndex = kSpiderTrain});
    Ref<SpiderTrainBoss> spider = arena.SpawnAs<SpiderTrainBoss>();
    ASSERT_TRUE(spider);
    // At 100 %: attack 1, then attack 2 while the train holds 80 % or more.
    auto strikes = arena.Watch(*spider, 0, 40, 1.0f, [](const auto& s) { return s.size() >= 3; });
    EXPECT_EQ(BossArena::Numbers(strikes), (std::vector<int>{1, 2, 2}));
    // At 70 %: the two in turn.
    strikes = arena.Watch(*spider, 0, 40, 0.7f, [](const auto& s) { return s.size() >= 2; });
    // The second Watch starts its own list, so these are the two strikes after the three above.
    // Attack 1 comes back because 70 % lies in the alternating band.
    EXPECT_EQ(BossArena::Numbers(strikes), (std::vector<int>{1, 2}));
    EXPECT_FALSE(spider->isLeaving);

    // The next strike takes the train to 59 %: at the next check it turns and runs.
    BossArena::SetTrainPercent(0.59f + spider->currentDamage / 1000.0f);
    // Counted before the flight, to show afterwards that no seeds were dropped.
    const int seeds = SeedsOnField();
    LogCapture log;
    ASSERT_TRUE(Leaving(arena, spider, 20));
    // The train has 1000 hit points here, so damage / 1000 is one strike's share. With a damage of
    // 20 the train would start at 0.61, still above the threshold, and a single strike would leave
    // 0.59.
    EXPECT_FLOAT_EQ(BossArena::Train().PercentHp(), 0.59f);
    EXPECT_TRUE(log.Contains("Check To Attack 0.59"));
    // The log text is matched as it is written; it appears once even though the train stands at
    // 0.59.
    EXPECT_EQ(BossArena::Lines(log, "Percent < 0.5"), 1);
    EXPECT_LT(spider->transform().localScale().x, 0) << "mirrored: it faces the way it runs";
    EXPECT_EQ(arena.world().tweens().Count(TweenId(spider->instanceId)), 0) << "no attack is pending";

    // Off the screen at three times its speed; the turn ends without rewards.
    const float x = spider->transform().position().x;
    // From x 3 at a speed of 2 this would be 18 / 6 = 3 seconds. The spider must still exist 0.1 s
    // before that and be gone 0.1 s after.
    const float run = (x + 15) / (3 * Raid(arena).speedMove);
    arena.game().RunFor(run - 0.1f);
    ASSERT_TRUE(spider);
    EXPECT_TRUE(BossArena::Level().isHasBossInTurn);
    arena.game().RunFor(0.2f);
    EXPECT_FALSE(spider);
    EXPECT_FALSE(BossArena::Level().isHasBossInTurn);
    EXPECT_EQ(SeedsOnField(), seeds);
    EXPECT_FALSE(GameManager::Instance()->isHasEgg);
}

// The limit itself belongs to the fighting side: 0.6 brings another strike, 0.599 does not. The
// first strike at 70 % matters, because a spider that first meets a weaker train makes its closing
// attacks instead.
TEST(SpiderTrainBoss, AtTheThresholdItFightsAndBelowItAtTheFirstCheckItLeavesAtOnce) {
    struct Case {
        const char* name;
        float percent;
        bool fights;
    } cases[] = {{"exactly 60 %", 0.6f, true}, {"a hair below", 0.599f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BossArena arena({.bossIndex = kSpiderTrain});
        Ref<SpiderTrainBoss> spider = arena.SpawnAs<SpiderTrainBoss>();
        // It meets a train at 70 % and strikes once; then the train is at the given health.
        arena.Watch(*spider, 0, 30, 0.7f, [](const auto& s) { return !s.empty(); });
        const auto strikes = arena.Watch(*spider, 0, 15, c.percent, [](const auto& s) { return !s.empty(); });
        EXPECT_EQ(strikes.empty(), !c.fights);
        // A spider that has already run off the screen counts as having left, and the order of the
        // test keeps the empty Ref from being used.
        EXPECT_EQ(!spider || spider->isLeaving, !c.fights);
    }
}

// Being below the threshold at the first meeting does not send it away at once. It alternates 1
// and 2 for five strikes, starting and ending with 1.
TEST(SpiderTrainBoss, MeetingATrainBelowTheThresholdItStrikesFiveTimesThenLeaves) {
    BossArena arena({.bossIndex = kSpiderTrain});
    BossArena::SetTrainPercent(0.4f);
    LogCapture log;
    Ref<SpiderTrainBoss> spider = arena.SpawnAs<SpiderTrainBoss>();
    // No stop condition is given, so a sixth strike would show up in the list.
    const auto strikes = arena.Watch(*spider, 0, 90, 0.4f);
    EXPECT_EQ(BossArena::Numbers(strikes), (std::vector<int>{1, 2, 1, 2, 1}));
    EXPECT_FALSE(spider) << "gone once the closing attacks are done";
    EXPECT_FALSE(BossArena::Level().isHasBossInTurn);
    // Each closing attack waits delayTimeAttack50.
    int closing = 0;
    // Finding "Delay " at position 0 is a test for a prefix; other log lines are passed over. The
    // count after the loop proves that lines were found at all.
    for (const LogLine& l : log.lines())
        if (l.text.rfind("Delay ", 0) == 0) {
            float d = 0;
            ASSERT_EQ(std::sscanf(l.text.c_str(), "Delay %f", &d), 1);
            EXPECT_FLOAT_EQ(d, Raid(arena).delayTimeAttack50);
            ++closing;
        }
    EXPECT_EQ(closing, 5);
}

// Running off gives no rewards, but a kill on the way still does, and the death slide takes over
// from the run.
TEST(SpiderTrainBoss, KilledWhileRunningOffItDiesWithItsRewards) {
    BossArena arena({.bossIndex = kSpiderTrain});
    BossArena::SetTrainPercent(0.3f);
    Ref<SpiderTrainBoss> spider = arena.SpawnAs<SpiderTrainBoss>();
    ASSERT_TRUE(Leaving(arena, spider, 90));
    // Lets the run get under way, so the hit lands on a moving spider.
    arena.game().RunFor(0.3f);
    const int seeds = SeedsOnField();
    spider->TakeDamage(spider->currentHp, false);
    EXPECT_EQ(SeedsOnField() - seeds, spider->def->expSeedCount);
    EXPECT_TRUE(GameManager::Instance()->isHasEgg);
    EXPECT_EQ(BossArena::Anim(*spider), spider->def->deathAnim);
    // It slides off at its own speed now, not the run's.
    const float x = spider->transform().position().x;
    // The run would cover this distance in a third of the time, so a spider still present 0.2 s
    // before the end must have slowed down.
    arena.game().RunFor((x + 15) / Raid(arena).speedMove - 0.2f);
    EXPECT_TRUE(spider);
    arena.game().RunFor(0.4f);
    EXPECT_FALSE(spider);
    EXPECT_FALSE(BossArena::Level().isHasBossInTurn);
}

TEST(SpiderTrainBoss, RunningOffWhileTheTrainIsDownLeavesTheTurnToTheRevival) {
    BossArena arena({.bossIndex = kSpiderTrain});
    BossArena::SetTrainPercent(0.3f);
    Ref<SpiderTrainBoss> spider = arena.SpawnAs<SpiderTrainBoss>();
    ASSERT_TRUE(Leaving(arena, spider, 90));
    // Set once it is already leaving, so its exit happens while the train has no hit points.
    BossArena::SetTrainPercent(0);
    ASSERT_TRUE(arena.RunUntil([&] { return !spider; }, 20));
    EXPECT_TRUE(BossArena::Level().isHasBossInTurn) << "no report while the train is destroyed";
    // The revival finds the raider gone: its part of the turn is over.
    BossArena::SetTrainPercent(1);
    BossArena::Level().Revival();
    // Revival itself must close the turn here, since no boss is left to report it.
    EXPECT_FALSE(BossArena::Level().isHasBossInTurn);
}
