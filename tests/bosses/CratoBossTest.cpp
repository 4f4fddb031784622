/*
 * Plays the fight against the two-stage boss in the real scene: the big boss attacks, falls,
 * bursts and gives way to two halves, and the turn lasts until both are dead. Most tests spawn the
 * big boss through the arena, kill it with damage equal to its remaining hit points and step the
 * game until it is hidden, which is when the halves are out. The big boss holds the halves in its
 * own list, so pointers to them are good only while it exists. Attacks run on animation track 1,
 * above the walk on track 0.
 */
#include <gtest/gtest.h>

#include "bosses/BossArena.h"
#include "bosses/CratoBoss.h"
#include "bosses/CratoMiniBoss.h"
#include "core/GameManager.h"
#include "enemies/ExpsPooling.h"
#include "platform/log/Log.h"
#include "platform/tween/TweenEngine.h"
#include "platform/world/ParticleEffect.h"
#include "scene/GameData.h"
#include "ui/HealBar.h"

using namespace rg;
using rgtest::BossArena;

namespace {

// The length of one step in seconds; time tolerances are given as multiples of it, so 3 * kFrame
// is 0.05 s.
constexpr float kFrame = 1.0f / 60;
// The index in `baseBoss`, which is also the boss index written to the level table.
constexpr int kCrato = 2;

// The numbers are captured by value because the arena calls `tune` after this function has
// returned.
BossArena::Options CratoWith(int damage, int hp) {
    return {.bossIndex = kCrato, .tune = [damage, hp](GameData& d) {
                // Only the big boss's template is changed. The halves' own template stays as it
                // is, so a change in their numbers can come only from the big boss.
                for (auto& t : d.bossContent.templates)
                    if (t->kind == BossKind::CratoBoss) {
                        t->BaseDamage = damage;
                        t->Hp = hp;
                    }
            }};
}

// The cast relies on the template at kCrato being of kind CratoBoss.
const CratoBossDef& Big(BossArena& arena) {
    return static_cast<const CratoBossDef&>(*arena.data().bossContent.baseBoss[kCrato]);
}

// Kills the big boss and waits until its halves are out.
std::vector<CratoMiniBoss*> Halves(BossArena& arena, CratoBoss& crato) {
    // Damage equal to the current hit points kills at once; the big boss is hidden only after its
    // death animation and the burst, hence the wait.
    crato.TakeDamage(crato.currentHp, false);
    EXPECT_TRUE(arena.RunUntil([&] { return !crato.gameObject().activeSelf(); }, 10))
        << "the halves never came";
    // Plain pointers into the big boss's list, or an empty vector when it was never made; callers
    // check for two before they index.
    std::vector<CratoMiniBoss*> out;
    if (crato.cratoMiniBosses)
        for (auto& h : *crato.cratoMiniBosses)
            out.push_back(h.get());
    return out;
}

// Counts every active seed on the field, so tests take the number before and after a death and
// compare the difference.
int SeedsOnField() {
    return ExpsPooling::Instance()->ActiveSeedCount();
}

}  // namespace

TEST(CratoBoss, TheBigBossAt70PercentAttacks1Then1212) {
    BossArena arena({.bossIndex = kCrato});
    BossArena::SetTrainPercent(0.7f);
    auto* crato = arena.SpawnAs<CratoBoss>();
    ASSERT_NE(crato, nullptr);
    // The health is put back to 70 % each frame, so the strikes cannot push the train into another
    // band. Watching ends at the fifth strike, or after 120 s.
    const auto strikes = arena.Watch(*crato, 1, 120, 0.7f, [](const auto& s) { return s.size() >= 5; });
    EXPECT_EQ(BossArena::Numbers(strikes), (std::vector<int>{1, 1, 2, 1, 2}));
    EXPECT_EQ(BossArena::Anim(*crato, 0), crato->def->moveAnim) << "it strikes over its walk";
}

