/*
 * Puts a busy level behind the loading screen and checks what gets cleared, how the label, bar and
 * sound move over time, and whether a new level or the home screen follows. Played fills the field
 * in its constructor, then the tests advance the game with Step and RunFor. Waiting times come
 * mostly from the screen's own LoadingUiDef, so they follow its settings. The managers are
 * singletons shared with the running game, and each test creates its Played before it reads them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "abilities/SelectAbilityPopup.h"
#include "bosses/BaseBoss.h"
#include "core/GameManager.h"
#include "enemies/EnemyPooling.h"
#include "level/LevelManager.h"
#include "level/Tunnel.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "pooling/DamageTextActivePooling.h"
#include "pooling/FloatingText.h"
#include "pooling/ObjectPooling.h"
#include "pooling/PlayerBulletActivePooling.h"
#include "pooling/TextMeshActivePooling.h"
#include "support/TestGame.h"
#include "ui/InGamePopup.h"
#include "ui/LoadingUi.h"
#include "ui/Pause.h"
#include "ui/UiManager.h"

using namespace rg;
using rgtest::TestGame;

namespace {

UiManager& Ui() {
    return *UiManager::Instance();
}
LoadingUi& Loading() {
    return *Ui().loadingUi;
}

// A level in play with a few of everything on the field.
struct Played {
    TestGame game{{.bossTemplates = 1}};
    Played() {
        game.SetupAndStartLevel().ChooseAbility();
        // Enemies arrive over game time, so the level runs until two are active. The texts and the
        // boss are added last, so that run cannot use them up.
        game.RunUntil([] { return EnemyPooling::Instance()->ActiveEnemyCount() >= 2; }, 10);
        TextMeshActivePooling::Instance()->Show({1, 1, 0}, 5);
        DamageTextActivePooling::Instance()->Show({2, 1, 0}, 9, false, 0);
        LevelManager::Instance()->SpawnBoss(1);
    }
};

}  // namespace

TEST(LoadingUi, ALevelLoadClearsTheFieldAndRunsItsBarAndLabelIntoTheNextLevel) {
    Played p;
    World& w = p.game.world();
    const LoadingUiDef& def = *Loading().def;
    ASSERT_TRUE(LevelManager::Instance()->currentBoss);
    w.time().SetTimeScale(0);  // whatever stopped it, a load starts the clock again
    Ui().pausePopup->gameObject().SetActive(true);
    // Kept as a baseline, because the setup has already gone through an ability choice; only the
    // difference counts below.
    const int offers = Ui().selectAbilityPopup->shownCount;

    Loading().ShowLoadingLevel(true);
    EXPECT_TRUE(Loading().isShown());
    EXPECT_TRUE(Loading().isLoading);
    EXPECT_EQ(w.time().timeScale(), 1);
    EXPECT_FALSE(Ui().pausePopup->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Loading().firstLoadingTime, def.fastFirstLoadingTime) << "a level load is a quick one";
    EXPECT_EQ(EnemyPooling::Instance()->ActiveEnemyCount(), 0);
    EXPECT_EQ(TextMeshActivePooling::Instance()->activeCount(), 0u);
    EXPECT_EQ(DamageTextActivePooling::Instance()->activeCount(), 0u);
    // The pools are empty as soon as ShowLoadingLevel returns, but the boss is checked only after
    // a frame has run.
    p.game.Step();
    EXPECT_FALSE(LevelManager::Instance()->currentBoss) << "the boss is destroyed";

    // The label steps through its dots every 0.15 s, from the start again after five.
    std::vector<std::string> labels{Loading().loadingText->text()};
    // One sample before the loop and five in it make six, so the last shows the wrap back to the
    // bare word.
    for (int i = 0; i < 5; ++i) {
        p.game.RunFor(def.labelStepTime);
        labels.push_back(Loading().loadingText->text());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"加载中", "加载中.", "加载中..", "加载中...", "加载中....",
                                                "加载中"}));
    EXPECT_FLOAT_EQ(AudioSystem::Of(w).listenerVolume(), 0) << "the sound faded out in 0.5 s";

    // The bar runs to 90 % over the load, then to full; the screen goes and the level starts.
    p.game.RunFor(def.fastFirstLoadingTime - 5 * def.labelStepTime - 0.1f);
    EXPECT_LT(Loading().processFillImg->fillAmount(), def.barBeforeEnd);
    EXPECT_GT(Loading().processFillImg->fillAmount(), 0.5f);
    // The 0.15 s covers the 0.1 s left over and 0.05 s of slack, then the last phase fills the
    // bar.
    p.game.RunFor(0.15f + def.lastLoadingTime);
    EXPECT_FLOAT_EQ(Loading().processFillImg->fillAmount(), 1);
    EXPECT_FALSE(Loading().isLoading);
    EXPECT_EQ(Ui().selectAbilityPopup->shownCount, offers) << "not before the screen goes";
    p.game.RunFor(def.endDelay);
    EXPECT_FLOAT_EQ(AudioSystem::Of(w).listenerVolume(), 1);
    EXPECT_EQ(Ui().selectAbilityPopup->shownCount, offers + 1) << "the next level starts at once";
    p.game.RunFor(def.fadingTime + 0.05f);
    EXPECT_FALSE(Loading().isShown()) << "faded out";
}

TEST(LoadingUi, ALoadForTheHomeScreenEndsThere) {
    Played p;
    const int offers = Ui().selectAbilityPopup->shownCount;
    Loading().ShowLoadingLevel(false);
    const LoadingUiDef& def = *Loading().def;
    // Only the end state matters here, so one run covers all four phases, with 0.2 s to spare.
    p.game.RunFor(def.fastFirstLoadingTime + def.lastLoadingTime + def.endDelay + def.fadingTime + 0.2f);
    EXPECT_FALSE(Loading().isShown());
    EXPECT_TRUE(Ui().homePage->activeSelf());
    EXPECT_FALSE(Ui().inGamePopup->gameObject().activeSelf());
    EXPECT_EQ(Ui().selectAbilityPopup->shownCount, offers);
}

TEST(LoadingUi, EveryPoolOfTheFieldIsEmptiedAndEveryBulletPutAway) {
    Played p;
    p.game.RunFor(2);  // the gun fires at the walkers
    ObjectPooling& pools = *ObjectPooling::Instance();
    ASSERT_TRUE(pools.playerBulletPooling);
    // Sums over the sub-pools of every bullet kind, and recounts on each call, so it serves both
    // before and after the reset.
    auto bulletsInFlight = [&] {
        size_t n = 0;
        for (const auto& [kind, sub] : pools.playerBulletPooling->poolingDicts)
            n += sub->activeCount();
        return n;
    };
    // Without a bullet in flight here, the zero expected after the reset would prove nothing.
    ASSERT_GT(bulletsInFlight(), 0u);
    Tunnel& tunnel = *LevelManager::Instance()->tunnel;
    tunnel.SetInitData(40, false, 40);  // the level is left inside a tunnel
    ASSERT_TRUE(tunnel.shown());
    // Called directly and with no step afterwards, so the clearing has to be complete on return.
    Loading().ResetAllPooling();
    EXPECT_FALSE(tunnel.shown());
    EXPECT_EQ(bulletsInFlight(), 0u);
    EXPECT_EQ(EnemyPooling::Instance()->ActiveEnemyCount(), 0);
    EXPECT_TRUE(EnemyPooling::Instance()->enemies.empty()) << "none of them is living any more";
}
