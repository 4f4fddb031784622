// One world frame in the middle of a heavy turn: 60 regular enemies (20 of each kind) walking, hitting,
// circling and shooting, 300 bullets in flight and 200 experience seeds falling and drifting with the
// scrolling scenery, in the real scene built from the data folder. Bullets that land or leave and seeds
// that drift away are replaced each frame, so the counts hold. The counters report the cost of a frame
// and the heap allocations per frame once the pools are warm: the goals are <= 170 us and none. The
// smaller cases run each load alone (and the empty scene) to show where the frame's time goes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "audio/SoundManager.h"
#include "core/SaveKeyName.h"
#include "enemies/EnemyPooling.h"
#include "enemies/ExpsPooling.h"
#include "level/EnemySpawner.h"
#include "level/LevelManager.h"
#include "level/ParallaxManager.h"
#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"
#include "platform/world/World.h"
#include "pooling/EnemyBulletActivePooling.h"
#include "pooling/ObjectPooling.h"
#include "pooling/PlayerBulletActivePooling.h"
#include "scene/DataLoader.h"
#include "scene/GameScene.h"
#include "support/AllocCounter.h"
#include "train/TrainController.h"
#include "weapons/BaseBullet.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kWarmUpFrames = 1200;

template <class Nested>
int ActiveIn(Nested* pool) {
    int n = 0;
    if (!pool) return 0;
    for (auto& [key, sub] : pool->poolingDicts)
        if (sub) n += static_cast<int>(sub->activeCount());
    return n;
}

class HeavyTurn {
public:
    HeavyTurn(int enemyCount, int bulletCount, int seedCount) : bullets_(bulletCount), seedCount_(seedCount) {
        rg::Log::SetConsole(false);
        rg::DataLoader::Result loaded = rg::DataLoader::Load(std::string(RG_SOURCE_DIR) + "/data");
        data_ = std::move(loaded.data);
        if (!data_) return;
        world_ = std::make_unique<rg::World>(7);
        world_->store().SetInt(rg::SaveKeyName::TutorialShowed, 1);
        rg::GameScene::Build(*world_, *data_);
        world_->Step(kFrame);
        rg::LevelManager* level = rg::LevelManager::Instance();
        level->SetupNewLevel();
        world_->Step(kFrame);
        level->enemySpawnedCount = 1 << 30;            // no turn ends here
        rg::ParallaxManager::Instance()->StartMove();  // travelling: the seeds drift

        rg::EnemySpawner& spawner = *rg::EnemySpawner::Instance();
        rg::EnemyPooling& enemies = *rg::EnemyPooling::Instance();
        for (int i = 0; i < enemyCount; ++i) {
            const int kind = 1 + i % 3;
            const rg::EnemySpawnPos& range = spawner.enemySpawnPoses[static_cast<size_t>(kind)];
            const int span = range.endSpawnHour - range.startSpawnHour + 1;
            const int point = range.startSpawnHour + (i / 3) % span;
            // Hit points enough to outlive the run.
            enemies.Show(rg::Enemy(kind, 1, 1, 100000), spawner.SpawnPosition(point), point);
        }
        pools_ = rg::ObjectPooling::Instance();
        players_ = pools_->playerBulletPooling.get();
        for (int gun = 1; players_ && gun < 8 && playerGun_ < 0; ++gun)
            if (players_->ExistMiniTemplate(gun)) playerGun_ = gun;
        seeds_ = rg::ExpsPooling::Instance();
        // Seeds that drift off screen are recorded until the wave's pull; room for the whole run.
        seeds_->expSpawned.reserve(1 << 22);
        for (int i = 0; i < kWarmUpFrames; ++i)
            Frame();
    }

    bool ok() const { return world_ != nullptr; }
    bool usesPlayerBullets() const { return playerGun_ >= 0; }

    void Frame() {
        rg::World& w = *world_;
        rg::Random& random = w.random();
        rg::TrainController& train = *rg::TrainController::Instance();
        train.currentHp = 1 << 30;  // the train outlives the run
        if (rg::SoundManager* sound = rg::SoundManager::Instance()) sound->played.clear();

        // Keep 300 bullets in the air: the gun's bullets at the enemies when the player side has them,
        // otherwise the enemies' bullets at the train.
        int bullets = ActiveIn(players_) + ActiveIn(pools_->enemyBulletFxPooling.get());
        const rg::Vec3 trainAt = train.transform().position();
        while (bullets < bullets_) {
            if (playerGun_ >= 0) {
                const rg::Vec3 from = trainAt + rg::Vec3{1.5f, 1.5f, 0};
                const float angle = random.Range(-25.0f, 20.0f);
                rg::BaseBullet* b = players_->Show(playerGun_, from, {0, 0, angle}, 10, 0, 0);
                if (b && b->dirBullet() < 0) b->transform().SetEulerAngles({0, 0, angle + 180});
            } else {
                const rg::Vec3 from{random.Range(2.0f, 9.0f), random.Range(-3.0f, 2.5f), 0};
                const float angle = std::atan2(trainAt.y - from.y, trainAt.x - from.x) * 57.29578f;
                pools_->enemyBulletFxPooling->Show(1, from, {0, 0, angle}, 1, 0, 1);
            }
            ++bullets;
        }
        // And 200 seeds on screen.
        for (int seeds = seeds_->ActiveSeedCount(); seeds < seedCount_; ++seeds)
            seeds_->Show(static_cast<rg::ExpSeedType>(seeds % 3),
                         {random.Range(-4.0f, 9.0f), random.Range(-2.0f, 3.0f), 0});
        w.Step(kFrame);
    }

private:
    std::unique_ptr<rg::GameData> data_;
    std::unique_ptr<rg::World> world_;
    rg::ObjectPooling* pools_ = nullptr;
    rg::PlayerBulletActivePooling* players_ = nullptr;
    rg::ExpsPooling* seeds_ = nullptr;
    int playerGun_ = -1;
    int bullets_ = 0;
    int seedCount_ = 0;
};

void BM_HeavyTurnFrame(benchmark::State& state) {
    HeavyTurn turn(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                   static_cast<int>(state.range(2)));
    if (!turn.ok()) {
        state.SkipWithError("the data folder did not load");
        return;
    }
    state.SetLabel(turn.usesPlayerBullets() ? "player bullets" : "enemy bullets only");
    const uint64_t before = bench::Allocations();
    int64_t frames = 0;
    for (auto _ : state) {
        turn.Frame();
        ++frames;
    }
    const uint64_t allocations = bench::Allocations() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["us_per_frame"] = benchmark::Counter(
        static_cast<double>(frames) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// The heavy turn, then each load on its own to show where a frame goes.
BENCHMARK(BM_HeavyTurnFrame)
    ->ArgNames({"enemies", "bullets", "seeds"})
    ->Args({60, 300, 200})
    ->Args({60, 0, 0})
    ->Args({0, 300, 0})
    ->Args({0, 0, 200})
    ->Args({0, 0, 0})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
