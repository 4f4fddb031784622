/*
 * Plays the shipped level 2 under six seeds, killing what is on screen at once, and watches frame
 * by frame that the station and the tunnel do not meet once the train has its order to stop.
 * QuickLevelTwo holds the game and acts as the player: after each step it kills the visible
 * enemies and answers the popups that would hold the level up. Span turns the station and the bore
 * into horizontal ranges that can be compared. The second test leaves the level aside and starts
 * the tunnel routine by hand, with the stop flag set and then cleared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "abilities/AbilityGiftEndCheckpoint.h"
#include "abilities/SelectAbilityPopup.h"
#include "bosses/BaseBoss.h"
#include "core/Common.h"
#include "core/SaveKeyName.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemyPooling.h"
#include "level/LevelManager.h"
#include "level/Station.h"
#include "level/Tunnel.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "progression/WinPopup.h"
#include "support/TestGame.h"
#include "train/TrainController.h"
#include "ui/UiManager.h"

using namespace rg;
using rgtest::TestGame;

namespace {

LevelManager& Flow() {
    return *LevelManager::Instance();
}

// The shipped level 2 played by a quick shot: whatever is on the screen dies at once, so the waves end
// well before the travel time and the gates are called in early.
struct QuickLevelTwo {
    TestGame game;
    explicit QuickLevelTwo(uint64_t seed)
        : game([seed] {
              TestGame::Options o;
              o.seed = seed;
              // The level number goes into the store from the beforeBuild hook, not after
              // construction, so it is in place before the game is built.
              o.beforeBuild = [](World& w) { w.store().SetInt(SaveKeyName::CurrentLevel, 2); };
              return o;
          }()) {}

    void KillWhatIsOnScreen() {
        // Works on a copy of the list, so the loop stays valid even if a kill changes the pool's
        // own list. Enemies still beyond the right border are left alone until they come into
        // view.
        std::vector<Ref<BaseEnemy>> alive = EnemyPooling::Instance()->enemies;
        for (Ref<BaseEnemy>& e : alive)
            if (e && e->gameObject().activeInHierarchy() && e->currentHp > 0 &&
                e->transform().position().x < Common::RightBorderX)
                e->TakeDamage(e->currentHp, false);
        BaseBoss* boss = Flow().currentBoss.get();
        if (boss && boss->gameObject().activeInHierarchy() && !boss->IsDeath() &&
            boss->transform().position().x < Common::RightBorderX)
            boss->TakeDamage(boss->currentHp, false);
    }
    void AnswerTheScreens() {
        UiManager& ui = *UiManager::Instance();
        if (ui.abilityGiftEndCheckpoint->gameObject().activeSelf() &&
            ui.abilityGiftEndCheckpoint->nextCheckpointButton->gameObject().activeSelf())
            ui.abilityGiftEndCheckpoint->OnNextCheckpointButton();
        // One card per offer.
        if (ui.selectAbilityPopup->isShowed && ui.selectAbilityPopup->shownCount != answered) {
            // Remembers the offer before choosing, so a popup that stays open for several frames
            // gets one answer. With shownCount at 1 and answered at 0 a card is chosen; on later
            // frames 1 equals 1 and nothing happens until the count reaches 2.
            answered = ui.selectAbilityPopup->shownCount;
            game.ChooseAbility();
        }
    }
    int answered = 0;
};

// Where the station's building and gates stand, and where the tunnel's bore does.
struct Span {
    float from, to;
    // Both on the screen at once, side by side or one in the other (what lies off-screen is not seen).
    bool Overlaps(const Span& o) const {
        // Intersects both ranges with the screen. With a border of 8, for example, 2 to 6 and 5 to
        // 9 give lo 5 and hi 6, an overlap; 9 to 12 and 10 to 14 give lo 10 and hi 8, so none.
        // Ranges that merely touch do not count.
        const float lo = std::max({from, o.from, -Common::RightBorderX});
        const float hi = std::min({to, o.to, Common::RightBorderX});
        return lo < hi;
    }
};
Span StationSpan() {
    const Station& s = *Flow().station;
    const float x = s.transform().position().x;
    return {x - s.offset, x + s.offset};
}
Span TunnelSpan() {
    const Tunnel& t = *Flow().tunnel;
    return {t.EntranceWorldX(), t.ExitWorldX()};
}

}  // namespace

TEST(TunnelAndStation, TheLastStationOfTheShippedLevelTwoNeverStandsInTheTunnel) {
    for (uint64_t seed : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        QuickLevelTwo p(seed);
        p.game.SetupAndStartLevel();
        WinPopup& win = *UiManager::Instance()->winPopup;
        int tunnels = 0;
        bool wasShown = false;
        std::string met;
        // The limit of 24000 frames, 400 seconds at 60 frames a second, ends a level that never
        // finishes; the assertion after the loop then fails.
        for (int frame = 0; frame < 60 * 400 && !win.gameObject().activeSelf(); ++frame) {
            p.game.Step();
            p.KillWhatIsOnScreen();
            p.AnswerTheScreens();
            const bool shown = Flow().tunnel->shown();
            // Adds one only on the frame where the tunnel appears, so a long tunnel counts once.
            // This stays above the continue so that counting goes on after a first fault is found.
            tunnels += shown && !wasShown;
            wasShown = shown;
            // Only the first meeting is kept, since later frames of the same one would overwrite
            // where it began.
            if (!shown || !Flow().station->gameObject().activeSelf() || !met.empty()) continue;
            const float train = TrainController::Instance()->transform().position().x;
            const Span bore = TunnelSpan();
            if (Flow().isTrainMovedToBeforeGate && bore.from < train && train < bore.to)
                met = "the train stopped before a gate inside the tunnel, checkpoint " +
                      std::to_string(Flow().checkpointIndex + 1);
            else if (Flow().isExecuteStopBeforeGate && StationSpan().Overlaps(bore))
                met = "the station stands in the tunnel, checkpoint " +
                      std::to_string(Flow().checkpointIndex + 1) + " (station " +
                      std::to_string(StationSpan().from) + " to " + std::to_string(StationSpan().to) +
                      ", tunnel " + std::to_string(bore.from) + " to " + std::to_string(bore.to) +
                      (Flow().isTrainMovedToBeforeGate ? ", standing" : ", arriving") + ")";
        }
        ASSERT_TRUE(win.gameObject().activeSelf()) << "the level was not won";
        EXPECT_TRUE(win.isWin);
        EXPECT_EQ(met, "");
        EXPECT_GE(tunnels, 1) << "a tunnel showed on the way";
        // The tunnel may still be showing when the win popup opens, so the final picture is
        // checked separately from the loop.
        if (Flow().tunnel->shown()) {
            EXPECT_FALSE(StationSpan().Overlaps(TunnelSpan()))
                << "the win opens over the station, clear of the bore";
        }
    }
}

TEST(TunnelAndStation, ATunnelDueAfterTheGateWasCalledInStaysAway) {
    TestGame game({});
    game.SetupAndStartLevel().ChooseAbility();
    Flow().isExecuteStopBeforeGate = true;
    // The one second run outlasts the half second delay. The second half uses the same times and
    // does see the tunnel, which shows that the flag kept it away here and not a delay still
    // running.
    Flow().StartRoutine(Flow().DelayShowTunnel(0.5f));
    game.RunFor(1);
    EXPECT_FALSE(Flow().tunnel->shown());
    Flow().isExecuteStopBeforeGate = false;  // while the train travels it comes
    Flow().StartRoutine(Flow().DelayShowTunnel(0.5f));
    game.RunFor(1);
    EXPECT_TRUE(Flow().tunnel->shown());
}
