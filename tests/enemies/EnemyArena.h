#pragma once
#include <functional>
#include <string>

#include "enemies/BaseEnemy.h"
#include "enemies/EnemyName.h"
#include "enemies/EnemyPooling.h"
#include "level/EnemySpawner.h"
#include "level/LevelManager.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonSystem.h"
#include "support/TestGame.h"
#include "train/TrainController.h"

namespace rgtest {

// The real scene with a level set up but not started: the train stands at its start with full hit
// points and nothing shoots, so single enemies can be spawned and watched. The level flow's turn
// counter is raised so that deaths here never end a turn.
class EnemyArena {
public:
    explicit EnemyArena(uint64_t seed = 1) : game_(Options(seed)) {
        rg::LevelManager::Instance()->SetupNewLevel();
        game_.Step();
        rg::LevelManager::Instance()->enemySpawnedCount = 1000;
    }

    TestGame& game() { return game_; }
    rg::GameData& data() { return game_.data(); }
    rg::World& world() { return game_.world(); }
    float now() const { return static_cast<float>(const_cast<TestGame&>(game_).world().time().time()); }

    // One enemy of `kind` shown at spawn point `spawnIndex`, as the turn routine shows it.
    rg::BaseEnemy* Spawn(rg::EnemyName kind, int spawnIndex, float damageRate = 1, float hpRate = 1) {
        rg::EnemySpawner* spawner = rg::EnemySpawner::Instance();
        rg::EnemyPooling* pool = rg::EnemyPooling::Instance();
        pool->Show(rg::Enemy(static_cast<int>(kind), 1, damageRate, hpRate),
                   spawner->SpawnPosition(spawnIndex), spawnIndex);
        return pool->enemies.empty() ? nullptr : pool->enemies.back().get();
    }

    // Steps until `done` holds; false when `maxSeconds` pass first.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds = 30) {
        return game_.RunUntil(done, maxSeconds);
    }

    static std::string Anim(const rg::BaseEnemy& enemy, int track = 0) {
        if (!enemy.skeleton) return "";
        const rg::TrackEntry* e = enemy.skeleton->state().current(track);
        return e ? e->name() : "";
    }
    static int TrainHp() { return rg::TrainController::Instance()->currentHp; }
    // An animation of a skeleton as loaded from the data.
    const rg::SkeletonClip& Clip(const std::string& skeleton, const std::string& animation) {
        return *world().skeletons().library().Find(skeleton)->FindAnimation(animation);
    }

private:
    static TestGame::Options Options(uint64_t seed) {
        TestGame::Options o;
        o.levelCsv = CsvHeader() + CsvLine("L1,CP1,W1,T1", ",,", "1,1,1,1", "200");
        o.seed = seed;
        return o;
    }
    TestGame game_;
};

}  // namespace rgtest
