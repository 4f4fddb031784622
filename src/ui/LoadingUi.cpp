/*
 * Covers start-up and level loads with a loading screen. ShowLoadingFirstTime and ShowLoadingLevel
 * both choose a duration, set up the level, show the screen through Appear and run the bar through
 * RunBarToCheck. StartCheckToShowMain then fills the rest of the bar and ends the load. The end
 * depends on firstLoad_ and isPlayImmediate: a first load finishes in EndFirstLoad, at home or in
 * the first level, while a level load starts its level or returns home.
 */
#include "ui/LoadingUi.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/SaveKeyName.h"
#include "enemies/EnemyPooling.h"
#include "enemies/ExpsPooling.h"
#include "level/LevelManager.h"
#include "level/ParallaxManager.h"
#include "level/Station.h"
#include "level/Tunnel.h"
#include "platform/audio/AudioSystem.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/store/SettingsStore.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/world/World.h"
#include "pooling/AbilitiesFxPooling.h"
#include "pooling/DamageTextActivePooling.h"
#include "pooling/EnemyBulletActivePooling.h"
#include "pooling/FloatingText.h"
#include "pooling/MultiEffectFxPooling.h"
#include "pooling/ObjectPooling.h"
#include "pooling/PlayerBulletActivePooling.h"
#include "pooling/TextMeshActivePooling.h"
#include "progression/Revival.h"
#include "services/FirebaseAnalyticEvent.h"
#include "services/GoogleAdmobController.h"
#include "services/ISAdsManager.h"
#include "ui/CountdownPause.h"
#include "ui/Pause.h"
#include "ui/UiManager.h"

