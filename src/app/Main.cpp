// railguard: the game in a window, the headless simulator, screenshots and the data validator.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <iostream>

#include "app/BalanceCommand.h"
#include "app/BotPlayer.h"
#include "app/DataFolder.h"
#include "app/ReplayCommand.h"
#ifdef RG_DRAWING_FRONT_END
#include "app/ShotFrontEnd.h"
#else
#include "app/DrawingFrontEnd.h"
#endif
#include "app/ShotScreens.h"
#include "app/SimCommand.h"
#include "app/SoakCommand.h"
#include "app/Validator.h"
#ifdef RG_DRAWING_FRONT_END
#include "app/WindowFrontEnd.h"
#endif
#include "platform/log/Log.h"

namespace {

// A --size option checked as WxH.
struct SizeValidator : CLI::Validator {
    // CLI11 takes an empty string from func_ as a pass and anything else as the error to print.
    // The parsed size is dropped here; main parses the text again once the whole command line is
    // accepted. Only fields inherited from CLI::Validator are set, so nothing is lost when CLI11
    // keeps a plain Validator copy.
    SizeValidator() {
        name_ = "WxH";
        func_ = [](std::string& text) {
            rg::Vec2 size;
            return rg::ParseSize(text, size) ? std::string() : "expected a size as WIDTHxHEIGHT, got " + text;
        };
    }
};

}  // namespace

