/*
 * Plays a recorded session again without a window and turns the outcome into messages and an exit
 * code. The recording is read first, and its version and data checksum are held against this build
 * and folder before a session is opened. ReplayPlayer then does the stepping and calls back after
 * each step, which is where the one picture is taken. What it returns decides between the summary
 * on `out` and the complaint on `err`.
 */
#include "app/ReplayCommand.h"

#include <fmt/format.h>

#include <ostream>

#include "app/GameSession.h"
#include "app/Recording.h"
#include "app/ReplayPlayer.h"
#include "core/GameManager.h"
#include "level/LevelManager.h"
#include "platform/world/World.h"

namespace rg {

int RunReplay(const ReplayOptions& options, std::ostream& out, std::ostream& err,
              const PictureWriter& picture) {
    Recording recording;
    std::string error;
    if (!Recording::Read(options.file, recording, error)) {
        err << "replay: " << error << "\n";
        return 1;
    }
    // A recording plays the same only on the data and the build it was made with: say so rather than
    // let it drift apart unexplained.
    bool differs = false;
    if (recording.gameVersion != GameVersion()) {
        err << "replay: " << options.file << " was recorded by railguard " << recording.gameVersion
            << ", this is railguard " << GameVersion() << "\n";
        differs = true;
    }
    // Checked even when the version already differs, so one run reports both mismatches before the
    // refusal below.
    const std::string checksum = DataChecksum(options.dataDir);
    if (recording.dataChecksum != checksum) {
        err << "replay: the data folder " << options.dataDir << " is not the one " << options.file
            << " was recorded with (data checksum " << checksum << ", recorded " << recording.dataChecksum
            << ")\n";
        differs = true;
    }
    if (differs && !options.force) {
        err << "replay: not played, it would not follow the recording (--force plays it all the same)\n";
        return 5;
    }
    std::unique_ptr<GameSession> game = ReplayPlayer::Open(recording, options.dataDir, err);
    if (!game) return 1;

    bool pictureTaken = false, pictureFailed = false;
    // Draws at the first step whose clock has reached shotAt: with shotAt 2 and steps ending at
    // 1.99 and 2.01, the second is drawn. The flag is set before drawing, so a failed picture is
    // not tried again on later steps. An empty `picture` counts as a failure.
    auto afterStep = [&](World& world) {
        if (pictureTaken || options.shotAt < 0 || world.time().time() < options.shotAt) return;
        pictureTaken = true;
        pictureFailed = !picture || !picture(world, recording.screen, options.out, out, err);
    };
    const ReplayPlayer::Result result = ReplayPlayer::Play(*game, recording, afterStep);
    if (options.shotAt >= 0 && !pictureTaken)
        err << "replay: the recording ends at " << fmt::format("{:.2f}", result.gameSeconds)
            << " game seconds, before --shot-at " << options.shotAt << "\n";

    // The checkpoint, wave and turn indexes count from zero and are printed from one, so index 0
    // reads as 1; the level is printed as it is held.
    std::string state;
    if (const LevelManager* level = LevelManager::Instance())
        state += fmt::format("level {}, checkpoint {}, wave {}, turn {}", level->currentLevel,
                             level->checkpointIndex + 1, level->waveIndex + 1, level->turnIndex + 1);
    if (const GameManager* gm = GameManager::Instance())
        state += fmt::format("; coins {}, eggs {}, train level {}", gm->currentCoin, gm->currentEgg,
                             gm->currentTrainLevel);
    out << fmt::format("replay: {} frames, {:.2f} game seconds; at the end {}; state {:016x}\n",
                       result.frames, result.gameSeconds, state, result.finalDigest);
    // Comes before the picture's outcome: a replay that diverged returns 6 even if the picture
    // failed too.
    if (result.divergedAt >= 0) {
        err << "replay: went another way than the recording at frame " << result.divergedAt << "\n";
        return 6;
    }
    out << "replay: the same as the recording frame for frame (" << result.digestsCompared
        << " states compared)\n";
    // A picture asked for and not drawn is a failure, though the replay itself followed the recording.
    return pictureFailed || (options.shotAt >= 0 && !pictureTaken) ? 1 : 0;
}

}  // namespace rg
