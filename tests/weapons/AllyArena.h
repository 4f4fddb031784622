#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/math/Vec.h"
#include "support/TestGame.h"

namespace rg {
class BaseEnemy;
class Gunner;
class CharacterController;
class TrainController;
}  // namespace rg

namespace rgtest {

// The real scene with a level set up and not started, and the yellow gunner in it: already received
// (on the train, ready to shoot) or not yet (waiting beside the track with the egg). Deaths here never
// end a turn.
class AllyArena {
public:
    struct Options {
        bool received = true;
        std::string levelCsv;  // empty: the data folder's level table
        std::function<void(rg::World&)> beforeBuild;
    };
    explicit AllyArena(Options options);
    AllyArena() : AllyArena(Options{}) {}

    TestGame game;

    rg::Gunner& Gunner();
    rg::CharacterController& Rider();
    rg::TrainController& Train();
    std::string GunnerAnim();
    float now();
    // The world position of the train's stand point `index`.
    rg::Vec3 StandPoint(int index);
    // An enemy of `kind` at spawn point `spawnIndex` that takes a long time to kill.
    rg::BaseEnemy* LastingEnemy(int kind = 3, int spawnIndex = 7);
    // Steps and notes the game time of every shot the gunner fires, until `seconds` have passed.
    std::vector<float> ShotTimes(float seconds);
    // How often the clip `key` has been played so far.
    int Plays(const std::string& key);
};

// The gaps between consecutive times.
std::vector<float> Gaps(const std::vector<float>& times);

}  // namespace rgtest
