/*
 * Prepares a session for a headless command in a fixed order: data first, then the save, then the
 * changes to that save, and last the handover to the world. A failure at any stage writes its
 * reason to `err` and gives null, and the caller still has to call Start on what it gets.
 */
#include "app/HeadlessGame.h"

#include <ostream>
#include <vector>

#include "app/GameSession.h"
#include "app/ProgressAtLevel.h"
#include "app/UserData.h"
#include "core/SaveKeyName.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"

namespace rg {

std::unique_ptr<GameSession> HeadlessGame::Open(const Setup& setup, std::ostream& err) {
    GameSession::Options options;
    options.dataDir = setup.dataDir;
    options.seed = setup.seed;
    options.screenSize = setup.screenSize;
    options.device = setup.device;
    options.ads = setup.ads;
    options.analyticsLog = setup.analyticsLog;
    options.wav = setup.wav;
    std::vector<std::string> errors;
    std::unique_ptr<GameSession> game = GameSession::Create(std::move(options), errors);
    if (!game) {
        for (const std::string& e : errors)
            err << e << "\n";
        return nullptr;
    }

    std::string error;
    std::unique_ptr<SettingsStore> store;
    // Only writesSave opens the file itself; ReadCopy leaves it alone, so the changes made below
    // stay in memory.
    if (setup.save.empty())
        store = std::make_unique<MemoryStore>();
    else if (setup.writesSave)
        store = UserData::OpenStore(setup.save, error);
    else
        store = SqliteStore::ReadCopy(setup.save, error);
    if (!store) {
        err << setup.command << ": cannot open the save " << setup.save << ": " << error << "\n";
        return nullptr;
    }
    // The order matters: the wipe comes first so that it cannot erase the level or progress
    // written after it, and the first failure skips the rest.
    if ((setup.fresh && !store->DeleteAll()) ||
        (setup.level > 0 && !store->SetInt(SaveKeyName::CurrentLevel, setup.level)) ||
        (setup.progressLevel > 0 &&
         !ProgressAtLevel::Write(game->data().unlocks.track, setup.progressLevel, *store))) {
        err << setup.command << ": cannot prepare the save: " << store->lastError() << "\n";
        return nullptr;
    }
    game->world().SetStore(std::move(store));
    return game;
}

}  // namespace rg
