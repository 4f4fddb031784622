#pragma once
#include <string>
#include <vector>

#include "platform/math/Vec.h"
#include "train/TrainType.h"

namespace rg {

// One train of the catalogue.
struct TrainInfo {
    TrainType type = TrainType::None;
    UnlockType unlockType = UnlockType::Free;
    std::string name;
    int hp = 0;             // the train's base maximum hit points
    std::string dataAsset;  // skeleton data of its look
    Vec3 pos;               // local position of the travel smoke for this train
    Vec3 angle;             // local Euler angles of the travel smoke

    int Id() const { return static_cast<int>(type); }
    void Unlock() const;
    bool IsUnlocked() const;
    // The working copy: hit points and look only.
    TrainInfo WorkingCopy() const {
        TrainInfo copy;
        copy.hp = hp;
        copy.dataAsset = dataAsset;
        copy.pos = pos;
        copy.angle = angle;
        return copy;
    }
};

// The train catalogue, indexed by TrainType value (entry 0 stands for None).
struct TrainData {
    std::vector<TrainInfo> trains;
};

}  // namespace rg
