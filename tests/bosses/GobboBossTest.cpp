/*
 * Plays boss fights in a simulated arena and checks the boss, the train and the turn at chosen
 * moments. A test builds a BossArena, spawns the boss, then steps the game for a set time or until
 * a condition holds; Watch does the stepping where strikes must be collected. Waits before attacks
 * are read back from the captured log, and moves still under way from tween counts. Sounds, seeds
 * and the egg belong to shared singletons, so sounds and seeds are measured against a count taken
 * just before the event under test. Train health steers the choice of attack, so it is set before
 * the steps that depend on it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "audio/SoundManager.h"
#include "bosses/BossArena.h"
#include "bosses/GobboBoss.h"
#include "bosses/SmallSpiderTrainBoss.h"
#include "core/GameManager.h"
#include "enemies/ExpsPooling.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/TweenEngine.h"
#include "scene/GameData.h"
#include "ui/HealBar.h"

using namespace rg;
using rgtest::BossArena;

namespace {

// One step at 60 frames a second, used as the unit of timing tolerance.
constexpr float kFrame = 1.0f / 60;
// Positions in bossContent.baseBoss. The same number picks the boss to spawn and the definition
// its results are compared with, so both must follow the order of that list.
constexpr int kGobbo = 1;
constexpr int kSmallSpider = 4;

// Returns a reference into the arena's own data, so a tune callback can change the template in
// place. An unknown name marks the test as failed but still returns the first template, which lets
// the callback finish; the list must not be empty.
BossDef& Def(GameData& data, const char* name) {
    for (auto& t : data.bossContent.templates)
        if (t->name == name) return *t;
    ADD_FAILURE() << "no boss template " << name;
    return *data.bossContent.templates.front();
}

// The cast is unchecked: the index must belong to a boss whose definition really is a
// TwoAttackBossDef.
const TwoAttackBossDef& Pattern(BossArena& arena, int index) {
    return static_cast<const TwoAttackBossDef&>(
        *arena.data().bossContent.baseBoss[static_cast<size_t>(index)]);
}

// The delays logged before each attack, in order: "Delay 1.5 to attack 1" gives {1.5, 1}.
struct Scheduled {
    float delay;
    int attack;
};
// Keeps the lines where sscanf fills both fields and skips the others: a line reading just "Delay
// 1.5" gives 1 and is left out. The order of the log is the order of scheduling.
std::vector<Scheduled> ScheduledAttacks(const LogCapture& log) {
    std::vector<Scheduled> out;
    for (const LogLine& l : log.lines()) {
        float d = 0;
        int n = 0;
        if (std::sscanf(l.text.c_str(), "Delay %f to attack %d", &d, &n) == 2) out.push_back({d, n});
    }
    return out;
}

int SeedsOnField() {
    return ExpsPooling::Instance()->ActiveSeedCount();
}

// Copies the sounds played after the given count, so the result stays valid while more are played.
// The min keeps the start inside the list: a count beyond its end gives an empty result instead of
// a bad iterator.
std::vector<SingleSoundFx> SoundsSince(size_t from) {
    const auto& played = SoundManager::Instance()->played;
    return {played.begin() + static_cast<long>(std::min(from, played.size())), played.end()};
}

}  // namespace

TEST(Bosses, SetUpScalesHitPointsAndDamageByTheTurnsRatesRoundingHalvesToEven) {
    struct Case {
        int hp;
        float hpRate;
        int damage;
        float damageRate;
        int totalHp;
        int currentDamage;
    } cases[] = {
        {1000, 1.25f, 7, 0.5f, 1250, 4},  // 3.5 rounds to the even 4
        {1000, 1, 5, 0.5f, 1000, 2},      // 2.5 rounds to the even 2
        {801, 0.5f, 9, 1.5f, 400, 14},    // 400.5 to 400, 13.5 to 14
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hp) + " x " + std::to_string(c.hpRate));
        // The tune callback edits the template before the boss is spawned, so the rates are
        // applied to the values of this row: 1000 hit points at rate 1.25 become 1250.
        BossArena arena(
            {.bossIndex = kGobbo, .damageRate = c.damageRate, .hpRate = c.hpRate, .tune = [&](GameData& d) {
                 Def(d, "Gobbo").Hp = c.hp;
                 Def(d, "Gobbo").BaseDamage = c.damage;
             }});
        // Counted before the spawn, so the first sound after this point is the one the spawn made.
        const size_t heard = SoundManager::Instance()->played.size();
        BaseBoss* boss = arena.Spawn();
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->totalHp, c.totalHp);
        EXPECT_EQ(boss->currentHp, c.totalHp);
        EXPECT_EQ(boss->currentDamage, c.currentDamage);
        EXPECT_EQ(boss->healBar->maxHp, c.totalHp) << "the boss's bar shows its full hit points";
        EXPECT_EQ(SoundsSince(heard).front(), SingleSoundFx::AppearBoss) << "the spawn sound";
        EXPECT_NEAR(boss->transform().position().x, 12, 1e-4f) << "at spawn point 5";
    }
}

// A tween can be found by its target or by its id. The walk in starts while instanceId is still
// empty, so a search by the real id misses it and only the count on the transform shows it.
TEST(Bosses, TheFirstMoveCarriesTheEmptyIdAndLaterPatternTweensTheInstanceId) {
    BossArena arena({.bossIndex = kGobbo});
    BaseBoss* boss = arena.Spawn();
    TweenEngine& tweens = arena.world().tweens();
    // Set up in the frame it was made: the first activation has not run yet.
    EXPECT_EQ(boss->instanceId, "");
    EXPECT_EQ(tweens.Count(&boss->transform()), 1) << "the walk in";
    // One step runs the first activation, which fills in instanceId while the walk in is still
    // under way.
    arena.game().Step();
    EXPECT_EQ(boss->instanceId, std::to_string(boss->gameObject().GetInstanceID()));
    EXPECT_EQ(tweens.Count(TweenId(boss->instanceId)), 0) << "the walk in was given the empty id";
    EXPECT_EQ(tweens.Count(&boss->transform()), 1);
    // At the waiting point the wait before attack 1 is scheduled under the instance id.
    ASSERT_TRUE(arena.RunUntil([&] { return tweens.Count(&boss->transform()) == 0; }, 10));
    // The stopping point may lie up to 0.3 from startX; the extra 1e-4 absorbs float rounding.
    EXPECT_NEAR(boss->transform().position().x, Pattern(arena, kGobbo).startX, 0.3f + 1e-4f);
    EXPECT_EQ(tweens.Count(TweenId(boss->instanceId)), 1);
}

// From 80 % up the boss opens with attack 1 and then repeats attack 2. Below 80 % it alternates 1
// and 2, with one wait down to and including 50 % and another below that. The rows at exactly 80 %
// and 50 % pin each limit to the band above it.
TEST(Bosses, TheAttackSeriesFollowsTheTrainsHealthBand) {
    // The waits are pointers to members, so the expected number is read from the boss's own
    // definition and the table still holds when the content is retuned.
    struct Case {
        const char* name;
        int boss;
        float percent;
        std::vector<int> attacks;
        // Which wait comes before each attack.
        std::vector<float TwoAttackBossDef::*> delays;
    } cases[] = {
        {"Gobbo at a steady 90 %",
         kGobbo,
         0.9f,
         {1, 2, 2, 2},
         {&TwoAttackBossDef::delayTimeStartAttack, &TwoAttackBossDef::delayTimeAttack80,
          &TwoAttackBossDef::delayTimeAttack80, &TwoAttackBossDef::delayTimeAttack80}},
        {"Gobbo at exactly 80 %",
         kGobbo,
         0.8f,
         {1, 2, 2},
         {&TwoAttackBossDef::delayTimeStartAttack, &TwoAttackBossDef::delayTimeAttack80,
          &TwoAttackBossDef::delayTimeAttack80}},
        {"Gobbo at a steady 60 %",
         kGobbo,
         0.6f,
         {1, 2, 1, 2},
         {&TwoAttackBossDef::delayTimeAttack5080, &TwoAttackBossDef::delayTimeAttack5080,
          &TwoAttackBossDef::delayTimeAttack5080, &TwoAttackBossDef::delayTimeAttack5080}},
        {"Gobbo at exactly 50 %",
         kGobbo,
         0.5f,
         {1, 2, 1},
         {&TwoAttackBossDef::delayTimeAttack5080, &TwoAttackBossDef::delayTimeAttack5080,
          &TwoAttackBossDef::delayTimeAttack5080}},
        {"Gobbo at 40 %",
         kGobbo,
         0.4f,
         {1, 2, 1},
         {&TwoAttackBossDef::delayTimeAttack50, &TwoAttackBossDef::delayTimeAttack50,
          &TwoAttackBossDef::delayTimeAttack50}},
        {"the small spider train at a steady 90 %",
         kSmallSpider,
         0.9f,
         {1, 2, 2, 2},
         {&TwoAttackBossDef::delayTimeStartAttack, &TwoAttackBossDef::delayTimeAttack80,
          &TwoAttackBossDef::delayTimeAttack80, &TwoAttackBossDef::delayTimeAttack80}},
        {"the small spider train at 40 %",
         kSmallSpider,
         0.4f,
         {1, 2, 1},
         {&TwoAttackBossDef::delayTimeAttack50, &TwoAttackBossDef::delayTimeAttack50,
          &TwoAttackBossDef::delayTimeAttack50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BossArena arena({.bossIndex = c.boss});
        // Set before the spawn, so the first choice of attack already sees this health; Watch is
        // given the same percent for the time after.
        BossArena::SetTrainPercent(c.percent);
        // Must exist before the spawn, or the first "Delay" line could be missed.
        LogCapture log;
        BaseBoss* boss = arena.Spawn();
        const int damage = boss->currentDamage;
        // Stops as soon as the expected number of strikes is reached, with 90 seconds as the
        // limit.
        const auto strikes =
            arena.Watch(*boss, 0, 90, c.percent, [&](const auto& s) { return s.size() >= c.attacks.size(); });
        EXPECT_EQ(BossArena::Numbers(strikes), c.attacks);
        const std::vector<Scheduled> scheduled = ScheduledAttacks(log);
        // A further attack may already be scheduled, so more lines are accepted. Fewer must stop
        // the test here, because the loop indexes by the expected count.
        ASSERT_GE(scheduled.size(), c.delays.size());
        for (size_t i = 0; i < c.delays.size(); ++i) {
            // For Gobbo at 60 % and i = 0 this compares the first logged wait with
            // delayTimeAttack5080, and the next line expects attack 1.
            EXPECT_FLOAT_EQ(scheduled[i].delay, Pattern(arena, c.boss).*c.delays[i]) << "attack " << i + 1;
            EXPECT_EQ(scheduled[i].attack, c.attacks[i]);
        }
        // Each strike lands on its animation's event with the boss's damage.
        BossArena::SetTrainPercent(c.percent);
        // Health was just put back to the row's percent, so the first drop from here is the damage
        // of a single strike. Two seconds are allowed for it to land.
        const int before = BossArena::Train().currentHp;
        ASSERT_TRUE(arena.RunUntil([&] { return BossArena::Train().currentHp < before; }, 2));
        EXPECT_EQ(BossArena::Train().currentHp, before - damage);
    }
}

// An attack made in a lower band does not use up the opening attack of the top band. At 60 % the
// boss makes attack 1 and waveAttack becomes 1; once the train is at 80 %, attack 1 comes again
// with the start delay, and attack 2 follows with the 80 % delay.
TEST(Bosses, GobboHealedBackTo80PercentMakesItsStartAttackAgain) {
    BossArena arena({.bossIndex = kGobbo});
    const TwoAttackBossDef& def = Pattern(arena, kGobbo);
    BossArena::SetTrainPercent(0.6f);
    LogCapture log;
    // Spawned as its concrete type because waveAttack is read below.
    auto* boss = arena.SpawnAs<GobboBoss>();
    auto first = arena.Watch(*boss, 0, 30, 0.6f, [](const auto& s) { return !s.empty(); });
    EXPECT_EQ(BossArena::Numbers(first), (std::vector<int>{1}));
    EXPECT_EQ(boss->waveAttack, 1);
    auto later = arena.Watch(*boss, 0, 60, 0.8f, [](const auto& s) { return s.size() >= 2; });
    EXPECT_EQ(BossArena::Numbers(later), (std::vector<int>{1, 2}));
    const std::vector<Scheduled> scheduled = ScheduledAttacks(log);
    ASSERT_GE(scheduled.size(), 3u);
    EXPECT_FLOAT_EQ(scheduled[0].delay, def.delayTimeAttack5080);
    EXPECT_FLOAT_EQ(scheduled[1].delay, def.delayTimeStartAttack) << "the first attack at 80 % or more";
    EXPECT_FLOAT_EQ(scheduled[2].delay, def.delayTimeAttack80);
}

TEST(Bosses, TheKillingHitPlaysTheHitTheDeadSoundAndHalfASecondLaterTheDefeat) {
    BossArena arena({.bossIndex = kGobbo});
    BaseBoss* boss = arena.Spawn();
    arena.game().RunFor(1);
    // Taken after the first second, so the spawn sound is not among those compared.
    const size_t heard = SoundManager::Instance()->played.size();
    // Damage equal to the remaining hit points is enough to kill: 0 already counts as dead.
    boss->TakeDamage(boss->currentHp, false);
    const float killedAt = arena.now();
    // No step runs between the hit and this check, so both sounds must be played inside
    // TakeDamage, in this order.
    EXPECT_EQ(SoundsSince(heard),
              (std::vector<SingleSoundFx>{SingleSoundFx::SpiderCreepTakeDamage, boss->deadSound.type}));
    // The list of sounds is fetched anew on each check, because it is a copy and would not show a
    // sound played later.
    ASSERT_TRUE(arena.RunUntil(
        [&] {
            const auto s = SoundsSince(heard);
            return std::find(s.begin(), s.end(), SingleSoundFx::BossDefeat) != s.end();
        },
        2));
    // Time moves in whole steps, so the sound can be noticed a frame late. One and a half frames,
    // 0.025 s, cover that and some rounding.
    EXPECT_NEAR(arena.now() - killedAt, 0.5f, 1.5f * kFrame);
}

TEST(Bosses, AKilledBossDropsWhatItCarriesSlidesOffAndEndsItsPartOfTheTurn) {
    struct Case {
        const char* name;
        bool egg;
        bool exp;
    } cases[] = {{"both rewards", true, true}, {"no rewards", false, false}, {"seeds only", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BossArena arena({.bossIndex = kGobbo, .tune = [&](GameData& d) {
                             Def(d, "Gobbo").isHasEggReward = c.egg;
                             Def(d, "Gobbo").isHasExpReward = c.exp;
                         }});
        // Held by Ref, because the boss is destroyed during the test and the Ref then tests false.
        Ref<BaseBoss> boss = arena.Spawn();
        arena.game().RunFor(2);
        // Kept from before the kill: both the egg's place and the length of the slide are measured
        // from here.
        const Vec3 at = boss->transform().position();
        const int seeds = SeedsOnField();
        // Five more than is left, which gives the -5 expected next.
        boss->TakeDamage(boss->currentHp + 5, true);
        EXPECT_EQ(boss->currentHp, -5) << "the killing hit may take it below 0";
        EXPECT_TRUE(boss->IsDeath());
        EXPECT_FALSE(boss->collider2D->enabled()) << "no more hits";
        EXPECT_FALSE(boss->healBar->gameObject().activeSelf());
        EXPECT_EQ(BossArena::Anim(*boss), boss->def->deathAnim);
        EXPECT_EQ(SeedsOnField() - seeds, c.exp ? boss->def->expSeedCount : 0);
        EXPECT_EQ(GameManager::Instance()->isHasEgg, c.egg);
        // The egg is looked at only in the row that drops one.
        if (c.egg) {
            EXPECT_NEAR(GameManager::Instance()->egg->transform().position().x, at.x, 1.5f);
        }
        boss->TakeDamage(100, false);
        EXPECT_EQ(boss->currentHp, -5) << "hits on a dead boss are ignored";

        // It slides to x -15 at its walking speed, then is gone and the turn may end.
        const float slide = (at.x + 15) / boss->def->speedMove;
        arena.game().RunFor(slide - 0.2f);
        ASSERT_TRUE(boss);
        // The turn must stay open while the body is still sliding.
        EXPECT_TRUE(BossArena::Level().isHasBossInTurn);
        arena.game().RunFor(0.3f);
        EXPECT_FALSE(boss) << "destroyed at the end of the slide";
        EXPECT_FALSE(BossArena::Level().isHasBossInTurn);
        EXPECT_FALSE(BossArena::Level().isHasBossInCheckpoint);
    }
}

// The wait before an attack is a tween under the instance id, so a death that left it running
// would still let the strike through.
TEST(Bosses, DeathCancelsThePendingAttack) {
    BossArena arena({.bossIndex = kGobbo});
    BaseBoss* boss = arena.Spawn();
    // Killed while it waits at its point before attack 1.
    ASSERT_TRUE(arena.RunUntil([&] { return arena.world().tweens().Count(TweenId(boss->instanceId)) > 0; }));
    // Read before the kill; the train must hold exactly this much five seconds later.
    const int hp = BossArena::Train().currentHp;
    boss->TakeDamage(boss->currentHp, false);
    const auto strikes = arena.Watch(*boss, 0, 5);
    EXPECT_TRUE(strikes.empty());
    EXPECT_EQ(BossArena::Train().currentHp, hp);
}

TEST(Bosses, ATrainLossIdlesTheBossAndARevivalResumesItsPattern) {
    BossArena arena({.bossIndex = kGobbo});
    auto* boss = arena.SpawnAs<GobboBoss>();
    BossArena::SetTrainPercent(0.9f);
    arena.Watch(*boss, 0, 30, 0.9f, [](const auto& s) { return !s.empty(); });
    BossArena::Level().TrainLose();
    EXPECT_EQ(BossArena::Anim(*boss), boss->def->idleAnim);
    // The wait is filed under the instance id and the walk under the transform, so both counts
    // must be 0 for the boss to be at rest.
    EXPECT_EQ(arena.world().tweens().Count(TweenId(boss->instanceId)), 0);
    EXPECT_EQ(arena.world().tweens().Count(&boss->transform()), 0);
    const Vec3 stood = boss->transform().position();
    EXPECT_TRUE(arena.Watch(*boss, 0, 8).empty()) << "it stands still";
    // Compared exactly, since nothing may move the boss at all.
    EXPECT_EQ(boss->transform().position().x, stood.x);

    // After a revival it walks back to its point and goes on with attack 2 (its first attack is behind).
    BossArena::SetTrainPercent(1);
    BossArena::Level().Revival();
    EventDispatcher::PostEvent(&BossArena::Level(), EventID::StopShoot);  // the gun holds its fire
    // At full health only attack 2 follows the opening attack, so {2, 2} shows that the revival
    // continued the series; a fresh start would give {1, 2}.
    const auto resumed = arena.Watch(*boss, 0, 30, 1.0f, [](const auto& s) { return s.size() >= 2; });
    EXPECT_EQ(BossArena::Numbers(resumed), (std::vector<int>{2, 2}));
}

TEST(Bosses, ARevivalDuringAnAttackResumesOnePatternNotTwo) {
    // The train fell while the boss was on its way back: that walk must not go on beside the new one.
    BossArena arena({.bossIndex = kGobbo});
    auto* boss = arena.SpawnAs<GobboBoss>();
    arena.Watch(*boss, 0, 30, 0.9f, [](const auto& s) { return !s.empty(); });
    arena.game().RunFor(1.2f);  // the strike is over; it walks back
    // Called directly, without a train loss first, so the old walk is still running when the
    // pattern is told to resume.
    boss->ContinueAttack();
    const auto strikes = arena.Watch(*boss, 0, 24, 0.9f);
    const TwoAttackBossDef& def = Pattern(arena, kGobbo);
    // One pattern: a walk back, the wait and the attack take well over the wait alone.
    ASSERT_GE(strikes.size(), 2u);
    // Two patterns running side by side would put their strikes between each other. With a wait of
    // 2 s and a second pattern 1 s behind, some gap would be about 1 s, less than a single wait.
    for (size_t i = 1; i < strikes.size(); ++i)
        EXPECT_GT(strikes[i].time - strikes[i - 1].time, def.delayTimeAttack80);
}

// With the train at 0 there is no band to attack in: the boss ends in its idle animation and makes
// no strike in ten seconds.
TEST(Bosses, AtATrainWithNoHitPointsLeftTheBossWaits) {
    BossArena arena({.bossIndex = kGobbo});
    BossArena::SetTrainPercent(0);
    BaseBoss* boss = arena.Spawn();
    EXPECT_TRUE(arena.Watch(*boss, 0, 10, 0.0f).empty());
    EXPECT_EQ(BossArena::Anim(*boss), boss->def->idleAnim);
}
