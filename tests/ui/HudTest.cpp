#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "audio/SoundManager.h"
#include "core/SaveKeyName.h"
#include "core/TweenID.h"
#include "level/LevelManager.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TestGame.h"
#include "ui/ExpProcessUI.h"
#include "ui/HealBar.h"
#include "ui/InGamePopup.h"
#include "ui/TrainProcessUi.h"
#include "ui/TrainWaveProcess.h"
#include "ui/UiManager.h"

using namespace rg;
using rgtest::CsvHeader;
using rgtest::CsvLine;
using rgtest::TestGame;

namespace {

InGamePopup& Hud() {
    return *UiManager::Instance()->inGamePopup;
}

// Two checkpoints: three waves, then two.
TestGame::Options ThreeThenTwoWaves() {
    TestGame::Options o;
    o.levelCsv = CsvHeader() + CsvLine("L1,CP1,W1,T1", ",,", "1,1,1,1", "60") +
                 CsvLine(",,W2,T1", ",,", "1,1,1,1") + CsvLine(",,W3,T1", ",,", "1,1,1,1") +
                 CsvLine(",CP2,W1,T1", ",,", "1,1,1,1", "60") + CsvLine(",,W2,T1", ",,", "1,1,1,1");
    return o;
}

int Played(SingleSoundFx id) {
    int n = 0;
    for (SingleSoundFx s : SoundManager::Instance()->played)
        n += s == id;
    return n;
}

}  // namespace

