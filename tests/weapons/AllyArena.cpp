/*
 * Builds a running game around the yellow gunner, so that weapon tests can place enemies, step
 * time and measure shots without repeating the setup. The options are turned into TestGame options
 * first, because the store must be filled before the world is built. The constructor then sets up
 * a level and waits for the gunner. The accessors look their objects up again through the
 * singletons on each call.
 */
#include "weapons/AllyArena.h"

#include <gtest/gtest.h>

#include "core/SaveKeyName.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemyPooling.h"
#include "level/EnemySpawner.h"
#include "level/LevelManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/store/SettingsStore.h"
#include "train/TrainController.h"
#include "weapons/CharacterController.h"
#include "weapons/Gunner.h"

namespace rgtest {

using namespace rg;

namespace {
TestGame::Options GameOptions(const AllyArena::Options& o) {
    TestGame::Options t;
    t.levelCsv = o.levelCsv;
    // The options are captured by value, so the callback doesn't depend on the caller's object.
    // The caller's own hook runs last and can override the received flag.
    t.beforeBuild = [o](World& w) {
        if (o.received) w.store().SetInt(SaveKeyName::ReceiveGunnerYellow, 1);
        if (o.beforeBuild) o.beforeBuild(w);
    };
    return t;
}
}  // namespace

AllyArena::AllyArena(Options options) : game(GameOptions(options)) {
    LevelManager* level = LevelManager::Instance();
    level->SetupNewLevel();
    EXPECT_TRUE(game.RunUntil([level] { return static_cast<bool>(level->gunner); }, 2)) << "no gunner came";
    // A count far above what a test kills keeps deaths from completing a turn.
    level->enemySpawnedCount = 1000;
}

Gunner& AllyArena::Gunner() {
    return *LevelManager::Instance()->gunner;
}

CharacterController& AllyArena::Rider() {
    return *CharacterController::Instance();
}

TrainController& AllyArena::Train() {
    return *TrainController::Instance();
}

std::string AllyArena::GunnerAnim() {
    return Gunner().CurrentAnimName();
}

float AllyArena::now() {
    return static_cast<float>(game.world().time().time());
}

// Counts from zero, while startPosIndex counts from one, so callers subtract 1; at() throws on an
// index outside the list.
Vec3 AllyArena::StandPoint(int index) {
    return Train().aiPoses.at(static_cast<size_t>(index))->transform().position();
}

BaseEnemy* AllyArena::LastingEnemy(int kind, int spawnIndex) {
    EnemyPooling* pool = EnemyPooling::Instance();
    pool->Show(Enemy(kind, 1, 0, 1000), EnemySpawner::Instance()->SpawnPosition(spawnIndex), spawnIndex);
    return pool->enemies.empty() ? nullptr : pool->enemies.back().get();
}

std::vector<float> AllyArena::ShotTimes(float seconds) {
    std::vector<float> times;
    rg::Gunner& gunner = Gunner();
    const float end = now() + seconds;
    // Starting from the current count leaves out shots fired before the call. Two shots within one
    // step would be noted with the same time.
    int seen = gunner.shotCount;
    while (now() < end) {
        game.Step();
        for (; seen < gunner.shotCount; ++seen)
            times.push_back(now());
    }
    return times;
}

int AllyArena::Plays(const std::string& key) {
    auto* backend = dynamic_cast<NullAudioBackend*>(&AudioSystem::Of(game.world()).backend());
    return backend ? backend->PlayCount(key) : 0;
}

// Gives one gap fewer than there are times, and nothing for zero or one: 0.0, 0.3, 0.9 becomes
// 0.3, 0.6.
std::vector<float> Gaps(const std::vector<float>& times) {
    std::vector<float> gaps;
    for (size_t i = 1; i < times.size(); ++i)
        gaps.push_back(times[i] - times[i - 1]);
    return gaps;
}

}  // namespace rgtest
