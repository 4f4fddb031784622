#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "level/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/services/ReviewManager.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/TestGame.h"
#include "ui/Popup.h"
#include "ui/PopupMessages.h"
#include "ui/UiManager.h"

using namespace rg;
using rgtest::TestGame;

namespace {

UiManager& Ui() {
    return *UiManager::Instance();
}
Popup& Confirm() {
    return *Ui().confirmPopup;
}
int Taps() {
    int n = 0;
    for (SingleSoundFx s : SoundManager::Instance()->played)
        n += s == SingleSoundFx::Tap;
    return n;
}

}  // namespace

TEST(ConfirmPopup, AnEmptyTitleReadsAsTheNoticeAndOneButtonShows) {
    TestGame game{{}};
    int yes = 0;
    Confirm().ShowConfirmToClose("", PopupMessages::ComingSoon, "好", [&] { ++yes; });
    EXPECT_TRUE(Confirm().gameObject().activeSelf());
    EXPECT_EQ(Confirm().titleText->text(), "布告");
    EXPECT_EQ(Confirm().contentText->text(), "即将推出!!!谢谢你,请再试一次!");
    EXPECT_EQ(Confirm().yesText->text(), "好");
    EXPECT_TRUE(Confirm().confirmButton->gameObject().activeSelf());
    EXPECT_FALSE(Confirm().cancelButton->gameObject().activeSelf());
    Confirm().confirmButton->Click();
    EXPECT_EQ(yes, 1);
    EXPECT_FALSE(Confirm().gameObject().activeSelf());  // no closing animation
}

// A second request while the dialog is open replaces the texts and the actions: a button runs only the
// latest action, once.
TEST(ConfirmPopup, ASecondRequestReplacesTheTextsAndActions) {
    TestGame game{{}};
    int first = 0, second = 0;
    Confirm().ShowConfirmWithAction(
        "A", "a", "yes", "no", [&] { ++first; }, [&] { ++first; });
    Confirm().ShowConfirmToClose("B", "b", "ok", [&] { ++second; });
    EXPECT_EQ(Confirm().titleText->text(), "B");
    EXPECT_FALSE(Confirm().cancelButton->gameObject().activeSelf());
    Confirm().confirmButton->Click();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// The exit confirmation's two buttons: the highlighted "取消" stays in the level, "退出本关" leaves it;
// either plays one tap and closes the dialog.
TEST(ConfirmPopup, TheExitConfirmationsTwoButtons) {
    struct Case {
        bool tapConfirm;
        const char* label;
        int exits, cancels;
    };
    for (const Case& c : {Case{true, "取消", 0, 1}, Case{false, "退出本关", 1, 0}}) {
        SCOPED_TRACE(c.label);
        TestGame game{{}};
        int exits = 0, cancels = 0;
        Ui().ShowConfirmExitLevel([&] { ++exits; }, [&] { ++cancels; });
        EXPECT_EQ(Confirm().titleText->text(), "退出本关");
        EXPECT_EQ(Confirm().contentText->text(), PopupMessages::ExitGameContent);
        EXPECT_EQ(Confirm().yesText->text(), "取消");
        EXPECT_EQ(Confirm().noText->text(), "退出本关");
        Button& tapped = c.tapConfirm ? *Confirm().confirmButton : *Confirm().cancelButton;
        EXPECT_EQ(tapped.gameObject().transform().Find("Label")->gameObject().GetComponent<Text>()->text(),
                  c.label);
        const int tapsBefore = Taps();
        tapped.Click();
        EXPECT_EQ(exits, c.exits);
        EXPECT_EQ(cancels, c.cancels);
        EXPECT_EQ(Taps(), tapsBefore + 1);
        EXPECT_FALSE(Confirm().gameObject().activeSelf());
    }
}

// One barrier, no nesting count: the last call wins.
TEST(UiManagerBarrier, TwoShowsAndOneDisableLeaveNoBarrier) {
    TestGame game{{}};
    Ui().ShowBarrier();
    Ui().ShowBarrier();
    EXPECT_TRUE(Ui().barrierShown());
    Ui().DisableBarrier();
    EXPECT_FALSE(Ui().barrierShown());
}

TEST(UiManagerLevelText, ShowsTheLevelAfterItsWord) {
    TestGame game{{}};
    LevelManager::Instance()->currentLevel = 12;
    Ui().SetLevelText();
    EXPECT_EQ(Ui().levelText, "关卡 12");
    EXPECT_EQ(Ui().levelLabel->text(), "关卡 12");
}

// The review request: a failure at either step logs the error's name and nothing else changes.
TEST(UiManagerReview, ARequestThenALaunchEachFailureLoggedByName) {
    struct Case {
        ReviewErrorCode request, launch;
        int launches;
        const char* logged;
    };
    for (const Case& c :
         {Case{ReviewErrorCode::NoError, ReviewErrorCode::NoError, 1, nullptr},
          Case{ReviewErrorCode::ServiceUnavailable, ReviewErrorCode::NoError, 0, "ServiceUnavailable"},
          Case{ReviewErrorCode::NoError, ReviewErrorCode::LaunchFailed, 1, "LaunchFailed"}}) {
        TestGame game{{}};
        ReviewProfile& profile = game.world().Static<ReviewProfile>();
        profile.requestError = c.request;
        profile.launchError = c.launch;
        LogCapture log;
        const int taps = Taps();
        Ui().ShowRate();
        game.Step(3);
        EXPECT_EQ(Taps(), taps + 1);
        EXPECT_EQ(profile.requests, 1);
        EXPECT_EQ(profile.launches, c.launches);
        EXPECT_EQ(log.Count(LogLevel::Error), c.logged ? 1 : 0);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        EXPECT_FALSE(Ui()._playReviewInfo);  // forgotten after the launch
    }
}

// The animated base: "Active" then CallActived after its length; closing plays "Deactive" and hides the
// popup 0.1 s after its length, by a sequence whose id carries the popup's instance id. Both run on real
// time, so a popup opens and closes while the game is paused.
namespace {
struct Probe : UIBase {
    int actived = 0, closed = 0;
    void CallActived() override { ++actived; }
    void CallClosed() override { ++closed; }
};
}  // namespace

TEST(AnimatedPopup, OpensAndClosesOnItsAnimatorsLengthsWhilePaused) {
    TestGame game{{}};
    World& w = game.world();
    GameObject* o = w.CreateObject("Probe");
    Animator* animator = o->AddComponent<Animator>();
    animator->clips = {{"Active", 0.5f, false}, {"Deactive", 0.3f, false}};
    animator->updateMode = Animator::UpdateMode::UnscaledTime;
    Probe* popup = o->AddComponent<Probe>();
    o->SetActive(false);
    w.time().SetTimeScale(0);
    popup->Active();
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(animator->currentState(), "Active");
    game.RunFor(0.45f);
    EXPECT_EQ(popup->actived, 0);
    game.RunFor(0.1f);
    EXPECT_EQ(popup->actived, 1);

    popup->Close();
    EXPECT_EQ(animator->currentState(), "Deactive");
    EXPECT_EQ(popup->CloseTweenId(), "Deactive" + std::to_string(o->GetInstanceID()));
    EXPECT_TRUE(w.tweens().IsTweening(popup->CloseTweenId()));
    game.RunFor(0.35f);
    EXPECT_TRUE(o->activeSelf());  // the extra 0.1 s
    game.RunFor(0.1f);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(popup->closed, 1);
}