namespace rg {

namespace {

constexpr const char* kLabels[] = {"加载中", "加载中.", "加载中..", "加载中...", "加载中...."};

template <class Pool>
void ReturnAll(const Ref<Pool>& pool) {
    if (pool) pool->ReturnAllToPool();
}

}  // namespace

// isFast can only force the short time. Without it, the long time still needs a connection and a
// saved CanShowSelectGun other than 0 or 1; a store without the key reads as 0 and loads fast.
// Without def the old time stays.
void LoadingUi::ChangeFirstLoadingTime(bool isFast) {
    if (!def) return;
    const int canShowSelectGun = world().store().GetInt(SaveKeyName::CanShowSelectGun, 0);
    // Offline there is no app-open ad to wait for.
    const bool offline = Services::Of(world()).internetReachability() == NetworkReachability::NotReachable;
    const bool fast = isFast || offline || canShowSelectGun == 0 || canShowSelectGun == 1;
    firstLoadingTime = fast ? def->fastFirstLoadingTime : def->defaultFirstLoadingTime;
}

void LoadingUi::MoveImporterAndSpider() {
    if (!def) return;
    TweenEngine& tweens = world().tweens();
    // The run covers the bar's timed part plus two fades: 4 s with a fade of 0.5 s gives 5 s.
    const float duration = firstLoadingTime + 2 * def->fadingTime;
    auto run = [&](const Ref<GameObject>& runner, float fromX, float toX) {
        if (!runner) return;
        Transform& t = runner->transform();
        const Vec3 p = t.localPosition();
        t.SetLocalPosition({fromX, p.y, 0});
        tweens.MoveLocalX(t, toX, duration);
    };
    run(impostor, def->impostorStartX, def->impostorEndX);
    run(spider, def->spiderStartX, def->spiderEndX);
}

void LoadingUi::ShowLoadingFirstTime() {
    // Once a load has completed, a repeat call gets false here and ends like a level load, without
    // EndFirstLoad.
    firstLoad_ = !isFirstTimeLoaded;
    // Must come first: the figures' run in Appear, the ad wait and the bar all read
    // firstLoadingTime.
    ChangeFirstLoadingTime(false);
    isLoading = true;
    isPlayImmediate = false;
    if (FirebaseAnalyticEvent* analytics = FirebaseAnalyticEvent::Instance())
        analytics->PushEvent(FireBaseEventID::LOADING_START, "");
    Appear();
    if (LevelManager* level = LevelManager::Instance()) level->SetupNewLevel();
    // Started before the bar, because RunBarToCheck can end the load at once when there is no bar
    // or def, and the end needs this handle to stop the wait.
    delayShowOpenAds = StartRoutine(DelayShowOpenAds());
    RunBarToCheck();
}

// Half-way through the first load the app-open ad may show, once one has loaded; the load's end stops the
// wait.
Routine LoadingUi::DelayShowOpenAds() {
    co_await Seconds(firstLoadingTime * 0.5f);
    co_await Until([] {
        GoogleAdmobController* admob = GoogleAdmobController::Instance();
        return admob && admob->IsAppOpenAdAvailable();
    });
    // Cleared before the ad is asked for, so the end of the load does not try to stop a routine
    // that is already finishing.
    delayShowOpenAds = {};
    if (ISAdsManager* ads = ISAdsManager::Instance()) ads->CheckAndShowOpenAds(OpenAdType::OpenApp);
}

// Runs when the bar is done. The flags change at once, while sound, ads and the choice between
// home and the first level wait for endDelay.
void LoadingUi::EndFirstLoad() {
    firstLoad_ = false;
    isFirstTimeLoaded = true;
    if (FirebaseAnalyticEvent* analytics = FirebaseAnalyticEvent::Instance())
        analytics->PushEvent(FireBaseEventID::LOADING_END, "");
    isLoading = false;
    if (GameManager* gm = GameManager::Instance()) gm->SetUpChangeGunCooldown();
    world()
        .tweens()
        .DelayedCall(def ? def->endDelay : 0,
                     [this] {
                         SetVolume(1);
                         if (ISAdsManager* ads = ISAdsManager::Instance())
                             ads->LoadAds();  // the banner and the first interstitial
                         LevelManager* level = LevelManager::Instance();
                         UiManager* ui = UiManager::Instance();
                         SoundManager* sound = SoundManager::Instance();
                         SettingsStore& store = world().store();
                         const bool tutorialShown = store.GetInt(SaveKeyName::TutorialShowed, 0) != 0;
                         // Home is the choice unless there is a level manager at level 1 and the
                         // tutorial has not been shown. The else branch can therefore use level
                         // without a null check.
                         if (!level || level->currentLevel != 1 || tutorialShown) {
                             // Home shows the crew at work, the rider and the gunner watching from beside
                             // the train.
                             if (!isPlayImmediate && level && level->station)
                                 level->station->ShowStaffImmediate();
                             // Marks the lesson as shown for a player beyond level 1, so a later
                             // start at level 1 goes home too.
                             if (!tutorialShown) store.SetInt(SaveKeyName::TutorialShowed, 1);
                             if (sound) sound->InitSound(true);
                         } else {
                             // A new player: straight into the first level and its lesson, without music.
                             if (sound) sound->InitSound(false);
                             // The end of the bar has already switched to home, so this switches
                             // back before the level starts.
                             if (ui) ui->ChangeHomeToInGame();
                             level->StartLevel();
                             Log::Message("Start Level");
                         }
                         Disappear();
                     })
        .SetLink(life());
}

void LoadingUi::Appear() {
    // RunBarToCheck moves the bar from its present amount, which the last load left full; without
    // this reset it would run backwards.
    if (processFillImg) processFillImg->SetFillAmount(0);
    for (const Ref<GameObject>& runner : {impostor, spider})
        if (SkeletonGraphic* figure = runner ? runner->GetComponent<SkeletonGraphic>() : nullptr)
            figure->state().SetAnimation(0, "Move", true);
    MoveImporterAndSpider();
    gameObject().SetActive(true);
    if (canvasGroup && def) {
        CanvasGroup* group = canvasGroup.get();
        group->SetAlpha(0);
        world()
            .tweens()
            .To([group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, 1.0f,
                def->fadingTime)
            .SetLink(life());
    }
    // The last load's label routine may still be waiting in a step; left running, it would write
    // the label in turn with the new one.
    if (labelRoutine_) StopRoutine(labelRoutine_);
    // isLoading must already be true here, or the routine would end without showing a label. Both
    // callers set it before Appear.
    labelRoutine_ = StartRoutine(AnimateLoadingText());
}

// With playImmediate the load leads straight into the level; otherwise it ends on the home screen.
void LoadingUi::ShowLoadingLevel(bool playImmediate) {
    ++levelLoads;
    // Keeps the end of this load out of EndFirstLoad, even if no first load has run.
    firstLoad_ = false;
    ChangeFirstLoadingTime(true);
    // Whatever ended the last level, the next one starts with the clock running and no pause layer left.
    world().time().SetTimeScale(1);
    UiManager* ui = UiManager::Instance();
    if (ui) {
        if (ui->pausePopup) ui->pausePopup->gameObject().SetActive(false);
        if (ui->countdownPause) ui->countdownPause->gameObject().SetActive(false);
        if (ui->revivalPopup) ui->revivalPopup->gameObject().SetActive(false);
        ui->DisableBarrier();
    }
    if (LevelManager* level = LevelManager::Instance()) level->SetupNewLevel();
    isPlayImmediate = playImmediate;
    isLoading = true;

    Appear();
    ResetAllPooling();
    TweenEngine& tweens = world().tweens();
    if (def) {
        AudioSystem& audio = AudioSystem::Of(world());
        // The fade sets off from the present volume, not from 1, so a load that begins with the
        // sound lowered does not jump up first.
        tweens
            .To([&audio] { return audio.listenerVolume(); }, [this](float v) { SetVolume(v); }, 0.0f,
                def->volumeFadeTime)
            .SetLink(life());
    }
    RunBarToCheck();
}

// The bar's timed run to `barBeforeEnd`, and then the end of the load.
void LoadingUi::RunBarToCheck() {
    Image* bar = processFillImg.get();
    // Without a bar or def there is nothing to time, so the load goes on to its end instead of
    // waiting for a tween that never starts.
    if (!bar || !def) {
        StartCheckToShowMain();
        return;
    }
    // With barBeforeEnd 0.9 and a time of 4 s, the bar reaches 0.9 after 4 s;
    // DelayStartCheckToShowMain fills the last 0.1.
    world()
        .tweens()
        .To([bar] { return bar->fillAmount(); }, [bar](float f) { bar->SetFillAmount(f); }, def->barBeforeEnd,
            firstLoadingTime)
        .OnComplete([this] { StartCheckToShowMain(); })
        .SetLink(life());
}

// Returns what the last level left in play. Texts, enemies and seeds have their own singletons and
// come first, so they are cleared even when ObjectPooling is absent.
void LoadingUi::ResetAllPooling() {
    if (TextMeshActivePooling* texts = TextMeshActivePooling::Instance()) texts->ReturnAllToPool();
    if (DamageTextActivePooling* damages = DamageTextActivePooling::Instance()) damages->ReturnAllToPool();
    if (LevelManager* level = LevelManager::Instance()) {
        level->DestroyBoss();
        // A level left inside a tunnel leaves no tunnel standing over the station.
        if (level->tunnel) level->tunnel->gameObject().SetActive(false);
    }
    if (EnemyPooling* enemies = EnemyPooling::Instance()) enemies->ReturnAllToPool();
    if (ExpsPooling* seeds = ExpsPooling::Instance()) seeds->ResetExpSpawned();
    ObjectPooling* pools = ObjectPooling::Instance();
    if (!pools) return;
    ReturnAll(pools->enemyBulletFxPooling);
    ReturnAll(pools->playerBulletPooling);
    ReturnAll(pools->impostorBulletPooling);
    // The list holds pointers, so no Ref is copied; ReturnAll skips a pool that is not set.
    for (const Ref<MultiEffectFxPooling>* effects :
         {&pools->enemyDeathFxPooling, &pools->enemyMuzzleFxPooling, &pools->enemyMeleeAttackFxPooling,
          &pools->enemyImpactFxPooling, &pools->playerMuzzlePooling, &pools->playerImpactPooling,
          &pools->impostorMuzzlePooling, &pools->impostorImpactPooling, &pools->chooseAbilityFxPooling})
        ReturnAll(*effects);
    ReturnAll(pools->abilitiesFxPooling);
}

void LoadingUi::StartCheckToShowMain() {
    if (delayShowOpenAds) StopRoutine(delayShowOpenAds);
    delayShowOpenAds = {};
    DelayStartCheckToShowMain();
}

// Fills the rest of the bar over lastLoadingTime and then runs done; without a bar, done runs at
// once.
void LoadingUi::DelayStartCheckToShowMain() {
    if (ParallaxManager* parallax = ParallaxManager::Instance()) parallax->StopMove();
    Image* bar = processFillImg.get();
    const float last = def ? def->lastLoadingTime : 0;
    auto done = [this] {
        UiManager* ui = UiManager::Instance();
        // Placed before the firstLoad_ test so that both kinds of load switch to home while this
        // screen is still up.
        if (!isPlayImmediate && ui) ui->ChangeInGameToHome();
        if (firstLoad_) {
            EndFirstLoad();
            return;
        }
        isFirstTimeLoaded = true;  // a scene that starts with a level load has had its first
        isLoading = false;
        world()
            .tweens()
            .DelayedCall(def ? def->endDelay : 0,
                         [this] {
                             // Undoes the fade to 0 that ShowLoadingLevel began; without it the
                             // level or the home screen would stay silent.
                             SetVolume(1);
                             Disappear();
                             LevelManager* level = LevelManager::Instance();
                             if (isPlayImmediate && level) {
                                 // The crew stands at work as on the home screen, and leaves as the level
                                 // starts.
                                 if (level->station) level->station->ShowStaffImmediate();
                                 level->StartLevel();
                                 // A level start skips the banner and the home tune below.
                                 return;
                             }
                             if (ISAdsManager* ads = ISAdsManager::Instance()) ads->ShowBanner();
                             // Home again: the tune the level faded out as it started fades back in.
                             if (SoundManager* sound = SoundManager::Instance()) sound->ChangeInGameToHome();
                             if (level && level->station) level->station->ShowStaffImmediate();
                         })
            .SetLink(life());
    };
    if (!bar) {
        done();
        return;
    }
    world()
        .tweens()
        .To([bar] { return bar->fillAmount(); }, [bar](float f) { bar->SetFillAmount(f); }, 1.0f, last)
        .OnComplete(done)
        .SetLink(life());
}

void LoadingUi::Disappear() {
    // Without a group, def or a positive fade time there is nothing to fade, so the screen is
    // hidden at once.
    if (!canvasGroup || !def || def->fadingTime <= 0) {
        gameObject().SetActive(false);
        return;
    }
    CanvasGroup* group = canvasGroup.get();
    world()
        .tweens()
        .To([group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, 0.0f,
            def->fadingTime)
        .OnComplete([this] { gameObject().SetActive(false); })
        .SetLink(life());
}

void LoadingUi::SetVolume(float volume) {
    AudioSystem::Of(world()).SetListenerVolume(volume);
}

Routine LoadingUi::AnimateLoadingText() {
    const float step = def ? def->labelStepTime : 0;
    // isLoading is read once per pass of the five labels, so the text runs on to the end of its
    // pass: with a step of 0.2 s, up to 1 s after the load ends.
    while (isLoading) {
        for (const char* label : kLabels) {
            if (loadingText) loadingText->SetText(label);
            co_await Seconds(step);
        }
    }
}

}  // namespace rg
