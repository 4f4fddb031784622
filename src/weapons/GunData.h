#pragma once
#include <string>
#include <vector>

#include "audio/SingleSound.h"
#include "train/TrainType.h"
#include "weapons/GunType.h"

namespace rg {

// One gun of the catalogue.
struct GunInfo {
    std::string name;
    GunType type = GunType::None;
    UnlockType unlockType = UnlockType::Free;
    int price = 0;
    int damage = 0;
    float shootDuration = 1;      // seconds of one firing cycle
    float critPercent = 0;        // chance in percent (10 = 10 %)
    float damageCritPercent = 0;  // extra damage of a critical hit as a fraction (0.5 = +50 %)
    float offsetDoubleshot = 0;   // world units between side-by-side bullets
    float delayMultishot = 0;     // seconds between the volleys of one multi-shot
    std::string dataAsset;        // skeleton data of its look
    std::string iconSelect;       // sprite of gun-gift cards
    SingleSound shootSound;

    int Id() const { return static_cast<int>(type); }
    void Unlock() const;
    bool IsUnlocked() const;
    // The per-level working copy (everything but the unlock and price, with its own shot sound).
    GunInfo WorkingCopy() const {
        GunInfo copy = *this;
        copy.unlockType = UnlockType::Free;
        copy.price = 0;
        copy.iconSelect.clear();
        return copy;
    }
};

// The gun catalogue, indexed by GunType value (entry 0 stands for None).
struct GunData {
    std::vector<GunInfo> guns;
};

}  // namespace rg