TEST(CratoBoss, TheHalvesTakeAShareOfTheBigBossesNumbers) {
    struct Case {
        int damage, hp;
        int halfDamage, halfHp;
    } cases[] = {{25, 3000, 20, 1500}, {15, 3000, 12, 1500}, {5, 1001, 4, 500}};
    // Damage comes to four fifths (25 gives 20, 15 gives 12, 5 gives 4) and hit points to one
    // half. The odd 1001 shows that the fraction is dropped: 500, not 501.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.damage) + " damage, " + std::to_string(c.hp) + " hit points");
        BossArena arena(CratoWith(c.damage, c.hp));
        auto* crato = arena.SpawnAs<CratoBoss>();
        EXPECT_EQ(crato->currentDamage, c.damage);
        EXPECT_EQ(crato->totalHp, c.hp);
        for (CratoMiniBoss* half : Halves(arena, *crato)) {
            ASSERT_NE(half, nullptr);
            EXPECT_EQ(half->currentDamage, c.halfDamage);
            EXPECT_EQ(half->currentHp, c.halfHp);
            EXPECT_EQ(half->healBar->maxHp, c.halfHp);
        }
    }
}

TEST(CratoBoss, TheFallenBigBossBurstsAndGivesWayToTwoHalvesAtItsOffsets) {
    BossArena arena({.bossIndex = kCrato});
    auto* crato = arena.SpawnAs<CratoBoss>();
    arena.game().RunFor(2);
    // Taken before the kill, so that seeds already lying there do not count as the boss's drop.
    const int seeds = SeedsOnField();
    crato->TakeDamage(crato->currentHp, false);
    EXPECT_EQ(BossArena::Anim(*crato), crato->def->deathAnim);
    EXPECT_TRUE(crato->healBar->gameObject().activeSelf()) << "its bar stays until it is hidden";
    EXPECT_EQ(SeedsOnField(), seeds) << "the big boss drops nothing";
    EXPECT_FALSE(GameManager::Instance()->isHasEgg);
    EXPECT_FALSE(crato->spawnFx->gameObject().activeSelf());

    // The halves are made hidden while it falls; the burst comes when the death animation ends.
    ASSERT_TRUE(
        arena.RunUntil([&] { return crato->cratoMiniBosses && crato->cratoMiniBosses->size() == 2; }, 1));
    // The list is filled while the halves are still inactive; its size alone does not mean that
    // they have entered the fight.
    for (auto& half : *crato->cratoMiniBosses)
        EXPECT_FALSE(half->gameObject().activeSelf());
    EXPECT_EQ((*crato->cratoMiniBosses)[0]->skeleton->skeletonDataName(), Big(arena).cratoMiniBossAssets[0]);
    EXPECT_EQ((*crato->cratoMiniBosses)[1]->skeleton->skeletonDataName(), Big(arena).cratoMiniBossAssets[1]);
    ASSERT_TRUE(arena.RunUntil([&] { return crato->spawnFx->isPlaying(); }, 3));
    const float burst = arena.now();

    // At least a second of burst, then the halves stand where the big boss now is, plus their offsets.
    ASSERT_TRUE(arena.RunUntil([&] { return !crato->gameObject().activeSelf(); }, 3));
    // The big boss is hidden one second after the burst began, give or take three steps.
    EXPECT_NEAR(arena.now() - burst, 1, 3 * kFrame);
    // Read once the big boss is hidden, since it may have moved while falling; the offsets count
    // from this last place.
    const Vec3 at = crato->transform().position();
    for (size_t i = 0; i < 2; ++i) {
        CratoMiniBoss& half = *(*crato->cratoMiniBosses)[i];
        EXPECT_TRUE(half.gameObject().activeSelf());
        const Vec3 p = half.transform().position();
        // The height must fit exactly, while x gets some room because a half starts moving
        // sideways as soon as it is out.
        EXPECT_NEAR(p.y, at.y + Big(arena).bosssMiniOffset[i].y, 1e-4f);
        EXPECT_NEAR(p.x, at.x + Big(arena).bosssMiniOffset[i].x, 0.2f) << "it has barely moved yet";
        // The rewards are split: the first half carries the egg, the second the experience seeds.
        EXPECT_EQ(half.isHasEggReward, i == 0);
        EXPECT_EQ(half.isHasExpReward, i == 1);
    }
    EXPECT_FALSE(crato->spawnFx->isPlaying());
    EXPECT_TRUE(BossArena::Level().isHasBossInTurn);
}

