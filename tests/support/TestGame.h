#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/world/World.h"
#include "scene/GameData.h"

namespace rgtest {

// A small game for scenario tests: the real data folder with a fixture level table, the scene built as
// the game builds it, stepped on the fixed 1/60 s clock.
class TestGame {
public:
    struct Options {
        std::string levelCsv;                         // empty: the data folder's LD.csv
        int bossTemplates = 0;                        // bare test bosses added after the data's templates
        std::function<void(rg::World&)> beforeBuild;  // e.g. stored progress
        uint64_t seed = 1;
        // The unlock track in place of the shipped one; by default none, so every win opens the results.
        std::vector<rg::RewardProcess> rewards;
    };
    explicit TestGame(Options options);
    ~TestGame();

    rg::World& world() { return *world_; }
    rg::GameData& data() { return *data_; }

    // Steps frames of 1/60 s.
    void Step(int frames = 1);
    void RunFor(float seconds);
    // Steps until `done` holds; false when `maxSeconds` of game time pass first.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds = 120);

    // A finger tap at the middle of a UI element, through the input a player uses: down, a frame, up, a
    // frame.
    void Tap(const rg::Component& element);
    // What the loading screen and the home screen's play button do.
    TestGame& SetupAndStartLevel();
    // Takes a card of the open ability offer (what a tap on a stopped reel does).
    TestGame& ChooseAbility();
    // Waits until the current turn has spawned its enemies, then kills each one still alive with a hit of
    // its remaining hit points (seeds, coins and the death event follow as in play).
    TestGame& KillTurn();
    // Enemies shown since the game was built.
    int enemiesShown() const;

private:
    std::unique_ptr<rg::GameData> data_;
    std::unique_ptr<rg::World> world_;
    int deaths_ = 0;     // enemy deaths heard on the bus
    int accounted_ = 0;  // enemies shown up to the last KillTurn
};

// A level table line: fields 0-3 open things, 4-6 the boss, 7-10 the enemy, 13 the travel time.
std::string CsvLine(const std::string& opens, const std::string& boss, const std::string& enemy,
                    const std::string& duration = "");
std::string CsvHeader();

}  // namespace rgtest
