#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/BotPlayer.h"
#include "app/GameSession.h"
#include "app/Simulator.h"
#include "core/SaveKeyName.h"
#include "platform/store/MemoryStore.h"
#include "ui/Pause.h"
#include "ui/UiManager.h"

using namespace rg;
using Outcome = Simulator::LevelResult::Outcome;

namespace {

// The whole game on the shipped data and a save past the lesson, not yet started (the simulator starts it).
std::unique_ptr<GameSession> LessonSeen() {
    GameSession::Options o;
    o.dataDir = std::string(RG_SOURCE_DIR) + "/data";
    auto store = std::make_unique<MemoryStore>();
    store->SetInt(SaveKeyName::TutorialShowed, 1);
    o.store = std::move(store);
    std::vector<std::string> errors;
    auto session = GameSession::Create(std::move(o), errors);
    EXPECT_TRUE(session) << (errors.empty() ? "" : errors.front());
    return session;
}

}  // namespace

// A level left to the home screen is written down as left, timed from its start to the leave; starting
// it again opens a new entry, timed afresh, so a leaver on a long level is never taken for stalled.
TEST(Simulator, ALevelLeftToHomeCountsAsLeftAndItsNextStartIsTimedAfresh) {
    auto session = LessonSeen();
    ASSERT_TRUE(session);
    World& w = session->world();
    // Walks out of the first fight second of its first two plays, then plays the level to its end.
    BotPlayer leaver(BotPlayer::Kind::Leaver, 3);
    leaver.SetLeaveChancePerSecond(1);
    std::vector<double> starts, leaves;
    int exitsSeen = 0;
    Simulator::Options run;
    run.levels = 3;
    run.maxLevelSeconds = 600;
    run.levelStarted = [&](World& world, int) { starts.push_back(world.time().time()); };
    run.input = [&](World& world) {
        if (const int exits = UiManager::Instance()->pausePopup->exits; exits > exitsSeen) {
            exitsSeen = exits;
            leaves.push_back(world.time().time());
        }
        if (leaver.leaves() >= 2) leaver.SetLeaveChancePerSecond(0);
        leaver.Think(world);
    };
    const Simulator::Report report = Simulator::Run(*session, run);

    ASSERT_EQ(report.levels.size(), 3u);
    ASSERT_EQ(starts.size(), 3u) << "each play of the level is an entry of its own";
    ASSERT_EQ(leaves.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("play " + std::to_string(i + 1));
        const Simulator::LevelResult& r = report.levels[static_cast<size_t>(i)];
        EXPECT_EQ(r.level, 1);
        EXPECT_EQ(r.outcome, Outcome::Left);
        EXPECT_NEAR(r.seconds, leaves[static_cast<size_t>(i)] - starts[static_cast<size_t>(i)], 1e-6);
        EXPECT_GT(r.seconds, 0);
        EXPECT_EQ(r.credited, 0) << "no results, no credit";
        EXPECT_GE(r.abilities, 1) << "the figures of the play left, not of the level set up again";
        EXPECT_EQ(Simulator::FormatLine(r).rfind("level 1: left in ", 0), 0u) << Simulator::FormatLine(r);
    }
    const Simulator::LevelResult& last = report.levels[2];
    EXPECT_EQ(last.level, 1);
    EXPECT_TRUE(last.outcome == Outcome::Won || last.outcome == Outcome::Lost)
        << Simulator::OutcomeName(last.outcome);
    EXPECT_LT(last.seconds, w.time().time() - starts[2] + 1e-6) << "timed from its own start";
    EXPECT_GT(last.seconds, w.time().time() - starts[2] - 60) << "the results were closed soon after";
    EXPECT_EQ(report.left(), 2);
    EXPECT_FALSE(report.stalled());
    EXPECT_NE(Simulator::FormatSummary(report).find("3 levels: "), std::string::npos);
    EXPECT_NE(Simulator::FormatSummary(report).find(" lost, 2 left; "), std::string::npos)
        << Simulator::FormatSummary(report);
}
