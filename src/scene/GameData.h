#pragma once
#include <array>
#include <set>
#include <string>
#include <vector>

#include "abilities/AbilityController.h"
#include "abilities/AbilityData.h"
#include "abilities/DeathBombFx.h"
#include "audio/SingleSound.h"
#include "bosses/BossData.h"
#include "core/Egg.h"
#include "core/TrainExpData.h"
#include "level/EnemySpawner.h"
#include "level/LevelData.h"
#include "level/LevelManager.h"
#include "level/ScaleCamera.h"
#include "level/Station.h"
#include "level/TrainMovement.h"
#include "level/Tunnel.h"
#include "platform/audio/SynthRecipe.h"
#include "platform/math/Vec.h"
#include "platform/skeleton/SkeletonData.h"
#include "scene/AllyContent.h"
#include "scene/AudioContent.h"
#include "scene/BossContent.h"
#include "scene/CrewContent.h"
#include "scene/EnemyContent.h"
#include "scene/ResultsContent.h"
#include "scene/ScreenContent.h"
#include "scene/ServiceContent.h"
#include "scene/SpriteSizes.h"
#include "scene/UnlockContent.h"
#include "scene/WeaponContent.h"
#include "train/TrainData.h"
#include "weapons/GunData.h"

namespace rg {

// One scenery layer of the parallax.
struct ParallaxLayerDef {
    std::string name;
    std::string sprite;
    float parallaxEffect = 1;
    float length = 20;
    float y = 0;
    float z = 0;
};

// Where the scene's objects stand and what the scene authors on them.
struct SceneLayout {
    LevelManagerDef level;
    StationDef station;
    float stationY = -1.6f;
    std::string gateSkeleton = "Gate";
    float gateY = 0;
    Vec2 headGateOffset{0, 1};  // the area over each gate that fliers pass in front of, from the gate
    Vec2 headGateSize{3, 3};
    Vec3 stationStartPoint{30, -1.6f, 0};
    Vec3 stationBeforeBarierPoint{8, -1.6f, 0};
    Vec3 stationEndPoint{-30, -1.6f, 0};
    TunnelDef tunnel;
    float tunnelY = -1.2f;
    float parallaxSpeedMove = 7;
    std::vector<ParallaxLayerDef> layers;
    Vec3 trainPosition{0, -2.4f, 0};
    std::string trainSkeleton = "Train";
    Vec3 trainAttackPoint{1.2f, 0.6f, 0};
    Vec3 gunPosition{0.4f, 1.6f, 0};
    Vec3 riderPosition{-0.2f, 1.5f, 0};
    TrainMovementDef trainMovement;
    ScaleCameraDef camera;
    EggDef egg;
    Vec3 spawnerPosition{0, 0, 0};
    std::vector<Vec3> spawnPoints;
    std::vector<float> percentDirs;
    std::vector<EnemySpawnPos> spawnRanges;  // indexed by enemy kind
};

// Everything the game reads from data/, loaded and checked once. The world's objects point into it, so
// it outlives every world built from it.
struct GameData {
    std::string dir;
    LevelData levelData;
    TrainExpData trainExp;
    TrainData trains;
    GunData guns;
    SceneLayout scene;
    AbilityData abilities;
    AbilityBorderData abilityBorders;
    std::vector<int> defaultGens;
    float minHpPercentShowHpBoost = 0.7f;
    DeathBombFxDef deathBomb;
    std::array<AbilityReelDef, 3> reels;  // left, middle, right
    float reelSnapDuration = 0.2f;
    float delayShowClaimAllButton = 1;
    std::array<int, 3> giftPrices{60, 60, 0};  // boost card, health card, gun card
    float delayShowNextCheckpoint = 1.5f;
    std::vector<SkeletonData> skeletons;
    bool skeletonFileRefused = false;  // a skeleton file had errors: its names are not reported missing
    std::vector<SingleSound> sounds;   // the 47 effects in SingleSoundFx order
    MusicDef music;
    SynthRecipes synth;  // how each clip sounds, and so how long it is
    ServiceContent services;
    EnemyContent enemies;
    WeaponContent weapons;
    ScreenContentDef screens;
    BossContent bossContent;
    UnlockContent unlocks;  // the reward track and its popup
    SpriteSizes spriteSizes;
    AllyContent allies;
    CrewContent crew;
    ResultsContent results;
    std::vector<Template> bossTemplates;  // index = the boss index of the level table; 0 is never spawned
    BossData bosses;                      // points into bossTemplates
    // Files of the folder that had errors ("guns.json"). A file that links to one of them adds no errors
    // of its own about names the refused file would have given: its own message says what is wrong.
    std::set<std::string> refusedFiles;
    bool Refused(const std::string& file) const { return refusedFiles.count(file) > 0; }

    GameData() = default;
    GameData(const GameData&) = delete;  // the world points into it
    GameData& operator=(const GameData&) = delete;
    void LinkBosses() {
        bosses.baseBoss.clear();
        for (const Template& t : bossTemplates)
            bosses.baseBoss.push_back(&t);
    }
};

// The skeleton of that name among those loaded so far, or null.
inline const SkeletonData* FindSkeleton(const std::vector<SkeletonData>& skeletons, const std::string& name) {
    for (const SkeletonData& s : skeletons)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace rg
