/*
 * Shows the result of a level, pays its coins and leads on to the loading screen. Show credits the
 * base amount at once and then lays out a win or a loss. On a win the coins count up, after which
 * a marker sweeps over a bar of rates; its position sets currentRate, and the more-reward button
 * pays the difference for that rate, through a video or once for free. The exits meet in Close,
 * which stops the tweens and clears the field. Sweep tweens go by SweepId, the count-up by the
 * popup's transform.
 */
#include "progression/WinPopup.h"

#include <algorithm>
#include <string>

#include "audio/ButtonSound.h"
#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/SaveKeyName.h"
#include "core/TweenID.h"
#include "enemies/EnemyPooling.h"
#include "level/LevelManager.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/store/SettingsStore.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world/ParticleEffect.h"
#include "platform/world/World.h"
#include "services/FirebaseAnalyticEvent.h"
#include "services/ISAdsManager.h"
#include "ui/LoadingUi.h"
#include "ui/UiManager.h"

namespace rg {

namespace {

// The bar is read in equal shares of this many percent: 0-19 % is the first rate, 20-39 % the second.
constexpr int kPercentPerRate = 20;

// The suffix is a rich text tag that draws a sprite after the number.
std::string CoinAmount(int coins) {
    return std::to_string(coins) + "<sprite=1>";
}

void Play(SingleSoundFx id) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySingleSoundFx(id, false);
}

void Push(FireBaseEventID id, const std::string& suffix) {
    if (FirebaseAnalyticEvent* analytics = FirebaseAnalyticEvent::Instance())
        analytics->PushEvent(id, suffix);
}

// Takes the GameObject itself, while the template below takes a component and acts on the object
// it sits on. Both pass over an empty Ref, so callers need no test for views that are not set.
void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

template <class C>
void SetActive(const Ref<C>& component, bool active) {
    if (component) component->gameObject().SetActive(active);
}

void SetAnimation(const Ref<SkeletonGraphic>& graphic, const char* name) {
    if (graphic) graphic->state().SetAnimation(0, name, true);
}

// The sweep has an id of its own, so it can be paused and resumed without touching the tweens
// bound to the popup's transform.
TweenId SweepId() {
    return TweenId(TweenID::TriangleMoreRewardMove);
}

}  // namespace

const std::vector<int>& WinPopup::coinRates() const {
    // Static because a reference to it is returned, which must stay valid after the call when def
    // is null.
    static const std::vector<int> kNone;
    return def ? def->coinRates : kNone;
}

int WinPopup::RateIndex(float percent, int rateCount) {
    // 45 % gives 45 / 20 = 2, the third rate. 100 % gives 5, which the clamp brings back to 4 when
    // there are five rates. With no rates the result is still 0, so callers test for an empty list
    // before indexing.
    const int index = static_cast<int>(percent) / kPercentPerRate;
    return std::clamp(index, 0, std::max(0, rateCount - 1));
}

GameObject* WinPopup::VideoBadge() const {
    if (!moreRewardButton || moreRewardButton->transform().childCount() == 0) return nullptr;
    // The badge is found by position, so it has to stay the button's first child.
    return &moreRewardButton->transform().GetChild(0)->gameObject();
}

GameObject* WinPopup::MoreRewardGroup() const {
    // The group is whatever object the button sits under, so moving the button in the scene
    // changes what the win and lose layouts show and hide.
    Transform* parent = moreRewardButton ? moreRewardButton->transform().parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
}

void WinPopup::Start() {
    auto wire = [](const Ref<Button>& button, auto action) {
        if (!button) return;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(action);
    };
    wire(moreRewardButton, [this] { OnMoreRewardButton(); });
    wire(noThankButton, [this] { OnNoThankButton(); });
    wire(replayButton, [this] { OnReplayButton(); });
}

void WinPopup::Show(bool win) {
    isWin = win;
    ++shown;
    if (!win)
        if (ISAdsManager* ads = ISAdsManager::Instance())
            ads->CheckAndShowInterstitial(InterAdType::NoThankWinLose);
    GameManager* gm = GameManager::Instance();
    const int coin = gm ? gm->coinLostInLevel : 0;
    // Drops a count-up or a delayed no-thank button of an earlier showing. Both are bound to this
    // transform and would bring back the views hidden next.
    world().tweens().Kill(&transform());
    SetActive(noThankButton, false);
    SetActive(botObj, false);

    // The counters above the popup show the wallet as it now stands, the level's coins included.
    if (gm) gm->InCreaseCoin(coin);
    // Records what this showing has paid out; CreditExtra adds its share later.
    creditedCoin = coin;

    // The count-up in SettingWin takes this as its first value, so it has to be 0 before that
    // runs.
    lostCoin = 0;
    if (lostCoinText) lostCoinText->SetText(CoinAmount(0));
    gameObject().SetActive(true);

    const bool egg = gm && gm->eggLostCount > 0;
    if (egg) {
        gm->InCreaseEgg(1);
        if (lostEggText) lostEggText->SetText(std::to_string(gm->eggLostCount) + "<sprite=2>");
    }
    SetActive(lostEggText, egg);

    if (win)
        SettingWin(coin);
    else
        SettingLose(coin);
}

