#include <gtest/gtest.h>

#include <functional>

#include "bosses/BossArena.h"
#include "bosses/CratoBoss.h"
#include "bosses/CratoMiniBoss.h"
#include "bosses/GobboBoss.h"
#include "bosses/SpiderTrainBoss.h"
#include "platform/log/Log.h"
#include "platform/tween/TweenEngine.h"
#include "scene/GameData.h"

using namespace rg;
using rgtest::BossArena;

namespace {

// What the log said in each frame, beside what the boss was doing.
struct Frame {
    std::vector<std::string> lines;
    bool walking;      // a move of the boss's transform runs
    bool walkEnded;    // a move ran the frame before and none runs now
    std::string anim;  // track 0
    std::string lastAnim;
    bool attackCompleted;  // the attack on track 0 reached its end in this frame
};

std::vector<Frame> Record(BossArena& arena, LogCapture& log, BaseBoss& boss, int frames,
                          const std::function<void(int)>& each = nullptr) {
    std::vector<Frame> out;
    Ref<BaseBoss> alive = &boss;
    size_t seen = log.lines().size();
    bool wasWalking = arena.world().tweens().Count(&boss.transform()) > 0;
    std::string lastAnim = BossArena::Anim(boss);
    bool wasComplete = false;
    for (int i = 0; i < frames && alive; ++i) {
        if (each) each(i);
        arena.game().Step();
        if (!alive) break;
        Frame f;
        for (size_t k = seen; k < log.lines().size(); ++k)
            f.lines.push_back(log.lines()[k].text);
        seen = log.lines().size();
        f.walking = arena.world().tweens().Count(&alive->transform()) > 0;
        f.walkEnded = wasWalking && !f.walking;
        f.anim = BossArena::Anim(*alive);
        f.lastAnim = lastAnim;
        const TrackEntry* e = alive->skeleton->state().current(0);
        const bool complete = e && e->name().find("Attack") == 0 && e->completedOnce();
        f.attackCompleted = complete && !wasComplete;
        wasComplete = complete;
        wasWalking = f.walking;
        lastAnim = f.anim;
        out.push_back(f);
    }
    return out;
}

bool Has(const Frame& f, const std::string& line) {
    return std::find(f.lines.begin(), f.lines.end(), line) != f.lines.end();
}

}  // namespace

TEST(BossLog, GobbosStepsAreLoggedAsTheyHappen) {
    BossArena arena({.bossIndex = 1});
    const auto& def = static_cast<const TwoAttackBossDef&>(*arena.data().bossContent.baseBoss[1]);
    BossArena::SetTrainPercent(0.9f);
    LogCapture log;
    BaseBoss* boss = arena.Spawn();
    EXPECT_EQ(BossArena::Lines(log, "Move back to start position"), 1)
        << "the walk in starts with the set-up";
    // 90 % for two attacks, then 60 %, then 40 %.
    int strikes = 0;
    std::vector<Frame> frames = Record(arena, log, *boss, 60 * 60, [&](int) {
        const int done = BossArena::Lines(log, "Check To Attack");
        BossArena::SetTrainPercent(done < 2 ? 0.9f : done < 4 ? 0.6f : 0.4f);
    });
    int checks = 0, walksBack = 0;
    for (const Frame& f : frames) {
        if (f.anim.find("Attack") == 0 && f.lastAnim != f.anim) ++strikes;
        // Each check comes the moment the boss stands at its waiting point, with its band and its wait.
        if (Has(f, "Check To Attack")) {
            ++checks;
            EXPECT_TRUE(f.walkEnded) << "check " << checks;
            ASSERT_EQ(f.lines.size(), 3u);
            EXPECT_EQ(f.lines[0], "Check To Attack");
            const char* band = checks <= 2   ? "Percent > 80"
                               : checks <= 4 ? "50 < Percent > 80"
                                             : "Percent < 50 -> ";
            EXPECT_EQ(f.lines[1], band) << "check " << checks;
            const float delay = checks == 1   ? def.delayTimeStartAttack
                                : checks == 2 ? def.delayTimeAttack80
                                : checks <= 4 ? def.delayTimeAttack5080
                                              : def.delayTimeAttack50;
            const int attack = checks == 1 ? 1 : checks == 2 ? 2 : checks % 2 == 1 ? 1 : 2;
            EXPECT_EQ(f.lines[2], fmt::format("Delay {} to attack {}", delay, attack)) << "check " << checks;
        }
        // The walk back starts the moment an attack animation is over.
        if (Has(f, "Move back to start position")) {
            ++walksBack;
            EXPECT_TRUE(f.attackCompleted) << "walk back " << walksBack;
        }
        if (checks == 6) break;
    }
    EXPECT_EQ(checks, 6);
    EXPECT_EQ(walksBack, 5);
    EXPECT_EQ(strikes, 5);
}

TEST(BossLog, CratoLogsItsTrainItsStrikesAndItsHalvesIdling) {
    BossArena arena({.bossIndex = 2});
    LogCapture log;
    auto* crato = arena.SpawnAs<CratoBoss>();
    EXPECT_EQ(BossArena::Lines(log, "Train Train"), 1) << "the train it fights, by name, as it starts";
    // The strike and its log line come in one frame.
    log.Clear();
    const int trainHp = BossArena::Train().currentHp;
    ASSERT_TRUE(arena.RunUntil([&] { return BossArena::Train().currentHp < trainHp; }, 20));
    EXPECT_EQ(BossArena::Lines(log, "Attack"), 1);

    crato->TakeDamage(crato->currentHp, false);
    ASSERT_TRUE(arena.RunUntil([&] { return !crato->gameObject().activeSelf(); }, 10));
    log.Clear();
    EXPECT_EQ(BossArena::Lines(log, "Train Train"), 0);
    (*crato->cratoMiniBosses)[0]->TakeDamage((*crato->cratoMiniBosses)[0]->currentHp, false);
    BossArena::Level().TrainLose();
    EXPECT_EQ(BossArena::Lines(log, "Set idle trian losse mini"), 1) << "only the living half";
}

TEST(BossLog, TheRaiderLogsTheTrainsHealthAndItsLeaveAndTheLevelItsStop) {
    BossArena arena({.bossIndex = 3});
    BossArena::SetTrainPercent(0.5f);
    LogCapture log;
    Ref<BaseBoss> spider = arena.Spawn();
    // Meeting a train below its threshold: a closing attack, then at its next check the fraction and the
    // band.
    std::vector<Frame> frames =
        Record(arena, log, *spider, 60 * 14, [](int) { BossArena::SetTrainPercent(0.5f); });
    int at = -1;
    for (size_t i = 0; i < frames.size(); ++i)
        if (Has(frames[i], "Check To Attack 0.5")) {
            at = static_cast<int>(i);
            break;
        }
    ASSERT_GE(at, 0);
    EXPECT_TRUE(frames[static_cast<size_t>(at)].walkEnded);
    EXPECT_TRUE(Has(frames[static_cast<size_t>(at)], "Percent < 0.5"));

    // When its part of the turn is over and the travel time has run out, the level stops the train.
    BossArena::Level().isEnoughTimeToStopTrain = true;
    log.Clear();
    ASSERT_TRUE(spider) << "still at its closing attacks";
    spider->TakeDamage(spider->currentHp, false);
    ASSERT_TRUE(arena.RunUntil([&] { return !BossArena::Level().isHasBossInTurn; }, 20));
    EXPECT_EQ(BossArena::Lines(log, "Stop ga khi Boss chết"), 1);
}
