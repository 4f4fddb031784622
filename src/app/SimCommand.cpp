/*
 * Turns the options of a simulated run into a game session, plays it, and prints what came of it.
 * RunSim checks the options and opens the session, then hands it to PlaySim, which has
 * Simulator::Run start and play it. The report goes to `out`; errors and the progress bar go to
 * `err`, so the bar never mixes with the JSON or the lines per level.
 */
#include "app/SimCommand.h"

#include <ostream>

#include "app/GameSession.h"
#include "app/HeadlessGame.h"
#include "app/Simulator.h"
#include "platform/store/SettingsStore.h"

namespace rg {

int RunSim(const SimOptions& options, std::ostream& out, std::ostream& err) {
    BotPlayer::Kind bot;
    if (!BotPlayer::ParseKind(options.bot, bot)) {
        err << "sim: unknown bot \"" << options.bot << "\" (known: " << BotPlayer::KindNames() << ")\n";
        return 1;
    }
    HeadlessGame::Setup setup;
    setup.command = "sim";
    setup.dataDir = options.dataDir;
    setup.seed = options.seed;
    setup.save = options.save;
    setup.writesSave = true;  // only a save named with --save; else the store lives in memory
    // A start level forces a fresh setup even when `fresh` was not asked for: with `start` 5 both
    // fresh and progressLevel 5 are set.
    setup.fresh = options.fresh || options.start > 0;
    setup.progressLevel = options.start;
    setup.device = options.device;
    setup.analyticsLog = options.analytics;
    setup.wav = options.wav;
    if (!options.ads.empty() && !GameSession::ParseAds(options.ads, setup.ads)) {
        err << "sim: --ads must be ok, fail or none, got " << options.ads << "\n";
        return 1;
    }
    std::unique_ptr<GameSession> game = HeadlessGame::Open(setup, err);
    if (!game) return 1;
    return PlaySim(*game, options, out, err);
}

int PlaySim(GameSession& game, const SimOptions& options, std::ostream& out, std::ostream& err) {
    Simulator::Options run;
    run.levels = options.levels;
    run.seed = options.seed;
    BotPlayer::ParseKind(options.bot, run.bot);

    // Redraws one line in place. A share of 0.5 gives 15 '#', 15 '.' and 50%. The share must stay
    // within 0 to 1, or one of the two string lengths would turn negative before its cast to
    // size_t.
    auto progress = [&](float done, const Simulator::LevelResult&) {
        int filled = static_cast<int>(done * 30);
        err << "\r[" << std::string(static_cast<size_t>(filled), '#')
            << std::string(static_cast<size_t>(30 - filled), '.') << "] " << static_cast<int>(done * 100)
            << "%" << std::flush;
    };
    Simulator::Report report =
        Simulator::Run(game, run, options.progress ? std::function(progress) : nullptr);
    // The widest bar, at 100%, takes 37 columns, so 40 blanks wipe it.
    if (options.progress) err << "\r" << std::string(40, ' ') << "\r" << std::flush;

    if (options.json) {
        out << Simulator::FormatJson(report) << "\n";
    } else {
        for (const Simulator::LevelResult& r : report.levels)
            out << Simulator::FormatLine(r) << "\n";
        out << Simulator::FormatSummary(report) << "\n";
        out << Simulator::FormatAds(report) << "\n";
    }
    const SettingsStore& store = game.world().store();
    // Checked before the stall, so a run that both stalled and failed to save returns 3. The
    // report has been printed by then.
    if (store.failedWrites() > 0) {
        err << "sim: progress could not be saved (" << store.failedWrites()
            << (store.failedWrites() == 1 ? " failed write" : " failed writes")
            << "; the last: " << store.lastError() << ")\n";
        return 3;
    }
    return report.stalled() ? 2 : 0;
}

}  // namespace rg