void WinPopup::SettingWin(int coin) {
    LevelManager* level = LevelManager::Instance();
    SettingsStore& store = world().store();
    // The free boost needs currentLevel 2 and a flag still at 0. A win at another level sets the
    // flag, which closes the offer for later wins too.
    if (!level || level->currentLevel != 2) {
        store.SetInt(SaveKeyName::FreeMoreRewardTutorial, 1);
    } else if (store.GetInt(SaveKeyName::FreeMoreRewardTutorial, 0) == 0) {
        // The hand is loaded in a routine of its own, so the rest of the layout doesn't wait for
        // it.
        StartRoutine(ShowHandHint());
        if (GameObject* badge = VideoBadge()) badge->SetActive(false);
        isFreeMoreReward = true;
    }
    SetAnimation(blueGun, "Win");
    SetAnimation(yellowGun, "Win");

    if (GameObject* group = MoreRewardGroup()) group->SetActive(true);
    SetActive(replayButton, false);
    SetActive(halo, true);
    SetActive(mainWin, true);
    SetActive(mainLose, false);
    if (titleText) titleText->SetText("胜利");
    if (lostCoinText) lostCoinText->SetText(CoinAmount(coin));
    if (winFx) {
        winFx->gameObject().SetActive(true);
        winFx->Play();
    }
    Play(SingleSoundFx::Win);
    Play(SingleSoundFx::Firework);
    Push(FireBaseEventID::LEVEL_WIN_, "");

    // The marker goes back to the start before the first reading, which would otherwise use the
    // spot where the last sweep stopped.
    if (triangle && startPoint) triangle->transform().SetPosition(startPoint->transform().position());
    UpdateLostCoinText();

    TweenEngine& tweens = world().tweens();
    // Counts lostCoin up from 0 to the level's coins. The sweep starts only when this ends, so the
    // multiplied amount is then worked out on the full sum.
    tweens
        .To([this] { return lostCoin; },
            [this](int value) {
                lostCoin = value;
                if (lostCoinText) lostCoinText->SetText(CoinAmount(value));
            },
            coin, def ? def->countUpDuration : 0)
        .SetTarget(&transform())
        .OnComplete([this] {
            SetActive(botObj, true);
            StartSweep();
            // The free boost can't be declined, so the no-thank button stays hidden.
            if (isFreeMoreReward) return;
            world()
                .tweens()
                .DelayedCall(def ? def->delayNothankButton : 0, [this] { SetActive(noThankButton, true); })
                .SetTarget(&transform());
        });
}

void WinPopup::StartSweep() {
    if (!triangle || !startPoint || !endPoint) return;
    TweenEngine& tweens = world().tweens();
    Transform& marker = triangle->transform();
    const float duration = def ? def->triangleMoveDur : 0;
    // One loop runs to the end and back, so it lasts twice triangleMoveDur, and it repeats until
    // paused or killed. Each update refreshes currentRate, by which CreditExtra pays.
    tweens.NewSequence()
        .Append(tweens.MoveX(marker, endPoint->transform().position().x, duration).SetEase(Ease::InOutSine))
        .Append(tweens.MoveX(marker, startPoint->transform().position().x, duration).SetEase(Ease::InOutSine))
        .SetLoops(-1, LoopType::Restart)
        .SetId(SweepId())
        .OnUpdate([this] { UpdateLostCoinText(); })
        .SetLink(life());
}

void WinPopup::SettingLose(int coin) {
    // Nothing of the lost level goes on behind its results: its enemies leave and no more come.
    if (EnemyPooling* enemies = EnemyPooling::Instance()) enemies->ReturnAllToPool();
    if (LevelManager* level = LevelManager::Instance()) level->StopAllRoutines();
    SetAnimation(blueGun, "Lose");
    SetAnimation(yellowGun, "Lose");
    if (GameObject* group = MoreRewardGroup()) group->SetActive(false);
    SetActive(replayButton, true);
    SetActive(halo, false);
    SetActive(mainWin, false);
    SetActive(mainLose, true);
    if (titleText) titleText->SetText("你死了!");
    SetActive(winFx, false);
    // A loss shows the amount at once, with no count-up and no rate to multiply it.
    if (lostCoinText) lostCoinText->SetText(CoinAmount(coin));
    Play(SingleSoundFx::Lose);
    Push(FireBaseEventID::LEVEL_LOSE_, "");
}