TEST(CratoBoss, TheSecondHalfWaitsHalfASecondLongerBeforeItsFirstAttack) {
    BossArena arena({.bossIndex = kCrato});
    auto* crato = arena.SpawnAs<CratoBoss>();
    std::vector<CratoMiniBoss*> halves = Halves(arena, *crato);
    ASSERT_EQ(halves.size(), 2u);
    EXPECT_FLOAT_EQ(halves[1]->delayTimeStartAttack - halves[0]->delayTimeStartAttack, 0.5f);
    // What a player sees: each half stands at its point that much longer before it walks in.
    float stood[2] = {0, 0};
    // Starting from the present positions keeps the first comparison from seeing a false jump.
    float last[2] = {halves[0]->transform().position().x, halves[1]->transform().position().x};
    bool arrived[2] = {false, false}, left[2] = {false, false};
    for (int f = 0; f < 60 * 12 && !(left[0] && left[1]); ++f) {
        arena.game().Step();
        for (int i = 0; i < 2; ++i) {
            const float x = halves[static_cast<size_t>(i)]->transform().position().x;
            const bool still = std::abs(x - last[i]) < 1e-5f;
            // A half goes through three stages: moving in, standing, gone. Each step without
            // movement adds 1/60 s to `stood`; the first movement after that sets `left`, and
            // later stops no longer count. A half that stands for 90 steps has stood for 1.5 s.
            if (still && !left[i]) {
                arrived[i] = true;
                stood[i] += kFrame;
            } else if (arrived[i]) {
                left[i] = true;
            }
            last[i] = x;
        }
    }
    ASSERT_TRUE(left[0] && left[1]);
    // The difference is what counts, as both walks and waits have a length of their own; each
    // measurement may be off by a step.
    EXPECT_NEAR(stood[1] - stood[0], 0.5f, 2 * kFrame);
}

TEST(CratoBoss, TheTurnEndsOnlyWhenBothHalvesAreDeadInEitherOrder) {
    // Both orders are played, because the rewards belong to a fixed half and not to the first or
    // last one to die.
    for (int first : {0, 1}) {
        SCOPED_TRACE("half " + std::to_string(first) + " dies first");
        BossArena arena({.bossIndex = kCrato});
        // A Ref turns empty when its object is destroyed, which the end of the test checks; a
        // plain pointer would dangle there.
        Ref<CratoBoss> crato = arena.SpawnAs<CratoBoss>();
        std::vector<CratoMiniBoss*> halves = Halves(arena, *crato);
        ASSERT_EQ(halves.size(), 2u);
        Ref<CratoMiniBoss> a = halves[static_cast<size_t>(first)], b = halves[static_cast<size_t>(1 - first)];
        arena.game().RunFor(1);

        const int seeds = SeedsOnField();
        a->TakeDamage(a->currentHp, false);
        EXPECT_EQ(GameManager::Instance()->isHasEgg, first == 0) << "the first half carries the egg";
        // With `first` 0 the egg appears and the seed count stays; with `first` 1 it is the other
        // way round.
        EXPECT_EQ(SeedsOnField() - seeds, first == 1 ? a->def->expSeedCount : 0) << "the second the seeds";
        ASSERT_TRUE(arena.RunUntil([&] { return !a->gameObject().activeSelf(); }, 10))
            << "slides off, hidden";
        // One more step gives a pending destruction the time to happen, so that "hidden, not
        // destroyed" is really tested.
        arena.game().Step();
        EXPECT_TRUE(a) << "hidden, not destroyed";
        EXPECT_TRUE(crato);
        EXPECT_TRUE(BossArena::Level().isHasBossInTurn);
        EXPECT_EQ(BossArena::Level().FindBossMini(), b.get());

        // Cleared so that the next check sees only what the other half's death brings, not the egg
        // of the first.
        GameManager::Instance()->isHasEgg = false;
        const int seeds2 = SeedsOnField();
        b->TakeDamage(b->currentHp, false);
        EXPECT_EQ(GameManager::Instance()->isHasEgg, first == 1);
        EXPECT_EQ(SeedsOnField() - seeds2, first == 0 ? b->def->expSeedCount : 0);
        ASSERT_TRUE(arena.RunUntil([&] { return !BossArena::Level().isHasBossInTurn; }, 10));
        arena.game().Step();
        EXPECT_FALSE(crato) << "the big boss and its halves go together";
        EXPECT_FALSE(a);
        EXPECT_FALSE(b);
    }
}

