#pragma once
#include "platform/routine/Routine.h"
#include "platform/world/GameObject.h"
#include "platform/world/Ref.h"

namespace rg {

class CanvasGroup;
class Image;
class Text;

// The loading screen's authored values (data/loading.json).
struct LoadingUiDef {
    float fadingTime = 0;               // the screen fades in and out over this long
    float defaultFirstLoadingTime = 0;  // the bar's run to 90 % on a full load
    float fastFirstLoadingTime = 0;     // the same on a quick load (every level load is one)
    float lastLoadingTime = 0;          // the bar's last 10 %
    float labelStepTime = 0;            // each step of the "加载中" label's dots
    float volumeFadeTime = 0;           // the game's sound fades out over this long as the load starts
    float endDelay = 0;                 // after the bar is full, before the screen goes
    float barBeforeEnd = 0;             // where the timed run of the bar stops
    // The two runners cross the screen from these x to these, canvas units from its centre.
    float impostorStartX = 0, impostorEndX = 0;
    float spiderStartX = 0, spiderEndX = 0;
};

// The loading screen between levels. It prepares the next level behind itself, clears every pool of the
// level that ended, fades the sound out, fills its bar over a timed run while the label's dots cycle,
// and then hands over to the new level (or to the home screen).
class LoadingUi : public Component {
public:
    const LoadingUiDef* def = nullptr;

    // Views (set by the scene).
    Ref<Image> processFillImg;
    Ref<Text> loadingText;
    Ref<GameObject> impostor;
    Ref<GameObject> spider;
    Ref<CanvasGroup> canvasGroup;

    float firstLoadingTime = 0;
    bool isFirstTimeLoaded = false;
    bool isPlayImmediate = false;
    bool isLoading = true;
    RoutineHandle delayShowOpenAds;  // the first load's app-open-ad wait, while it waits
    int levelLoads = 0;              // level loads started

    // The app's first load, as the screens first show: the level set up behind it, the app-open ad
    // half-way, then the first level with its lesson for a new player, or else the home screen.
    void ShowLoadingFirstTime();
    void ChangeFirstLoadingTime(bool isFast);
    void MoveImporterAndSpider();
    void ShowLoadingLevel(bool isPlayImmediate);
    void StartCheckToShowMain();
    void DelayStartCheckToShowMain();
    // Returns everything the ended level left on the field to its pool.
    void ResetAllPooling();
    bool isShown() const { return gameObject().activeSelf(); }

private:
    // Shows the screen over the field, bar empty, runners placed, label cycling.
    void Appear();
    void Disappear();
    void SetVolume(float volume);
    Routine AnimateLoadingText();
    void RunBarToCheck();
    Routine DelayShowOpenAds();
    // After the first load's bar is full: the lesson or the home screen, and the music.
    void EndFirstLoad();

    RoutineHandle labelRoutine_;
    bool firstLoad_ = false;  // the app's first load is the one running
};

}  // namespace rg