// 3 + 2 waves: three waves, a separator, two waves; the frame grows by 40 a segment less 20. The arrow
// walks one segment per NextPoint ("Move", then "Idle"); a sixth call only marks the last one passed.
TEST(WaveStrip, ThreeAndTwoWavesMakeSixSegmentsTheArrowWalksToTheLast) {
    TestGame game(ThreeThenTwoWaves());
    game.SetupAndStartLevel();
    TrainWaveProcess& strip = *Hud().trainWaveProcess;
    ASSERT_EQ(strip.waveUIs.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(strip.waveUIs[i].isCheckpoint, i == 3) << i;
    EXPECT_FLOAT_EQ(strip.rect->sizeDelta().x, strip.originSize + 220);
    EXPECT_EQ(strip.arrow->currentState(), "Idle");
    RectTransform& arrow = *strip.arrow->gameObject().GetComponent<RectTransform>();
    for (int step = 1; step <= 5; ++step) {
        strip.NextPoint();
        EXPECT_EQ(strip.arrow->currentState(), "Move");
        game.RunFor(strip.arrowMoveDur + 0.05f);
        EXPECT_EQ(strip.arrow->currentState(), "Idle");
        EXPECT_FLOAT_EQ(arrow.anchoredPosition().x, TrainWaveProcess::SegmentX(step));
        EXPECT_EQ(strip.waveUIs[static_cast<size_t>(step)].state, TrainWaveProcess::Segment::State::Playing);
    }
    strip.NextPoint();
    EXPECT_EQ(strip.waveUIs[5].state, TrainWaveProcess::Segment::State::Passed);
    EXPECT_FLOAT_EQ(arrow.anchoredPosition().x, TrainWaveProcess::SegmentX(5));
}

TEST(CheckpointRail, ThreeCheckpointsStandAtMinus300Minus100And100) {
    TestGame game{{}};
    TrainProcessUi& rail = *Hud().trainProcessUi;
    rail.Setup(3);
    ASSERT_EQ(rail.allCheckpoints.size(), 4u);
    EXPECT_FLOAT_EQ(rail.allCheckpoints[0], -300);
    EXPECT_FLOAT_EQ(rail.allCheckpoints[1], -100);
    EXPECT_FLOAT_EQ(rail.allCheckpoints[2], 100);
    EXPECT_FLOAT_EQ(rail.allCheckpoints[3], 300);  // the rail's end
    EXPECT_FLOAT_EQ(rail.train->anchoredPosition().x, -300);
}

// The hit-point bar: a target below 0 shows 0 and hides the bar when the back fill arrives; a bar that
// hides itself shows only from an update until its fill tween ends.
TEST(HealBarFill, BelowZeroShowsZeroAndAnAutoHidingBarShowsOnlyWhileItChanges) {
    struct Case {
        bool isAutoDeactive;
        int target;
        int shown;
        bool visibleAfter;
    };
    for (const Case& c : {Case{false, -5, 0, false}, Case{true, 60, 60, false}, Case{false, 60, 60, true}}) {
        SCOPED_TRACE(c.target);
        TestGame game{{}};
        GameObject* o = game.world().CreateObject("Bar");
        HealBar* bar = o->AddComponent<HealBar>();
        bar->isAutoDeactive = c.isAutoDeactive;
        bar->durrationFillAmount = 0.3f;
        bar->SetUp(100);
        EXPECT_EQ(o->activeSelf(), !c.isAutoDeactive);
        bar->UpdateHpFill(c.target);
        EXPECT_TRUE(o->activeSelf());
        EXPECT_EQ(bar->currentHpText, c.shown);
        EXPECT_FLOAT_EQ(bar->hpImmediateFill, static_cast<float>(c.shown) / 100);
        game.RunFor(0.2f);
        EXPECT_TRUE(o->activeSelf());  // the back fill still moves
        game.RunFor(0.2f);
        EXPECT_FLOAT_EQ(bar->hpFill, static_cast<float>(c.shown) / 100);
        EXPECT_EQ(o->activeSelf(), c.visibleAfter);
    }
}

// Quick hits: each sets the back fill off from where it is; the newest leads it, and the end of each hit's
// own move may hide the bar (the one to 0, or any on a bar that hides itself, even while a later move
// still runs).
TEST(HealBarFill, QuickHitsEachSetTheBackFillOffFromWhereItIsAndEachHitsEndMayHideTheBar) {
    struct Moment {
        int frame;
        float fill;
        bool visible;
    };
    struct Case {
        const char* name;
        bool isAutoDeactive;
        std::vector<std::pair<int, int>> hits;  // before frame, hit points left
        std::vector<Moment> moments;
    };
    const Case cases[] = {
        {"to zero",
         false,
         {{1, 70}, {6, 40}, {7, 0}},
         {{1, 0.967592597f, true},
          {5, 0.856481493f, true},
          {6, 0.786522686f, true},
          {7, 0.662190795f, true},
          {15, 0.185596704f, true},
          {23, 0.00229132175f, true},
          {24, 0, false}}},
        {"hiding itself",
         true,
         {{1, 70}, {6, 40}, {12, 30}},
         {{6, 0.786522686f, true},
          {12, 0.533547103f, true},
          {17, 0.416369498f, true},
          {18, 0.397782713f, false},
          {25, 0.312929928f, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame game{{}};
        GameObject* o = game.world().CreateObject("Bar");
        HealBar* bar = o->AddComponent<HealBar>();
        bar->isAutoDeactive = c.isAutoDeactive;
        bar->durrationFillAmount = 0.3f;
        bar->SetUp(100);
        size_t hit = 0, moment = 0;
        for (int frame = 1; moment < c.moments.size(); ++frame) {
            if (hit < c.hits.size() && c.hits[hit].first == frame) bar->UpdateHpFill(c.hits[hit++].second);
            game.Step();
            const Moment& m = c.moments[moment];
            if (m.frame != frame) continue;
            ++moment;
            SCOPED_TRACE(frame);
            EXPECT_NEAR(bar->hpFill, m.fill, 1e-6f);
            EXPECT_EQ(o->activeSelf(), m.visible);
        }
    }
}

TEST(ExperienceBar, ResetDuringAFillStopsItAtZero) {
    TestGame game{{}};
    ExpProcessUI& exp = *Hud().expProcessUi;
    exp.ResetFill(1, 10);
    exp.UpdateFill(5);
    game.Step(2);
    exp.ResetFill(2, 20);
    game.RunFor(0.3f);
    EXPECT_FLOAT_EQ(exp.expFillImg->fillAmount(), 0);
    EXPECT_EQ(exp.levelText->text(), "Lv.2");
}

TEST(BossWarning, TheBannerSoundsTheWarningOnceWhenShown) {
    TestGame game{{}};
    Transform* banner = UiManager::Instance()->transform().Find("Warning");
    ASSERT_TRUE(banner);
    const int before = Played(SingleSoundFx::Warning);
    banner->gameObject().SetActive(true);
    game.RunFor(0.5f);
    EXPECT_EQ(Played(SingleSoundFx::Warning), before + 1);
}
