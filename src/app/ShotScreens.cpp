/*
 * Brings a running game to a named screen so that it can be pictured. A table ties each name to
 * the lesson flag its save needs and to a function that plays until the screen shows. Prepare
 * writes the save values and must run before the game starts; Reach then runs the function on the
 * started game. The functions share a pattern: step until a condition holds, tap at most a button
 * or two, let things settle without a bot, and check that the screen is still there.
 */
#include "app/ShotScreens.h"

#include <functional>

#include "abilities/SelectAbilityPopup.h"
#include "app/BotPlayer.h"
#include "app/GameSession.h"
#include "core/SaveKeyName.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemyPooling.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/world/Camera.h"
#include "platform/world/World.h"
#include "progression/Revival.h"
#include "progression/WinPopup.h"
#include "ui/Home.h"
#include "ui/InGamePopup.h"
#include "ui/LoadingUi.h"
#include "ui/Pause.h"
#include "ui/Popup.h"
#include "ui/Tutorial.h"
#include "ui/UiManager.h"

namespace rg {

namespace {

constexpr float kSettleSeconds = 1;      // popups finish opening, the lesson's hand gets going
// At 60 frames a second this comes to 108,000 steps in RunUntil.
constexpr float kMostSeconds = 60 * 30;  // game time given to a fight to show its screen

// Steps a fixed number of frames, rounded down: 0.3 seconds make 18. With a null bot nobody plays,
// which keeps an open popup untouched.
void Run(GameSession& game, BotPlayer* bot, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        if (bot) bot->Think(game.world());
        game.Step(GameSession::kFixedFrame);
    }
}

// Frames are counted rather than game seconds: time stands still while a popup is open.
bool RunUntil(GameSession& game, BotPlayer* bot, const std::function<bool()>& done) {
    // The condition is tested before each step, so one that already holds costs no frame, and once
    // more after the last step.
    for (int i = 0; i < static_cast<int>(kMostSeconds * 60); ++i) {
        if (done()) return true;
        if (bot) bot->Think(game.world());
        game.Step(GameSession::kFixedFrame);
    }
    return done();
}

// How many enemies Fighting wants in view before it calls the screen a fight.
constexpr int kEnemiesInSight = 3;

// Counts active enemies whose position falls inside the camera's view. Viewport coordinates run
// from 0 to 1 across the screen, and a margin of 0.05 is kept at the left and right: an enemy at x
// 0.03 is left out, one at 0.5 counts.
int EnemiesInSight(World& world, const EnemyPooling& enemies) {
    const Camera* camera = Camera::Main(world);
    if (!camera) return 0;
    int n = 0;
    for (const Ref<BaseEnemy>& e : enemies.enemies) {
        // The list can hold empty references and inactive enemies; neither is on the screen.
        if (!e || !e->gameObject().activeInHierarchy()) continue;
        const Vec3 v = camera->WorldToViewportPoint(e->transform().position());
        if (v.x > 0.05f && v.x < 0.95f && v.y > 0 && v.y < 1) ++n;
    }
    return n;
}

// Clicks the button directly, without a pointer event. A missing or disabled button gives false,
// which the callers pass on as a screen not reached.
bool Tap(Button* button) {
    if (!button || !button->IsInteractable()) return false;
    button->Click();
    return true;
}

// Enemies in sight, the HUD up and no popup over it, after at least `seconds` of the level.
bool Fighting(GameSession& game, BotPlayer& bot, float seconds) {
    World& world = game.world();
    return RunUntil(game, &bot, [&] {
        UiManager* ui = UiManager::Instance();
        EnemyPooling* enemies = EnemyPooling::Instance();
        // Managers are fetched anew on every check, and a missing one just means not yet. A time
        // scale of 0 means the fight stands still, so that frame is passed over.
        if (!ui || !enemies || world.time().time() < seconds || world.time().timeScale() == 0) return false;
        if (ui->selectAbilityPopup && ui->selectAbilityPopup->gameObject().activeSelf()) return false;
        if (ui->barrierShown() || !ui->inGamePopup || !ui->inGamePopup->gameObject().activeSelf())
            return false;
        return EnemiesInSight(world, *enemies) >= kEnemiesInSight;
    });
}

// Fighting has just found the UiManager and its inGamePopup, which is why both are used below
// without a null check.
bool Paused(GameSession& game, BotPlayer& bot, float seconds) {
    if (!Fighting(game, bot, seconds)) return false;
    UiManager* ui = UiManager::Instance();
    // The pause is opened through the HUD's own button, and the bot gets no turn afterwards that
    // could close it.
    if (!Tap(ui->inGamePopup->pauseButton.get())) return false;
    Run(game, nullptr, kSettleSeconds);
    return ui->pausePopup && ui->pausePopup->isOpen();
}

// Waits for the loading screen to go away. The outcome of the wait is ignored because the check of
// the home page at the end decides.
bool Home(GameSession& game) {
    RunUntil(game, nullptr, [] {
        UiManager* ui = UiManager::Instance();
        return ui && ui->loadingUi && !ui->loadingUi->isShown();
    });
    Run(game, nullptr, kSettleSeconds);
    UiManager* ui = UiManager::Instance();
    return ui && ui->homePage && ui->homePage->activeSelf();
}

// The end of a level as the bot plays it: the results of a win; or, when it stands still so that the train
// goes down, the revival offer, the loss it declines into, and the load of the next level after it.
bool Results(GameSession& game, BotPlayer& bot, bool win) {
    UiManager* ui = UiManager::Instance();
    if (!ui || !ui->winPopup) return false;
    // Waits for the results popup whichever way the level ended; the outcome is checked at the
    // end.
    if (!RunUntil(game, &bot, [&] { return ui->winPopup->gameObject().activeSelf(); })) return false;
    // The coins count up, the bar shows and its marker sweeps; nothing is tapped.
    const WinPopupDef* def = ui->winPopup->def;
    // For a win, the whole count-up plus 0.6 of the marker's move: durations of 1 and 1 second
    // would give 1.6 seconds, or 96 frames. A loss, or a popup without a def, gets the plain
    // settling time.
    Run(game, nullptr, win && def ? def->countUpDuration + def->triangleMoveDur * 0.6f : kSettleSeconds);
    // A level that ended the other way fails here; no second level is played to get the wanted
    // result.
    return ui->winPopup->gameObject().activeSelf() && ui->winPopup->isWin == win;
}

// Expects a bot that lets the train go down. The offer is checked again after the wait, as its
// countdown is running.
bool RevivalOffer(GameSession& game, BotPlayer& still) {
    UiManager* ui = UiManager::Instance();
    if (!ui || !ui->revivalPopup) return false;
    if (!RunUntil(game, &still, [&] { return ui->revivalPopup->gameObject().activeSelf(); })) return false;
    Run(game, nullptr, 2.2f);  // the ring and number are counting down
    return ui->revivalPopup->gameObject().activeSelf();
}

// Goes through the loss first, so Results has already shown that winPopup exists. The picture is
// due 36 frames after the tap, while the loading screen must still be up.
bool NextLevelLoading(GameSession& game, BotPlayer& still) {
    if (!Results(game, still, false)) return false;
    UiManager* ui = UiManager::Instance();
    if (!Tap(ui->winPopup->replayButton.get())) return false;
    Run(game, nullptr, 0.6f);
    return ui->loadingUi && ui->loadingUi->isShown();
}

// A level-up offer once its reels have stopped and its hint asks for a tap; nothing is tapped.
bool LevelUpOffer(GameSession& game, BotPlayer& bot) {
    UiManager* ui = UiManager::Instance();
    SelectAbilityPopup* offer = ui ? ui->selectAbilityPopup.get() : nullptr;
    if (!offer) return false;
    // True while the offer is open, no selection has begun and the hint is visible. It is used
    // both to wait and, 18 frames later, to confirm that nothing has changed.
    auto asks = [offer] {
        return offer->isShowed && !offer->isStartSelect && offer->selectAbilityTextObj &&
               offer->selectAbilityTextObj->activeSelf();
    };
    if (!RunUntil(game, &bot, asks)) return false;
    Run(game, nullptr, 0.3f);
    return asks();
}

struct Screen {
    // Matched exactly against the name asked for.
    const char* name;
    bool lessonSeen;  // what the save copy says
    // Plays until the screen shows and returns whether it did. The float is the least game time
    // before a fight counts; fight, pause and exit use it, the other rows ignore it.
    std::function<bool(GameSession&, BotPlayer&, float)> reach;
};

// A new screen needs a row here: Known, Prepare and Reach all look it up through Find.
const Screen kScreens[] = {
    {"fight", true, [](GameSession& g, BotPlayer& b, float s) { return Fighting(g, b, s); }},
    {"home", true, [](GameSession& g, BotPlayer&, float) { return Home(g); }},
    {"settings", true,
     [](GameSession& g, BotPlayer&, float) {
         if (!Home(g)) return false;
         // The rg:: is needed because plain Home names the function above in this scope, not the
         // component class.
         auto* home = UiManager::Instance()->homePage->GetComponent<rg::Home>();
         if (!home || !Tap(home->settingButton.get())) return false;
         Run(g, nullptr, kSettleSeconds);
         return UiManager::Instance()->settingPopup->activeSelf();
     }},
    {"tutorial", false,
     [](GameSession& g, BotPlayer&, float) {
         Tutorial* lesson = nullptr;
         // Searches the world again on each check, as the lesson may appear only after some
         // frames. Nobody plays meanwhile.
         bool shown = RunUntil(g, nullptr, [&] {
             auto lessons = g.world().FindObjectsOfType<Tutorial>();
             lesson = lessons.empty() ? nullptr : lessons.front();
             return lesson && lesson->isInTutorial;
         });
         if (shown) Run(g, nullptr, kSettleSeconds);
         return shown;
     }},
    {"pause", true, [](GameSession& g, BotPlayer& b, float s) { return Paused(g, b, s); }},
    {"exit", true,
     [](GameSession& g, BotPlayer& b, float s) {
         // Builds on the pause screen: its exit button must bring up the confirm popup, which is
         // left unanswered.
         if (!Paused(g, b, s)) return false;
         UiManager* ui = UiManager::Instance();
         if (!Tap(ui->pausePopup->exitLevelButton.get())) return false;
         Run(g, nullptr, kSettleSeconds);
         return ui->confirmPopup && ui->confirmPopup->gameObject().activeSelf();
     }},
    {"levelup", true, [](GameSession& g, BotPlayer& b, float) { return LevelUpOffer(g, b); }},
    {"win", true, [](GameSession& g, BotPlayer& b, float) { return Results(g, b, true); }},
    {"loss", true,
     [](GameSession& g, BotPlayer&, float) {
         // Takes the place of the caller's bot, so the chosen bot has no effect on this screen,
         // nor on revival and loading below.
         BotPlayer still(BotPlayer::Kind::Still, 1);
         return Results(g, still, false);
     }},
    {"revival", true,
     [](GameSession& g, BotPlayer&, float) {
         BotPlayer still(BotPlayer::Kind::Still, 1);
         return RevivalOffer(g, still);
     }},
    {"loading", true,
     [](GameSession& g, BotPlayer&, float) {
         BotPlayer still(BotPlayer::Kind::Still, 1);
         return NextLevelLoading(g, still);
     }},
};

// The pointer leads into the constant table and stays valid; null means the name is unknown.
const Screen* Find(const std::string& name) {
    for (const Screen& s : kScreens)
        if (name == s.name) return &s;
    return nullptr;
}

}  // namespace

bool ShotScreens::Known(const std::string& name) {
    return Find(name) != nullptr;
}

void ShotScreens::Prepare(const std::string& name, SettingsStore& store) {
    const Screen* screen = Find(name);
    if (!screen) return;
    // Writes the flag either way, so a value already in the save does not matter. The lesson's
    // screen also sets the level back to 1.
    store.SetInt(SaveKeyName::TutorialShowed, screen->lessonSeen ? 1 : 0);
    if (!screen->lessonSeen) store.SetInt(SaveKeyName::CurrentLevel, 1);
}

// Leaves `why` untouched on success. An unknown name is refused here as well, so a caller need not
// have asked Known first.
bool ShotScreens::Reach(const std::string& name, GameSession& game, BotPlayer& bot, float seconds,
                        std::string& why) {
    const Screen* screen = Find(name);
    if (!screen) {
        why = "no screen called " + name + " (known: " + Names() + ")";
        return false;
    }
    if (screen->reach(game, bot, seconds)) return true;
    why = "the " + name + " screen never showed";
    return false;
}

}  // namespace rg
