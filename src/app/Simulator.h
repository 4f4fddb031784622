#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/BotPlayer.h"

namespace rg {

class GameSession;
class World;

// Headless play: a bot plays the levels in order from the save on the fixed clock, as fast as the machine
// goes, and each level's outcome is written down.
class Simulator {
public:
    struct Options {
        int levels = 1;
        uint64_t seed = 1;
        BotPlayer::Kind bot = BotPlayer::Kind::Nearest;
        // A level that neither ends nor fails within this much game time (or that many frames and two
        // minutes more while time stands still) is given up as stalled.
        float maxLevelSeconds = 1800;
        // In place of the bot of `bot`: another player's input, posted before each step.
        std::function<void(World&)> input;
        // Told as each level starts, with the count of levels already written down.
        std::function<void(World&, int levelsDone)> levelStarted;
    };
    struct LevelResult {
        int level = 0;
        // Left: the player walked out to the home screen; the level's next start is another entry.
        enum class Outcome { Won, Lost, Stalled, Left } outcome = Outcome::Stalled;
        double seconds = 0;  // game time from the level's start to its results (or the leave)
        int coins = 0;       // collected in the level
        int credited = 0;    // put in the wallet by its results: the coins, times the rate of a reward taken
        int wallet = 0;      // the wallet's coins once its results closed
        int trainLevel = 0;  // at the end
        int abilities = 0;   // taken in the level
        std::vector<std::string> bossesMet;     // template names, in the order they came
        std::vector<std::string> bossesKilled;  // those beaten (a raider that ran off is not)
        int allyShots = 0;                      // shots of the allies riding the train, in the level
        int allyKills = 0;                      // enemies and bosses those shots killed
        float trainHpPercent = 0;   // share of the train's maximum hit points left (0 when destroyed)
        float seedExp = 0;          // experience the seeds brought in the level
        bool revived = false;       // the train was destroyed once and brought back
        int checkpointsPassed = 0;  // checkpoints finished (all of them for a won level)
        struct Damage {
            std::string source;  // the enemy kind, enemy bullet or boss, as data/ names it
            int damage = 0;
            int hits = 0;
        };
        std::vector<Damage> damageTaken;  // by source, in the order each first hit
    };
    struct AdsReport {
        int videosAsked = 0;
        int rewardsGranted = 0;
        int videosFailedToShow = 0;
        int noticesShown = 0;
        int noticesClosed = 0;
        int interstitialsShown = 0;
        int openAdsShown = 0;
        int64_t analyticsEvents = 0;
    };
    struct Report {
        std::vector<LevelResult> levels;
        AdsReport ads;
        int won() const;
        int lost() const;
        int left() const;
        bool stalled() const;
        double seconds() const;
        int coins() const;
        int credited() const;
        int64_t frames = 0;
        int walletAtStart = 0;  // the save's coins before the first level
        // Coins paid out of the wallet during the run (gifts at the stations): what the credits did not keep.
        int spent() const;
    };

    // Runs the session (already created, not yet started). `progress` is told the share done now and then.
    static Report Run(GameSession& session, const Options& options,
                      const std::function<void(float done, const LevelResult& current)>& progress = nullptr);

    static const char* OutcomeName(LevelResult::Outcome outcome);
    static std::string FormatLine(const LevelResult& r);
    static std::string FormatSummary(const Report& report);
    static std::string FormatAds(const Report& report);
    static std::string FormatJson(const Report& report);
};

}  // namespace rg