// Works in three stages: declare each subcommand with its options bound to a struct, parse, then
// run the one chosen. The options hold references to these locals, so each struct must be declared
// before the parse and live through it. Commands that reach their runner return its result; a
// missing data folder, an unwritable log or a --shot-at without --out ends with 1 before anything
// is played.
int main(int argc, char** argv) {
    CLI::App app{"railguard: a train defends itself against waves of enemies"};
    // Exactly one subcommand is accepted, so at most one of the `if` blocks after the parse
    // applies.
    app.require_subcommand(1);
    app.set_help_all_flag("--help-all", "Print the help of every subcommand");
    const SizeValidator sizeCheck;

    rg::PlayOptions play;
    // The size is kept as text beside the struct, because PlayOptions holds a Vec2. Empty means
    // that --size was not given, and the struct's 1280x720 then stands.
    std::string playSize;
    CLI::App* playCmd = app.add_subcommand("play",
                                           "Play the game in a window (mouse or touch; Esc pauses, F12 "
                                           "saves a screenshot)");
    playCmd->add_option("--data", play.dataDir, "Data folder")->check(CLI::ExistingDirectory);
    // No existence check, unlike --data: a path where no save exists yet gets past the parser.
    playCmd->add_option("--save", play.save, "Save file (default: the user data folder's save.db)");
    playCmd->add_option("--size", playSize, "Window size, WIDTHxHEIGHT (default 1280x720)")->check(sizeCheck);
    playCmd->add_flag("--fullscreen", play.fullscreen, "Start full screen");
    playCmd->add_option("--seed", play.seed, "Seed of the game's random draws (default 1)");
    playCmd->add_option("--bot", play.bot, "Let a bot play in the window: nearest, still or leaver");
    playCmd->add_option("--device", play.device, "Device profile of data/devices.json the services act as");
    playCmd->add_option("--wav", play.wav, "Record what the mixer plays to this WAV file");
    playCmd->add_option("--record", play.record,
                        "Write the session's recording (seed, data checksum, save, every input) to this file "
                        "at the end, for `railguard replay`");
    playCmd
        ->add_option("--script", play.script,
                     "Play a script of mouse and key events in the window (lines: FRAME down|move|up X Y, "
                     "FRAME key NAME, FRAME quit)")
        ->check(CLI::ExistingFile);
    // The screen names come from ShotScreens, here and in `shot --screen`, so both help texts
    // follow that list.
    playCmd->add_option(
        "--screen", play.screen,
        std::string("Open on a screen, played on to on a copy of the save: ") + rg::ShotScreens::Names());

    rg::SimOptions sim;
    CLI::App* simCmd =
        app.add_subcommand("sim", "Play headless with a bot on the fixed clock and report each level");
    simCmd->add_option("--levels", sim.levels, "Levels to play (default 1)")->check(CLI::Range(1, 10000));
    simCmd->add_option("--seed", sim.seed, "Seed of the world's and the bot's random draws (default 1)");
    // These bots are described by hand, while shot's --bot takes its list from
    // BotPlayer::KindNames(); a new kind has to be added to this text as well.
    simCmd->add_option("--bot", sim.bot,
                       "Bot: nearest (aims at the nearest threat), still (never aims), leaver (aims, and "
                       "now and then leaves the level through pause, exit and confirm), careful (a quick, "
                       "close hand that leads moving threats) or sloppy (a slow, inaccurate, now and then "
                       "inattentive hand)");
    simCmd->add_option("--save", sim.save, "Save file to play from and write to (default: in memory)");
    simCmd->add_flag("--fresh", sim.fresh, "Start from an empty save");
    // The range begins at 1, so 0 cannot be typed and is left to mean "not given", as
    // SimOptions::start has it.
    simCmd
        ->add_option("--start", sim.start,
                     "Start at this level, on an empty save given what a player reaching it has: the "
                     "guns and trains of the unlock track won before it, the newest installed")
        ->check(CLI::Range(1, 10000));
    simCmd->add_flag("--json", sim.json, "Print the report as JSON");
    simCmd->add_option("--data", sim.dataDir, "Data folder")->check(CLI::ExistingDirectory);
    simCmd->add_option("--log", sim.log, "Also write the game's log to this file");
    simCmd->add_option("--device", sim.device, "Device profile of data/devices.json the services act as");
    // The accepted words are the ones GameSession::ParseAds knows. Without the option the text
    // stays empty, which means the ads act as the device profile says.
    simCmd
        ->add_option("--ads", sim.ads,
                     "ok: every ad fills and is watched; fail: no rewarded video ever loads; none: ads off")
        ->check(CLI::IsMember({"ok", "fail", "none"}));
    simCmd->add_option("--analytics", sim.analytics,
                       "Append the analytics events to this file as JSON lines");
    simCmd->add_option("--wav", sim.wav, "Record what the mixer plays to this WAV file");

    rg::ShotOptions shot;
    std::string shotSize;
    CLI::App* shotCmd =
        app.add_subcommand("shot", "Play headless for some game seconds and save that frame as PNG");
    shotCmd->add_option("--out", shot.out, "PNG file to write")->required();
    // The upper limit of 36000 game seconds is ten hours of play.
    shotCmd->add_option("--seconds", shot.seconds, "Game seconds to play first (default 20)")
        ->check(CLI::Range(0.0, 36000.0));
    shotCmd->add_option("--level", shot.level, "Level to play (default: the first)")
        ->check(CLI::Range(1, 10000));
    shotCmd
        ->add_option("--start", shot.start,
                     "Play this level on an empty save given what a player reaching it has (as sim --start)")
        ->check(CLI::Range(1, 10000));
    shotCmd->add_option("--seed", shot.seed, "Seed (default 1)");
    shotCmd->add_option(
        "--bot", shot.bot,
        std::string("Bot that plays until the frame: ") + rg::BotPlayer::KindNames() + " (default nearest)");
    shotCmd->add_option("--size", shotSize, "Image size, WIDTHxHEIGHT (default 1920x1080)")->check(sizeCheck);
    shotCmd->add_option("--save", shot.save, "Save file to play from (default: in memory)");
    shotCmd->add_option("--screen", shot.screen,
                        std::string("Stop at a screen instead: ") + rg::ShotScreens::Names() +
                            " (fight, pause and exit after at least --seconds of play)");
    shotCmd->add_flag("--unlock-popup", shot.unlockPopup,
                      "Play on until the unlock popup shows its reward (use a level that completes one, "
                      "such as --level 2), then take the frame");
    shotCmd
        ->add_option("--ad", shot.ad,
                     "Then ask for an ad and take the frame with it: video, interstitial, or no-video (a "
                     "device without videos: the wait and the notice)")
        ->check(CLI::IsMember({"video", "interstitial", "no-video"}));
    shotCmd->add_option("--data", shot.dataDir, "Data folder")->check(CLI::ExistingDirectory);

    rg::ReplayOptions replay;
    std::string replayLog;
    CLI::App* replayCmd = app.add_subcommand(
        "replay",
        "Play a recording (play --record, or the .replay file F12 keeps) headless, frame for frame");
    // A name without dashes makes this a positional argument: `railguard replay my.replay`.
    replayCmd->add_option("FILE", replay.file, "The recording")->required()->check(CLI::ExistingFile);
    // The code below takes any value from 0 up as a request for a picture, so `--shot-at 0` counts
    // as one.
    replayCmd->add_option("--shot-at", replay.shotAt, "Save the frame at this many game seconds as a PNG")
        ->check(CLI::Range(0.0, 360000.0));
    // Not marked required, since a replay without a picture needs no file; the pairing with
    // --shot-at is checked after the parse.
    replayCmd->add_option("--out", replay.out, "The PNG for --shot-at");
    replayCmd->add_flag("--force", replay.force, "Play it even on other data or another build");
    replayCmd->add_option("--data", replay.dataDir, "Data folder")->check(CLI::ExistingDirectory);
    replayCmd->add_option("--log", replayLog, "Also write the game's log to this file");

    rg::SoakOptions soak;
    CLI::App* soakCmd = app.add_subcommand(
        "soak", "Play many levels headless with a careless player and check that nothing piles up");
    soakCmd->add_option("--levels", soak.levels, "Levels to play (default 1000)")
        ->check(CLI::Range(1, 100000));
    soakCmd->add_option("--seed", soak.seed, "Seed (default 1)");
    soakCmd->add_option("--report-every", soak.reportEvery, "A line of figures every N levels (default 100)")
        ->check(CLI::Range(1, 100000));
    // Unlike --report-every, 0 is allowed here: the baseline may be taken with no levels played
    // before it.
    soakCmd
        ->add_option("--warm-up", soak.warmUpLevels,
                     "Levels played before the baseline is taken (default 10)")
        ->check(CLI::Range(0, 100000));
    soakCmd->add_flag("--pools", soak.perPool, "With every line of figures, the objects of each pool");
    soakCmd->add_option("--data", soak.dataDir, "Data folder")->check(CLI::ExistingDirectory);

    std::string validateDir;
    CLI::App* validateCmd = app.add_subcommand("validate",
                                               "Check a data folder; print each error as "
                                               "file:line: field: what is wrong");
    // A positional that may be left out; the folder is then searched for as for the other
    // commands. It carries no ExistingDirectory check, so a wrong name reaches Validator::Run
    // instead of stopping at the parser.
    validateCmd->add_option("DIR", validateDir, "Data folder (default: the game's)");

    rg::BalanceOptions balance;
    CLI::App* balanceCmd = app.add_subcommand(
        "balance",
        "Play levels many times headless with bots, on every core; write an HTML report with charts and CSV "
        "files, and exit 2 when a level's win rate is outside its target band");
    balanceCmd->add_option("--levels", balance.levels, "Levels to play, A-B or A (default: all)");
    balanceCmd->add_option("--runs", balance.runs, "Runs per level and bot (default 50)")
        ->check(CLI::Range(1, 10000));
    balanceCmd->add_option("--bot", balance.bots,
                           "Bots, separated by commas (default careful,sloppy; see sim --bot)");
    balanceCmd->add_option("--out", balance.out,
                           "Folder for index.html, levels.csv and runs.csv (default "
                           "balance-report)");
    balanceCmd->add_option("--seed", balance.seed, "Base of the runs' seeds (default 1)");
    balanceCmd->add_option("--jobs", balance.jobs, "Threads (default: one per core)")
        ->check(CLI::Range(1, 1024));
    balanceCmd->add_option(
        "--band", balance.bands,
        "A target band LEVELS:MIN-MAX in win percent, such as 1:98-100 or 5-9:60-90, in place "
        "of data/balance.json's for those levels (repeatable)");
    balanceCmd->add_option("--targets", balance.targets,
                           "Targets file (default: the data folder's balance.json)");
    balanceCmd->add_option("--data", balance.dataDir, "Data folder")->check(CLI::ExistingDirectory);

    // Returns from main by itself for --help and for a bad command line, so the code below sees
    // only options that passed their checks.
    CLI11_PARSE(app, argc, argv);

    // The data folder when --data names none; every command needs one.
    auto findData = [](std::string& dir, const char* command) {
        // Fills `dir` in place, and only when it is empty, so a folder named by the user is never
        // replaced. The second test sees the result of the search: still empty means that nothing
        // was found, and the caller then returns 1.
        if (dir.empty()) dir = rg::DataFolder::Find();
        if (dir.empty()) std::cerr << command << ": " << rg::DataFolder::NotFoundMessage() << "\n";
        return !dir.empty();
    };
#ifndef RG_DRAWING_FRONT_END
    // What draws goes to the program built with SDL; the headless commands stay here.
    if (*playCmd || *shotCmd || (*replayCmd && replay.shotAt >= 0))
        return rg::DrawingFrontEnd::Exec(argc, argv);
#endif
    // A subcommand converts to true when it was on the command line. In the build without the
    // drawing front end, `play` and `shot` have already returned through Exec, and railguard-sdl
    // parses the same arguments anew.
    if (*playCmd) {
        // The result can be ignored: sizeCheck has already refused any text that ParseSize does
        // not take.
        if (!playSize.empty()) rg::ParseSize(playSize, play.size);
        if (!findData(play.dataDir, "play")) return 1;
#ifdef RG_DRAWING_FRONT_END
        return rg::WindowFrontEnd::Run(play);
#endif
    }
    if (*simCmd) {
        if (!findData(sim.dataDir, "sim")) return 1;
        // The bar is drawn only when standard error is a terminal, so a redirected stream gets no
        // bar, and --json turns it off as well.
        sim.progress = isatty(STDERR_FILENO) != 0 && !sim.json;
        // Keeps log lines from mixing with the report on the console; --log can still send them to
        // a file.
        rg::Log::SetConsole(false);
        std::string error;
        // The log is opened before the run, so a bad path ends the command at once and not after
        // many levels.
        if (!sim.log.empty() && !rg::Log::SetFile(sim.log, error)) {
            std::cerr << "sim: cannot write the log " << sim.log << ": " << error << "\n";
            return 1;
        }
        return rg::RunSim(sim, std::cout, std::cerr);
    }
    if (*shotCmd) {
        if (!shotSize.empty()) rg::ParseSize(shotSize, shot.size);
        if (!findData(shot.dataDir, "shot")) return 1;
        rg::Log::SetConsole(false);
#ifdef RG_DRAWING_FRONT_END
        return rg::ShotFrontEnd::Run(shot, std::cout, std::cerr);
#endif
    }
    if (*balanceCmd) {
        // Must come before findData, which fills dataDir: read afterwards, the flag would be true
        // even when the user gave no --data.
        balance.dataGiven = !balance.dataDir.empty();
        if (!findData(balance.dataDir, "balance")) return 1;
        balance.progress = isatty(STDERR_FILENO) != 0;
        // Joins the arguments with single spaces and puts "railguard" in place of the program's
        // path: /opt/rg/bin/railguard balance --runs 5 becomes "railguard balance --runs 5".
        // Arguments that contain spaces are not quoted.
        for (int i = 0; i < argc; ++i)
            balance.commandLine += (i > 0 ? " " : "") + std::string(i == 0 ? "railguard" : argv[i]);
        rg::Log::SetConsole(false);
        return rg::RunBalance(balance, std::cout, std::cerr);
    }
    if (*replayCmd) {
        // Checked before the folder search, so a missing --out is reported first. In the build
        // without drawing, a replay with --shot-at has already gone to railguard-sdl, which makes
        // this check itself.
        if (replay.shotAt >= 0 && replay.out.empty()) {
            std::cerr << "replay: --shot-at needs --out FILE.png\n";
            return 1;
        }
        if (!findData(replay.dataDir, "replay")) return 1;
        rg::Log::SetConsole(false);
        std::string error;
        if (!replayLog.empty() && !rg::Log::SetFile(replayLog, error)) {
            std::cerr << "replay: cannot write the log " << replayLog << ": " << error << "\n";
            return 1;
        }
        // RunReplay gets the drawing as a callback, so only this file depends on which build it
        // is. Both branches keep the same signature; the one without drawing reports the lack and
        // returns false.
        auto picture = [](rg::World& world, rg::Vec2 size, const std::string& path, std::ostream& out,
                          std::ostream& err) {
#ifdef RG_DRAWING_FRONT_END
            return rg::ShotFrontEnd::SavePicture(world, size, path, "replay", out, err);
#else
            (void)world, (void)size, (void)path, (void)out;
            err << "replay: no picture without the drawing front end\n";
            return false;
#endif
        };
        return rg::RunReplay(replay, std::cout, std::cerr, picture);
    }
    if (*soakCmd) {
        if (!findData(soak.dataDir, "soak")) return 1;
        rg::Log::SetConsole(false);
        return rg::RunSoak(soak, std::cout, std::cerr);
    }
    if (*validateCmd) {
        if (!findData(validateDir, "validate")) return 1;
        rg::Log::SetConsole(false);
        return rg::Validator::Run(validateDir, std::cout, std::cerr);
    }
    // Each command has returned by now, and the parser refuses a command line without one; this
    // only gives main an ending.
    return 0;
}
