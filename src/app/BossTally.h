#pragma once
#include <string>
#include <vector>

#include "platform/world/Ref.h"

namespace rg {

class BaseBoss;

// The bosses a level brought and those the player beat, noted frame by frame from the level flow: a
// boss is met when it comes in and beaten when it dies (Crato once both its halves are dead). A raider
// that runs off is met but not beaten.
class BossTally {
public:
    std::vector<std::string> met;
    std::vector<std::string> killed;

    void Observe();
    void Reset();

private:
    Ref<BaseBoss> current_;
    int currentId_ = 0;
    bool counted_ = false;  // the current boss's defeat has been noted
};

}  // namespace rg
