#include "app/SimCommand.h"

#include <ostream>

#include "app/GameSession.h"
#include "app/Simulator.h"
#include "app/UserData.h"
#include "platform/store/SettingsStore.h"

namespace rg {

int RunSim(const SimOptions& options, std::ostream& out, std::ostream& err) {
    Simulator::Options run;
    run.levels = options.levels;
    run.seed = options.seed;
    if (!BotPlayer::ParseKind(options.bot, run.bot)) {
        err << "sim: unknown bot \"" << options.bot << "\" (known: " << BotPlayer::KindNames() << ")\n";
        return 1;
    }
    GameSession::Options session;
    session.dataDir = options.dataDir;
    session.seed = options.seed;
    std::string error;
    session.store = UserData::OpenHeadlessStore(options.save, error);
    if (!session.store) {
        err << "sim: cannot open the save " << options.save << ": " << error << "\n";
        return 1;
    }
    if (options.fresh) session.store->DeleteAll();

    std::vector<std::string> errors;
    std::unique_ptr<GameSession> game = GameSession::Create(std::move(session), errors);
    if (!game) {
        for (const std::string& e : errors)
            err << e << "\n";
        return 1;
    }

    auto progress = [&](float done, const Simulator::LevelResult&) {
        int filled = static_cast<int>(done * 30);
        err << "\r[" << std::string(static_cast<size_t>(filled), '#')
            << std::string(static_cast<size_t>(30 - filled), '.') << "] " << static_cast<int>(done * 100)
            << "%" << std::flush;
    };
    Simulator::Report report =
        Simulator::Run(*game, run, options.progress ? std::function(progress) : nullptr);
    if (options.progress) err << "\r" << std::string(40, ' ') << "\r" << std::flush;

    if (options.json) {
        out << Simulator::FormatJson(report) << "\n";
    } else {
        for (const Simulator::LevelResult& r : report.levels)
            out << Simulator::FormatLine(r) << "\n";
        out << Simulator::FormatSummary(report) << "\n";
    }
    return report.stalled() ? 2 : 0;
}

}  // namespace rg