TEST(CratoBoss, FindBossMiniGivesTheGunnerALivingHalfOnceTheBigBossIsHidden) {
    BossArena arena({.bossIndex = kCrato});
    auto* crato = arena.SpawnAs<CratoBoss>();
    // Three phases are asked for: before the split there is no half to aim at, afterwards the
    // first living one in list order, and none once both are dying. No step runs between a kill
    // and the next question, so a half must stop being a target at the moment of its death, not
    // when it is hidden.
    EXPECT_EQ(BossArena::Level().FindBossMini(), nullptr) << "the big boss itself is the target";
    EXPECT_EQ(crato->FindBossMini(), nullptr) << "no halves yet";
    std::vector<CratoMiniBoss*> halves = Halves(arena, *crato);
    ASSERT_EQ(halves.size(), 2u);
    EXPECT_EQ(BossArena::Level().FindBossMini(), halves[0]);
    halves[0]->TakeDamage(halves[0]->currentHp, false);
    EXPECT_EQ(BossArena::Level().FindBossMini(), halves[1]) << "a dying half is no target";
    halves[1]->TakeDamage(halves[1]->currentHp, false);
    EXPECT_EQ(BossArena::Level().FindBossMini(), nullptr);
    EXPECT_TRUE(crato->AllMiniDeath());
}

TEST(CratoBoss, ATrainLossIdlesBothHalvesAndARevivalResumesEachFromItsNextStep) {
    BossArena arena({.bossIndex = kCrato});
    auto* crato = arena.SpawnAs<CratoBoss>();
    std::vector<CratoMiniBoss*> halves = Halves(arena, *crato);
    ASSERT_EQ(halves.size(), 2u);
    // Both well into their series.
    arena.WatchAll({halves[0], halves[1]}, 1, 20, 1.0f,
                   [](const auto& s) { return s[0].size() >= 1 && s[1].size() >= 1; });
    LogCapture log;
    BossArena::Level().TrainLose();
    EXPECT_EQ(log.Count("Set idle trian losse mini"), 2);
    for (CratoMiniBoss* h : halves) {
        EXPECT_EQ(BossArena::Anim(*h), h->def->idleAnim);
        // Tweens can be filed under the boss's own id or under its transform; both must be gone,
        // or a waiting attack or a walk would go on after the loss.
        EXPECT_EQ(arena.world().tweens().Count(TweenId(h->instanceId)), 0);
        EXPECT_EQ(arena.world().tweens().Count(&h->transform()), 0);
    }
    const int hp = BossArena::Train().currentHp;
    arena.game().RunFor(6);
    EXPECT_EQ(BossArena::Train().currentHp, hp) << "idle halves strike nothing";

    // Noted before the revival, because the resumed fight moves the counters on.
    const int steps[2] = {halves[0]->waveAttack, halves[1]->waveAttack};
    BossArena::Level().Revival();
    // Silences the gun as Spawn() does, so that its shots do not kill a half while it is being
    // watched.
    EventDispatcher::PostEvent(&BossArena::Level(), EventID::StopShoot);
    EXPECT_GE(steps[0], 1);
    EXPECT_GE(steps[1], 1);
    const auto strikes = arena.WatchAll({halves[0], halves[1]}, 1, 20, 1.0f,
                                        [](const auto& s) { return !s[0].empty() && !s[1].empty(); });
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE("half " + std::to_string(i) + " after step " + std::to_string(steps[i]));
        ASSERT_FALSE(strikes[i].empty());
        // After attack 1 comes attack 2; after attack 2 the walk to its post and attack 1 there.
        EXPECT_EQ(strikes[i][0].anim,
                  steps[i] == 1 ? halves[i]->mini->attack2Anim : halves[i]->mini->attack1Anim);
    }
}

