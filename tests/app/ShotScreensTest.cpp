/*
 * Brings a fresh game session to each named screen and checks the live interface to see that this
 * screen is showing. Session prepares a store for the screen and starts the game on it, then
 * ShotScreens::Reach plays on with a bot until it arrives or gives a reason. A name it does not
 * know must be refused with the list of known ones.
 */
#include <gtest/gtest.h>

#include "abilities/SelectAbilityPopup.h"
#include "app/BotPlayer.h"
#include "app/GameSession.h"
#include "app/ShotScreens.h"
#include "enemies/EnemyPooling.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Text.h"
#include "ui/InGamePopup.h"
#include "ui/Pause.h"
#include "ui/Popup.h"
#include "ui/Tutorial.h"
#include "ui/UiManager.h"

using namespace rg;

namespace {

// Prepare has to fill the store before it is moved into the options, because the session reads its
// save from there. Returns null if the session could not be created.
std::unique_ptr<GameSession> Session(const std::string& screen) {
    GameSession::Options o;
    o.dataDir = std::string(RG_SOURCE_DIR) + "/data";
    auto store = std::make_unique<MemoryStore>();
    ShotScreens::Prepare(screen, *store);
    o.store = std::move(store);
    std::vector<std::string> errors;
    auto session = GameSession::Create(std::move(o), errors);
    if (session) session->Start();
    return session;
}

// A null object counts as not showing.
bool Active(GameObject* o) {
    return o && o->activeInHierarchy();
}

}  // namespace

// Each screen a screenshot can stop at comes up as a player would bring it up, and is what shows.
TEST(ShotScreens, EachScreenIsReachedAsAPlayerReachesIt) {
    struct Case {
        const char* screen;
        std::function<bool(UiManager&, World&)> shows;
    };
    const Case cases[] = {
        {"home", [](UiManager& ui, World&) { return Active(ui.homePage.get()); }},
        {"settings", [](UiManager& ui, World&) { return Active(ui.settingPopup.get()); }},
        {"tutorial",
         [](UiManager&, World& w) {
             auto lessons = w.FindObjectsOfType<Tutorial>();
             return !lessons.empty() && lessons.front()->isInTutorial;
         }},
        {"fight",
         [](UiManager& ui, World&) {
             // An open ability offer would cover the fight, so it must be closed, and at least one
             // enemy must be out.
             return Active(&ui.inGamePopup->gameObject()) && !Active(&ui.selectAbilityPopup->gameObject()) &&
                    EnemyPooling::Instance()->ActiveEnemyCount() > 0;
         }},
        {"levelup",
         [](UiManager& ui, World&) {
             // The offer at the start of a level uses the same popup; isStartSelect tells the two
             // apart.
             const SelectAbilityPopup& offer = *ui.selectAbilityPopup;
             return offer.isShowed && !offer.isStartSelect && offer.selectAbilityTextObj->activeSelf();
         }},
        {"exit",
         [](UiManager& ui, World&) {
             // The title is checked as well as the popup, and the pause popup must have closed.
             return Active(&ui.confirmPopup->gameObject()) &&
                    ui.confirmPopup->titleText->text() == "退出本关" && !ui.pausePopup->isOpen();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // Each case gets its own session, so no screen inherits the state of the one before.
        auto session = Session(c.screen);
        ASSERT_TRUE(session);
        BotPlayer bot(BotPlayer::Kind::Nearest, 5);
        std::string why;
        ASSERT_TRUE(ShotScreens::Reach(c.screen, *session, bot, 5, why)) << why;
        EXPECT_TRUE(c.shows(*UiManager::Instance(), session->world()));
    }
    auto session = Session("home");
    BotPlayer bot(BotPlayer::Kind::Nearest, 5);
    std::string why;
    EXPECT_FALSE(ShotScreens::Reach("credits", *session, bot, 5, why));
    EXPECT_EQ(why, std::string("no screen called credits (known: ") + ShotScreens::Names() + ")");
}