void WinPopup::UpdateLostCoinText() {
    const std::vector<int>& rates = coinRates();
    if (!triangle || !startPoint || !endPoint || rates.empty()) return;
    const float from = startPoint->transform().position().x;
    const float span = endPoint->transform().position().x - from;
    // The marker's place as a share of the track: from x 100 to x 600, a marker at 350 is at 50 %,
    // which is index 2. With 50 coins and a rate of 3 there, the text shows 150. A track of no
    // length counts as 0 %.
    const float percent = span != 0 ? (triangle->transform().position().x - from) / span * 100 : 0;
    currentRate = RateIndex(percent, static_cast<int>(rates.size()));
    if (lostCoinWithRateText)
        lostCoinWithRateText->SetText(CoinAmount(lostCoin * rates[static_cast<size_t>(currentRate)]));
}

// Tops the base amount up to the chosen rate: 50 coins at a rate of 3 add 100, taking creditedCoin
// from 50 to 150. It pays by currentRate as last read, so the sweep must be paused before the
// call.
void WinPopup::CreditExtra() {
    const std::vector<int>& rates = coinRates();
    if (rates.empty()) return;
    // The base amount was credited when the popup opened: only the difference is added.
    const int extra = rates[static_cast<size_t>(currentRate)] * lostCoin - lostCoin;
    creditedCoin += extra;
    if (GameManager* gm = GameManager::Instance()) gm->InCreaseCoin(extra);
}

void WinPopup::OnMoreRewardButton() {
    ButtonSound();
    TweenEngine& tweens = world().tweens();
    // Freezes the marker, so the rate paid is the one under it at the tap, however long the video
    // runs.
    tweens.Pause(SweepId());
    if (!isFreeMoreReward) {
        World* w = &world();
        auto complete = [this] {
            CreditExtra();
            Close();
        };
        // A failed video pays nothing and sets the marker moving again for another try.
        auto fail = [w] { w->tweens().Play(SweepId()); };
        if (ISAdsManager* ads = ISAdsManager::Instance())
            ads->CheckAndShowVideoReward(complete, fail);
        else
            complete();
        return;
    }
    UiManager* ui = UiManager::Instance();
    if (ui) ui->ShowBarrier();
    // The coins and the flag are settled before the delay, which just holds the popup open a
    // little longer. The flag keeps the boost from being free again.
    CreditExtra();
    world().store().SetInt(SaveKeyName::FreeMoreRewardTutorial, 1);
    if (handGraphic) world().Destroy(handGraphic.get());
    tweens
        .DelayedCall(def ? def->freeRewardCloseDelay : 0,
                     [this] {
                         Close();
                         if (GameObject* badge = VideoBadge()) badge->SetActive(true);
                         isFreeMoreReward = false;
                         if (UiManager* u = UiManager::Instance()) u->DisableBarrier();
                     })
        .SetLink(life());
}

void WinPopup::OnNoThankButton() {
    ButtonSound();
    Close();
}

void WinPopup::OnReplayButton() {
    ButtonSound();
    Close();
}

void WinPopup::Close() {
    LevelManager* level = LevelManager::Instance();
    UiManager* ui = UiManager::Instance();
    // Wins at currentLevel 5 and 9 also ask for a rating.
    if (isWin && level && (level->currentLevel == 5 || level->currentLevel == 9) && ui) ui->ShowRate();

    Play(SingleSoundFx::CollectCoin);
    TweenEngine& tweens = world().tweens();
    tweens.Pause(SweepId());
    gameObject().SetActive(false);
    // Nothing of the finished level may run on into the next one.
    tweens.KillAll();

    // Comes after KillAll, so tweens started from here on are not caught by it.
    if (ui && ui->loadingUi) ui->loadingUi->ShowLoadingLevel(true);
    if (EnemyPooling* enemies = EnemyPooling::Instance()) enemies->ReturnAllToPool();
    SetActive(winFx, false);

    if (GameManager* gm = GameManager::Instance()) {
        gm->InCreaseCoin(0);
        gm->InCreaseEgg(0);
    }
}

// Places the hand by the more-reward button once its asset has loaded. The button is tested after
// the wait, as it may be gone by then, and a load without a result just leaves the hint out.
Routine WinPopup::ShowHandHint() {
    std::shared_ptr<AssetLoad> load = world().assets().LoadAsync("HandGraphic");
    co_await Load(load);
    if (!load->result || !moreRewardButton) co_return;
    // The offset is authored in canvas units; the popup's space is the screen's.
    RectTransform* button = moreRewardButton->gameObject().GetComponent<RectTransform>();
    // Turns canvas units into screen units: an offset of 40 at a screen scale of 1.5 becomes 60. A
    // button without a RectTransform counts as scale 1.
    const float scale = button ? button->screenScale().x : 1.0f;
    const Vec3 at = moreRewardButton->transform().position();
    const Vec2 offset = def ? def->handOffset : Vec2{};
    GameObject* hand = world().Instantiate(
        *load->result, {at.x + offset.x * scale, at.y + offset.y * scale, 0}, {}, &transform());
    // Kept so that OnMoreRewardButton can destroy the hand when the free boost is taken.
    handGraphic = hand;
}

}  // namespace rg