TEST(CratoBoss, AHalfResumedInItsCombinationGoesOnWithItAtItsPost) {
    BossArena arena({.bossIndex = kCrato});
    auto* crato = arena.SpawnAs<CratoBoss>();
    std::vector<CratoMiniBoss*> halves = Halves(arena, *crato);
    ASSERT_EQ(halves.size(), 2u);
    CratoMiniBoss& half = *halves[0];
    // Attack 1, attack 2, then the walk to its post and the first combination (attack 1 and 2).
    const auto series = arena.Watch(half, 1, 60, 1.0f, [](const auto& s) { return s.size() >= 6; });
    // The opening pair 1, 2 and then two rounds of the combination at the post.
    EXPECT_EQ(BossArena::Numbers(series), (std::vector<int>{1, 2, 1, 2, 1, 2}));
    ASSERT_TRUE(half.isComboStarted);
    const float post = half.transform().position().x;
    // A half's post may lie up to 0.3 to either side of the configured x, so the actual place is
    // kept for the comparison after the revival.
    EXPECT_NEAR(post, half.mini->positionAttack2X, 0.3f + 1e-4f);

    BossArena::Level().TrainLose();
    arena.game().RunFor(3);
    BossArena::Level().Revival();
    EventDispatcher::PostEvent(&BossArena::Level(), EventID::StopShoot);
    const auto resumed = arena.Watch(half, 1, 20, 1.0f, [](const auto& s) { return s.size() >= 4; });
    // The combination goes on in pairs. The equal x below shows that the walk to the post was not
    // repeated.
    EXPECT_EQ(BossArena::Numbers(resumed), (std::vector<int>{1, 2, 1, 2}));
    EXPECT_FLOAT_EQ(half.transform().position().x, post) << "it strikes from its post, without walking";
}

TEST(CratoBoss, ItsStrikesLandAtTheHeadPointAndALastStrikeOfTheFallenBossDoesNot) {
    BossArena arena({.bossIndex = kCrato});
    auto* crato = arena.SpawnAs<CratoBoss>();
    LogCapture log;
    const int hp = BossArena::Train().currentHp;
    // Stops in the very frame of the hit, so the effect is compared with the head before either
    // can move on.
    ASSERT_TRUE(arena.RunUntil([&] { return BossArena::Train().currentHp < hp; }, 20));
    EXPECT_EQ(BossArena::Train().currentHp, hp - crato->currentDamage);
    EXPECT_EQ(BossArena::Lines(log, "Attack"), 1);
    EXPECT_NEAR(BossArena::Train().bossHitFx->transform().position().x,
                crato->headAttackPos->transform().position().x, 1e-3f);

    // Killed as its next attack starts: the strike under way hurts nobody.
    ASSERT_TRUE(arena.RunUntil([&] { return BossArena::Anim(*crato, 1) == ""; }, 5));
    ASSERT_TRUE(arena.RunUntil([&] { return BossArena::Anim(*crato, 1) != ""; }, 20));
    crato->TakeDamage(crato->currentHp, false);
    // Read after the kill; the two seconds that follow give the cut-off attack time to reach its
    // strike if it were still running.
    const int before = BossArena::Train().currentHp;
    arena.game().RunFor(2);
    EXPECT_EQ(BossArena::Train().currentHp, before);
}
