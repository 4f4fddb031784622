/*
 * Drives a game session frame by frame with a bot or a given input, and turns what it sees into a
 * report that the formatters print as text or JSON. The loop in Run follows the game from outside:
 * it notices a level starting, its results opening and closing, or a walk to the home screen, and
 * writes an entry at each end. An entry is made when the results open, but its credit and wallet
 * are final only once they close. The session must not have been started yet, since Run starts it.
 */
#include "app/Simulator.h"

#include <fmt/format.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "abilities/AbilitesSystem.h"
#include "app/BossTally.h"
#include "app/GameSession.h"
#include "core/GameManager.h"
#include "level/LevelManager.h"
#include "platform/services/Analytics.h"
#include "platform/services/Services.h"
#include "progression/WinPopup.h"
#include "services/ISAdsManager.h"
#include "train/TrainController.h"
#include "ui/LoadingUi.h"
#include "ui/UiManager.h"
#include "weapons/ImpostorAIBase.h"

namespace rg {

namespace {
int Count(const std::vector<Simulator::LevelResult>& levels, Simulator::LevelResult::Outcome outcome) {
    return static_cast<int>(std::count_if(levels.begin(), levels.end(),
                                          [outcome](const auto& r) { return r.outcome == outcome; }));
}
}  // namespace

int Simulator::Report::won() const {
    return Count(levels, LevelResult::Outcome::Won);
}

int Simulator::Report::lost() const {
    return Count(levels, LevelResult::Outcome::Lost);
}

int Simulator::Report::left() const {
    return Count(levels, LevelResult::Outcome::Left);
}

// Only the last entry needs a look, because Run stops as soon as it writes a stalled level down.
bool Simulator::Report::stalled() const {
    return !levels.empty() && levels.back().outcome == LevelResult::Outcome::Stalled;
}

double Simulator::Report::seconds() const {
    double s = 0;
    for (const LevelResult& r : levels)
        s += r.seconds;
    return s;
}

int Simulator::Report::coins() const {
    int c = 0;
    for (const LevelResult& r : levels)
        c += r.coins;
    return c;
}

int Simulator::Report::credited() const {
    int c = 0;
    for (const LevelResult& r : levels)
        c += r.credited;
    return c;
}

// Start plus credits, less what is left. With 100 coins at the start, credits of 50 and 30, and
// 150 in the last entry's wallet, 30 were spent.
int Simulator::Report::spent() const {
    return levels.empty() ? 0 : walletAtStart + credited() - levels.back().wallet;
}

// Stalled leaves the switch by `break`, so the return after it covers that case and the function
// has a value on every path.
const char* Simulator::OutcomeName(LevelResult::Outcome outcome) {
    switch (outcome) {
        case LevelResult::Outcome::Won:
            return "won";
        case LevelResult::Outcome::Lost:
            return "lost";
        case LevelResult::Outcome::Left:
            return "left";
        case LevelResult::Outcome::Stalled:
            break;
    }
    return "stalled";
}

namespace {
// Shots and kills of every ally so far.
std::pair<int, int> AllyTotals(World& world) {
    std::pair<int, int> t{0, 0};
    for (const ImpostorAIBase* ally : world.FindObjectsOfType<ImpostorAIBase>(true)) {
        t.first += ally->shotCount;
        t.second += ally->killCount;
    }
    return t;
}
// What the level's end (or the give-up) leaves: the wallet, the train, the tallies of the level.
void NoteLevelEnd(Simulator::LevelResult& r, World& world, const BossTally& bosses,
                  std::pair<int, int> alliesAtStart, bool inLevel) {
    // The outcome must be set before the call if the level was won, because the checkpoint count
    // below depends on it. A missing manager leaves zeros instead of ending the run.
    GameManager* gm = GameManager::Instance();
    LevelManager* level = LevelManager::Instance();
    r.coins = gm ? gm->coinLostInLevel : 0;
    r.trainLevel = gm ? gm->currentTrainLevel : 0;
    r.seedExp = gm ? gm->totalExp : 0;
    r.revived = gm && gm->isReviveShown;
    AbilitesSystem* abilities = AbilitesSystem::Instance();
    r.abilities = abilities ? abilities->TakenCount() : 0;
    r.bossesMet = bosses.met;
    r.bossesKilled = bosses.killed;
    const std::pair<int, int> allies = AllyTotals(world);
    // The allies' counts run on across levels, so the level's share is the difference from its
    // start. Outside a level the starting figures belong to an earlier one, and 0 is given.
    r.allyShots = inLevel ? allies.first - alliesAtStart.first : 0;
    r.allyKills = inLevel ? allies.second - alliesAtStart.second : 0;
    const bool won = r.outcome == Simulator::LevelResult::Outcome::Won;
    // A won level counts all its stations, whatever the index says; any other end gives the index
    // reached. With four stations, a win reports 4 and a loss at index 2 reports 2.
    r.checkpointsPassed = !level ? 0
                          : won && level->currentData
                              ? static_cast<int>(level->currentData->checkpointStations.size())
                              : level->checkpointIndex;
    // The entry passed in may still carry the previous level's list, as when the game stalls
    // between two levels.
    r.damageTaken.clear();
    if (TrainController* train = TrainController::Instance()) {
        const int max = train->currentInfo.hp;
        // 30 of 120 hit points give 0.25. Points above the maximum are capped at 1, and a maximum
        // of 0 gives 0 without dividing.
        r.trainHpPercent =
            train->CurrentHp() > 0 && max > 0
                ? std::min(1.0f, static_cast<float>(train->CurrentHp()) / static_cast<float>(max))
                : 0.0f;
        for (const TrainDamageTally::Entry& e : train->damageTaken.entries())
            r.damageTaken.push_back({e.source, e.damage, e.hits});
    }
}

}  // namespace

// Each turn of the loop first looks at the state the last step left, then posts input, then steps
// once. The run is in a level, waiting for results to close (`awaitingCredit`), or between the
// two; the two flags are never both set when input is posted.
Simulator::Report Simulator::Run(GameSession& session, const Options& options,
                                 const std::function<void(float, const LevelResult&)>& progress) {
    Report report;
    session.Start();
    // Read before the first step, so that nothing the run earns or pays is in it yet.
    if (GameManager* gm = GameManager::Instance()) report.walletAtStart = gm->currentCoin;
    World& world = session.world();
    BotPlayer bot(options.bot, options.seed);
    BossTally bosses;

    bool inLevel = false;
    bool awaitingCredit = false;  // the last level's results are open: its credit is not final yet
    int resultsAtStart = 0;
    double startTime = 0;
    // Restarted when a level starts, when its results open and when it is left, so each of these
    // phases has the whole frame allowance to itself.
    int64_t startFrame = session.frames();
    LevelResult current;
    // Leaving resets the level's figures within the frame of the exit, and the way out (pause, exit,
    // confirm) stands at time scale 0: the figures are taken in the frames the game stands still.
    LevelResult standing;
    int64_t standingFrame = -1;
    std::pair<int, int> alliesAtStart{0, 0};
    // Frames beyond the level's game time: two minutes' worth of standing still (time stopped, nothing
    // to tap) end it too.
    const int64_t maxFrames = static_cast<int64_t>(options.maxLevelSeconds * 60.0f) + 2 * 60 * 60;

    // Each level is written down when its results open; its credit, when they close.
    while (static_cast<int>(report.levels.size()) < options.levels || awaitingCredit) {
        // Looked up anew each frame. If one of them is gone, the run ends with the entries written
        // so far.
        GameManager* gm = GameManager::Instance();
        LevelManager* level = LevelManager::Instance();
        UiManager* ui = UiManager::Instance();
        WinPopup* results = ui ? ui->winPopup.get() : nullptr;
        if (!gm || !level || !results) break;

        // The credit is read a second time here because a reward taken on the results screen can
        // raise it. It goes to the last entry, which is still the right one: no level can start or
        // be added while the results are awaited.
        if (awaitingCredit && !results->gameObject().activeSelf()) {
            awaitingCredit = false;
            report.levels.back().credited = results->creditedCoin;
            report.levels.back().wallet = gm->currentCoin;
            if (static_cast<int>(report.levels.size()) >= options.levels) break;
        }
        LoadingUi* loading = ui->loadingUi.get();
        const bool loadingShown = loading && loading->isShown();
        // A level counts as started only once the results and the loading screen are both away, so
        // its clock does not include the loading.
        if (!inLevel && !awaitingCredit && gm->screenName == ScreenName::InGame &&
            !results->gameObject().activeSelf() && !loadingShown) {
            inLevel = true;
            // `shown` is compared with its value at the start, so results opened for an earlier
            // level are not taken for this one's. If it was 2 here, the level ends when it reads
            // 3.
            resultsAtStart = results->shown;
            startTime = world.time().time();
            startFrame = session.frames();
            current = LevelResult{};
            bosses.Reset();
            current.level = level->currentLevel;
            alliesAtStart = AllyTotals(world);
            // Called after the entry and the tallies are reset and before any input of this level
            // is posted.
            if (options.levelStarted) options.levelStarted(world, static_cast<int>(report.levels.size()));
        }
        if (inLevel && results->shown > resultsAtStart) {
            current.outcome = results->isWin ? LevelResult::Outcome::Won : LevelResult::Outcome::Lost;
            current.seconds = world.time().time() - startTime;
            NoteLevelEnd(current, world, bosses, alliesAtStart, true);
            // Provisional figures: they stand if the run ends before the results are closed.
            current.credited = results->creditedCoin;
            current.wallet = gm->currentCoin;
            report.levels.push_back(current);
            inLevel = false;
            awaitingCredit = true;
            startFrame = session.frames();
        }
        // Left to the home screen: written down as left, and timed afresh when the player starts again.
        if (inLevel && gm->screenName == ScreenName::Home) {
            // Figures noted at frame 500 are followed by the step to frame 501; if the home screen
            // shows then, 500 equals 501 - 1 and the noted ones are used. An older note is passed
            // over and the figures are read now.
            if (standingFrame == session.frames() - 1)
                current = standing;
            else
                NoteLevelEnd(current, world, bosses, alliesAtStart, true);
            // Set after both branches, because the noted copy was made while the level was still
            // open and has none of these.
            current.outcome = LevelResult::Outcome::Left;
            current.seconds = world.time().time() - startTime;
            current.wallet = gm->currentCoin;
            report.levels.push_back(current);
            inLevel = false;
            startFrame = session.frames();
            // A left level has no results to wait for, so the run can end at once.
            if (static_cast<int>(report.levels.size()) >= options.levels) break;
        }
        // Game time limits a level being played. The frame count catches what that clock misses:
        // time standing still, and screens between levels. With the default 1800 seconds it is
        // 108000 + 7200 = 115200 frames.
        bool tooLong = (inLevel && world.time().time() - startTime > options.maxLevelSeconds) ||
                       session.frames() - startFrame > maxFrames;
        if (tooLong && awaitingCredit) break;  // results nobody closes: the credit stays at what they gave
        if (tooLong) {
            current.outcome = LevelResult::Outcome::Stalled;
            // Set again because the game may have stalled before a level began, when `current`
            // still describes the one before or none.
            current.level = level->currentLevel;
            current.seconds = inLevel ? world.time().time() - startTime : 0;
            NoteLevelEnd(current, world, bosses, alliesAtStart, inLevel);
            report.levels.push_back(current);
            break;
        }

        if (inLevel) bosses.Observe();
        // Renewed on every frame that stands still, so the last note before an exit is the one
        // kept. It works on a copy; `current` stays as the level's start left it.
        if (inLevel && world.time().timeScale() == 0) {
            standing = current;
            NoteLevelEnd(standing, world, bosses, alliesAtStart, true);
            standingFrame = session.frames();
        }
        // A given input replaces the bot entirely. Either one acts before the step, so its input
        // is there for that frame.
        if (options.input)
            options.input(world);
        else
            bot.Think(world);
        session.Step(GameSession::kFixedFrame);
        // Told every 600 frames. How long a level will last is not known, so its share is guessed
        // as game time over 600 seconds and held at 0.95, short of a finished level. With 2 of 4
        // levels done and 300 seconds into the third, it tells (2 + 0.5) / 4 = 0.625.
        if (progress && session.frames() % 600 == 0) {
            float share = inLevel ? static_cast<float>((world.time().time() - startTime) / 600.0) : 0.0f;
            if (share > 0.95f) share = 0.95f;
            progress((static_cast<float>(report.levels.size()) + share) / static_cast<float>(options.levels),
                     current);
        }
    }
    report.frames = session.frames();
    if (ISAdsManager* ads = ISAdsManager::Instance()) {
        const ISAdsManager::Counts& c = ads->counts;
        // Filled by position, so the order must match the fields of AdsReport; they are nearly all
        // plain ints, and a swap would still compile. The closing 0 is analyticsEvents, set just
        // below whether or not there is an ads manager.
        report.ads = {c.videosAsked,   c.rewardsGranted,     c.videosFailedToShow, c.noticesShown,
                      c.noticesClosed, c.interstitialsShown, c.openAdsShown,       0};
    }
    report.ads.analyticsEvents = Services::Of(world).analytics().sent();
    return report;
}

std::string Simulator::FormatLine(const LevelResult& r) {
    std::string line =
        fmt::format("level {}: {} in {:.2f} s, coins {}, credited {}, train level {}, abilities {}", r.level,
                    OutcomeName(r.outcome), r.seconds, r.coins, r.credited, r.trainLevel, r.abilities);
    // Each kill is struck off a copy once it is matched, so a boss met twice and beaten once reads
    // "beaten" the first time and "not beaten" the second.
    std::vector<std::string> beaten = r.bossesKilled;
    for (size_t i = 0; i < r.bossesMet.size(); ++i) {
        auto it = std::find(beaten.begin(), beaten.end(), r.bossesMet[i]);
        const bool killed = it != beaten.end();
        if (killed) beaten.erase(it);
        line += (i == 0 ? "; bosses " : ", ") + r.bossesMet[i] + (killed ? " beaten" : " not beaten");
    }
    return line;
}

// Left and stalled levels are named only when there are some, so a plain run reads "3 levels: 2
// won, 1 lost; ...".
std::string Simulator::FormatSummary(const Report& report) {
    const int left = report.left();
    return fmt::format("{} level{}: {} won, {} lost{}{}; {:.2f} game seconds, {} coins, {} credited",
                       report.levels.size(), report.levels.size() == 1 ? "" : "s", report.won(),
                       report.lost(), left > 0 ? fmt::format(", {} left", left) : "",
                       report.stalled() ? ", 1 stalled" : "", report.seconds(), report.coins(),
                       report.credited());
}

std::string Simulator::FormatAds(const Report& report) {
    const AdsReport& a = report.ads;
    return fmt::format(
        "ads: {} video{} asked, {} rewarded, {} failed to show, {} failure notice{} shown and {} closed; "
        "{} interstitial{}, {} app-open ad{}; {} analytics events",
        a.videosAsked, a.videosAsked == 1 ? "" : "s", a.rewardsGranted, a.videosFailedToShow, a.noticesShown,
        a.noticesShown == 1 ? "" : "s", a.noticesClosed, a.interstitialsShown,
        a.interstitialsShown == 1 ? "" : "s", a.openAdsShown, a.openAdsShown == 1 ? "" : "s",
        a.analyticsEvents);
}

// The ordered JSON type keeps the keys as they are inserted here, so the order of these lines is
// the order in the output.
std::string Simulator::FormatJson(const Report& report) {
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const LevelResult& r : report.levels) {
        nlohmann::ordered_json j;
        j["level"] = r.level;
        j["result"] = OutcomeName(r.outcome);
        // Rounded to hundredths: 83.456 becomes 83.46.
        j["seconds"] = std::round(r.seconds * 100) / 100;
        j["coins"] = r.coins;
        j["credited"] = r.credited;
        j["wallet"] = r.wallet;
        j["trainLevel"] = r.trainLevel;
        j["abilities"] = r.abilities;
        j["bossesMet"] = r.bossesMet;
        j["bossesKilled"] = r.bossesKilled;
        j["allyShots"] = r.allyShots;
        j["allyKills"] = r.allyKills;
        // Widened to double before rounding to thousandths, so that two thirds is written as 0.667
        // and not with the stray digits of a float.
        j["trainHpPercent"] = std::round(static_cast<double>(r.trainHpPercent) * 1000) / 1000;
        j["seedExp"] = r.seedExp;
        j["revived"] = r.revived;
        j["checkpointsPassed"] = r.checkpointsPassed;
        nlohmann::ordered_json damage = nlohmann::ordered_json::array();
        for (const LevelResult::Damage& d : r.damageTaken)
            damage.push_back({{"source", d.source}, {"damage", d.damage}, {"hits", d.hits}});
        j["damageTaken"] = damage;
        levels.push_back(j);
    }
    nlohmann::ordered_json root;
    root["levels"] = levels;
    const AdsReport& a = report.ads;
    root["ads"] = {{"videosAsked", a.videosAsked},
                   {"rewardsGranted", a.rewardsGranted},
                   {"videosFailedToShow", a.videosFailedToShow},
                   {"noticesShown", a.noticesShown},
                   {"noticesClosed", a.noticesClosed},
                   {"interstitialsShown", a.interstitialsShown},
                   {"openAdsShown", a.openAdsShown},
                   {"analyticsEvents", a.analyticsEvents}};
    // `stalled` is a boolean here while its neighbours are counts, as at most one level can stall.
    // A run without entries reports the starting wallet.
    root["summary"] = {
        {"levels", report.levels.size()},
        {"won", report.won()},
        {"lost", report.lost()},
        {"left", report.left()},
        {"stalled", report.stalled()},
        {"seconds", std::round(report.seconds() * 100) / 100},
        {"coins", report.coins()},
        {"credited", report.credited()},
        {"spent", report.spent()},
        {"wallet", report.levels.empty() ? report.walletAtStart : report.levels.back().wallet}};
    // Indented by two spaces and without a line end, which PlaySim adds.
    return root.dump(2);
}

}  // namespace rg
