#pragma once

namespace rg {

class SettingsStore;
struct RewardProcessData;

// The save of a player who has just reached `level` by winning every level before it: the unlock
// track's guns and trains of those wins claimed, the newest gun and train of them installed, the aiming
// lesson seen and the yellow gunner aboard (both come with level 1), and `level` up next. Whatever else
// the store holds is left as it is, so start from an empty one.
class ProgressAtLevel {
public:
    // False when the store refuses a write (its lastError says why).
    static bool Write(const RewardProcessData& track, int level, SettingsStore& store);
};

}  // namespace rg
