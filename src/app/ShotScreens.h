#pragma once
#include <string>

namespace rg {

class BotPlayer;
class GameSession;
class SettingsStore;

// The screens `railguard shot --screen` stops at, each reached as a player reaches it: the home screen and
// its settings on a save that has seen the lesson, the lesson on a fresh one, and the fight, the pause
// popup and the exit confirmation after the bot has played a while, and the first level-up offer with its
// reels stopped; a level's end: its results as a win, the revival offer and the loss of a bot that stands
// still, and the load of the next level.
class ShotScreens {
public:
    static const char* Names() {
        return "fight, home, settings, tutorial, pause, exit, levelup, win, loss, revival, loading";
    }
    static bool Known(const std::string& name);
    // What the save copy must hold for the screen to come up (before the game starts).
    static void Prepare(const std::string& name, SettingsStore& store);
    // Plays on from the start until the screen shows; `seconds` is the least fight before the fight's
    // screens. False, with the reason in `why`, when it never shows.
    static bool Reach(const std::string& name, GameSession& game, BotPlayer& bot, float seconds,
                      std::string& why);
};

}  // namespace rg
