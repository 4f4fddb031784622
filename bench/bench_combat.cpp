// One world frame at the heaviest moment of the heaviest authored level. The bot plays a fresh campaign
// up to the level whose boss turn brings the most enemies, then on into that turn until its boss fights;
// the moment is then held: the train, the boss and the enemies outlive the run, the turn never ends, the
// gun carries every ability that multiplies its bullets, the allies of that level ride along, and the
// field is kept at least at the load (enemies of the turn's kinds, bullets in flight, seeds on the
// ground). Every frame is timed on its own, so the figures are the median and the 99th percentile of
// frames, with the heap allocations per frame once the pools are warm.
//
// Two curves, each at 1x, 2x, 4x and 8x: the frame against the objects alive on the field and against
// the hits, each at most what it costs at 1x; each larger point is timed in turns with a 1x world of its
// own, so that its ratio to 1x is taken in one window:
// - the same field k times as full: k times the bullets cross k times the enemies, so piercing bullets
//   make about k squared hits, each leaving its number in the air, and the frame itself cannot cost
//   only k times as much;
// - k copies of the moment side by side (k worlds, each at the 1x load, stepped one after the other each
//   frame): the same density, so k times the objects and k times the hits, for at most k times the cost.
// The small cases run each load alone (and the empty field) to show where the frame's time goes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "abilities/AbilitesSystem.h"
#include "app/BotPlayer.h"
#include "app/GameSession.h"
#include "app/Simulator.h"
#include "bosses/BaseBoss.h"
#include "enemies/EnemyPooling.h"
#include "enemies/ExpsPooling.h"
#include "level/EnemySpawner.h"
#include "level/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/store/SettingsStore.h"
#include "platform/tween/TweenEngine.h"
#include "platform/world/World.h"
#include "pooling/DamageTextActivePooling.h"
#include "pooling/EnemyBulletActivePooling.h"
#include "pooling/FloatingText.h"
#include "pooling/ObjectPooling.h"
#include "pooling/PlayerBulletActivePooling.h"
#include "support/AllocCounter.h"
#include "support/Figures.h"
#include "support/Process.h"
#include "train/TrainController.h"
#include "weapons/BaseBullet.h"
#include "weapons/ImpostorAIBase.h"

namespace {

constexpr float kFrame = rg::GameSession::kFixedFrame;
constexpr int kWarmUpFrames = 1200;
// After those, the warm-up goes on a window at a time until a whole window makes no new object: the
// pools of hit sparks and seeds have then grown to what the moment needs.
constexpr int kSettleWindow = 600;
constexpr int kSettleWindowsAtMost = 20;
constexpr int kTimedFrames = 3000;
constexpr uint64_t kSeed = 7;

struct Load {
    int enemies = 60;
    int bullets = 300;
    int seeds = 200;
    Load Times(int k) const { return {enemies * k, bullets * k, seeds * k}; }
};

template <class Nested>
int ActiveIn(Nested* pool) {
    int n = 0;
    if (!pool) return 0;
    for (auto& [key, sub] : pool->poolingDicts)
        if (sub) n += static_cast<int>(sub->activeCount());
    return n;
}

// Where the heaviest boss turn of the table is.
struct HeaviestTurn {
    int level = 0, checkpoint = 0, wave = 0, turn = 0;
    int enemies = 0;
    bool boss = false;
};

HeaviestTurn FindHeaviestTurn(const rg::LevelData& table) {
    HeaviestTurn best;
    for (int l = 1; l <= table.maxLevel(); ++l) {
        const rg::Level& level = table.levels[static_cast<size_t>(l)];
        for (size_t c = 0; c < level.checkpointStations.size(); ++c) {
            const rg::CheckpointStation& cp = table.checkpointStations(level)[c];
            for (size_t w = 0; w < cp.waves.size(); ++w) {
                const rg::Wave& wave = table.waves(cp)[w];
                for (size_t t = 0; t < wave.turns.size(); ++t) {
                    const rg::Turn& turn = table.turns(wave)[t];
                    int enemies = 0;
                    for (const rg::Enemy& e : table.enemies(turn))
                        enemies += e.count;
                    // A boss turn outweighs any turn without one; then the most enemies, the later level.
                    const bool heavier =
                        turn.HasBoss() != best.boss ? turn.HasBoss() : enemies >= best.enemies;
                    if (heavier)
                        best = {l,       static_cast<int>(c), static_cast<int>(w), static_cast<int>(t),
                                enemies, turn.HasBoss()};
                }
            }
        }
    }
    return best;
}

class HeaviestMoment {
public:
    // `reachBoss` false: the field holds only the load, with the level merely set up (the small cases).
    HeaviestMoment(Load load, bool reachBoss) : load_(load) {
        rg::Log::SetConsole(false);
        std::vector<std::string> errors;
        rg::GameSession::Options options;
        options.dataDir = std::string(RG_SOURCE_DIR) + "/data";
        options.seed = kSeed;
        session_ = rg::GameSession::Create(std::move(options), errors);
        if (!session_) {
            error_ = "the data folder was refused";
            return;
        }
        target_ = FindHeaviestTurn(session_->data().levelData);
        if (reachBoss ? !Reach() : !SetUpOnly()) return;
        Hold();
        for (int i = 0; i < kWarmUpFrames; ++i)
            Frame();
        warmUpFrames_ = kWarmUpFrames;
        for (int window = 0; window < kSettleWindowsAtMost; ++window) {
            const size_t objects = world().objectCount();
            for (int i = 0; i < kSettleWindow; ++i)
                Frame();
            warmUpFrames_ += kSettleWindow;
            if (world().objectCount() == objects) break;
        }
        ok_ = true;
    }

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    rg::World& world() { return session_->world(); }
    const HeaviestTurn& target() const { return target_; }
    const std::string& bossName() const { return bossName_; }
    int allies() const { return allies_; }
    int warmUpFrames() const { return warmUpFrames_; }
    // Hits so far: with every hit floating its own number, the numbers shown.
    long Hits() {
        world().MakeCurrent();
        const rg::DamageTextActivePooling* texts = rg::DamageTextActivePooling::Instance();
        return texts ? static_cast<long>(texts->showCount()) : 0;
    }

    void Frame() {
        TopUpField();
        Step();
    }
    // The bench's own part of a frame: counting what is on the field and topping it up to the load. The
    // game never counts its pools like this, so the timed frames leave it out.
    void TopUpField() {
        world().MakeCurrent();  // the look-ups below are the current world's (several moments side by side)
        TopUp();
    }
    // The world's own frame, the part that is timed.
    void Step() { session_->Step(kFrame); }

    // What is on the field now.
    int Enemies() const { return enemyPool_ ? enemyPool_->ActiveEnemyCount() : 0; }
    int Bullets() const { return ActiveIn(players_) + ActiveIn(pools_->enemyBulletFxPooling.get()); }
    int Seeds() const { return seeds_ ? seeds_->ActiveSeedCount() : 0; }
    // What the hits leave behind: damage numbers in the air and tweens running.
    int DamageTexts() const {
        const rg::DamageTextActivePooling* texts = rg::DamageTextActivePooling::Instance();
        return texts ? static_cast<int>(texts->activeCount()) : 0;
    }
    int Tweens() { return world().tweens().ActiveCount(); }
    // Every object active in the world: the load, the boss and allies, and what the hits leave behind.
    int LiveObjects() {
        int n = 0;
        world().ForEachObject([&n](const rg::GameObject& o) { n += o.activeInHierarchy(); });
        return n;
    }
    std::string Field() {
        world().MakeCurrent();
        return "enemies " + std::to_string(Enemies()) + ", bullets " + std::to_string(Bullets()) +
               ", seeds " + std::to_string(Seeds()) + "; damage numbers " + std::to_string(DamageTexts()) +
               ", tweens " + std::to_string(Tweens());
    }

private:
    // A fresh campaign played by the bot up to the heaviest level, then into its heaviest turn until the
    // boss is on the field.
    bool Reach() {
        if (target_.level > 1) {
            rg::Simulator::Options run;
            run.levels = target_.level - 1;
            run.seed = kSeed;
            rg::Simulator::Run(*session_, run);
        } else {
            session_->Start();
        }
        rg::World& w = world();
        rg::BotPlayer bot(rg::BotPlayer::Kind::Nearest, kSeed);
        const double giveUp = w.time().time() + 1800;
        while (w.time().time() < giveUp) {
            rg::LevelManager* level = rg::LevelManager::Instance();
            if (rg::TrainController* train = rg::TrainController::Instance()) train->currentHp = 1 << 30;
            const bool there = level && level->currentLevel == target_.level &&
                               level->checkpointIndex == target_.checkpoint &&
                               level->waveIndex == target_.wave && level->turnIndex == target_.turn;
            if (there && (!target_.boss || (level->currentBoss && !level->currentBoss->IsDeath()))) break;
            bot.Think(w);
            session_->Step(kFrame);
        }
        rg::LevelManager* level = rg::LevelManager::Instance();
        if (!level || level->currentLevel != target_.level || (target_.boss && !level->currentBoss)) {
            error_ = "the bot did not reach the heaviest boss turn";
            return false;
        }
        if (level->currentBoss) bossName_ = level->currentBoss->gameObject().name();
        // Every ability that multiplies the gun's bullets, as far as the catalogue allows.
        if (rg::AbilitesSystem* abilities = rg::AbilitesSystem::Instance())
            for (rg::AbilityType type :
                 {rg::AbilityType::Multishot, rg::AbilityType::DouBullet, rg::AbilityType::DiagonalBullet})
                if (abilities->LevelOf(type) == 0) abilities->ChooseAbility(type);
        for (const rg::ImpostorAIBase* ally : w.FindObjectsOfType<rg::ImpostorAIBase>())
            allies_ += ally != nullptr;
        return true;
    }

    bool SetUpOnly() {
        session_->world().store().SetInt("CurrentLevel", target_.level);
        session_->Start();
        rg::LevelManager* level = rg::LevelManager::Instance();
        if (!level) {
            error_ = "no level flow";
            return false;
        }
        level->SetupNewLevel();
        session_->Step(kFrame);
        return true;
    }

    void Hold() {
        rg::World& w = world();
        if (rg::LevelManager* level = rg::LevelManager::Instance()) {
            level->enemySpawnedCount = 1 << 30;  // no turn ends here
            if (level->currentBoss) level->currentBoss->currentHp = 1 << 30;
            if (const rg::Turn* turn = level->CurrentTurn())
                for (const rg::Enemy& e : level->levelData->enemies(*turn))
                    kinds_.push_back(e.index);
        }
        if (kinds_.empty()) kinds_ = {1, 2, 3};
        enemyPool_ = rg::EnemyPooling::Instance();
        pools_ = rg::ObjectPooling::Instance();
        players_ = pools_->playerBulletPooling.get();
        for (int gun = 1; players_ && gun < 8 && playerGun_ < 0; ++gun)
            if (players_->ExistMiniTemplate(gun)) playerGun_ = gun;
        seeds_ = rg::ExpsPooling::Instance();
        // Seeds that drift off screen are recorded until the wave's pull; room for the whole run.
        seeds_->expSpawned.reserve(1 << 22);
        (void)w;
    }

    void TopUp() {
        rg::World& w = world();
        rg::Random& random = w.random();
        rg::TrainController& train = *rg::TrainController::Instance();
        train.currentHp = 1 << 30;

        rg::EnemySpawner& spawner = *rg::EnemySpawner::Instance();
        for (int n = Enemies(); n < load_.enemies; ++n) {
            const int kind = kinds_[static_cast<size_t>(spawned_++) % kinds_.size()];
            const rg::EnemySpawnPos& range = spawner.enemySpawnPoses[static_cast<size_t>(kind)];
            const int span = range.endSpawnHour - range.startSpawnHour + 1;
            const int point = range.startSpawnHour + (spawned_ / 3) % span;
            enemyPool_->Show(rg::Enemy(kind, 1, 1, 100000), spawner.SpawnPosition(point), point);
        }
        // Bullets: the gun's own and more at the enemies, or the enemies' at the train.
        int bullets = Bullets();
        const rg::Vec3 trainAt = train.transform().position();
        while (bullets < load_.bullets) {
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
            ++bulletsShown_;
        }
        for (int seeds = Seeds(); seeds < load_.seeds; ++seeds)
            seeds_->Show(static_cast<rg::ExpSeedType>(seeds % 3),
                         {random.Range(-4.0f, 9.0f), random.Range(-2.0f, 3.0f), 0});
    }

    Load load_;
    std::unique_ptr<rg::GameSession> session_;
    HeaviestTurn target_;
    std::string error_;
    std::string bossName_;
    int allies_ = 0;
    int warmUpFrames_ = 0;
    bool ok_ = false;
    std::vector<int> kinds_;
    int spawned_ = 0;
    rg::EnemyPooling* enemyPool_ = nullptr;
    rg::ObjectPooling* pools_ = nullptr;
    rg::PlayerBulletActivePooling* players_ = nullptr;
    rg::ExpsPooling* seeds_ = nullptr;
    int playerGun_ = -1;
    long bulletsShown_ = 0;

public:
    // Bullets fired to keep the load: those gone since (into an enemy, the boss or off screen).
    long bulletsShown() const { return bulletsShown_; }
};

std::string Fixed(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

struct FrameTimes {
    double median = 0, p99 = 0, max = 0, allocsPerFrame = 0, bulletsSpentPerFrame = 0, hitsPerFrame = 0;
    double liveObjects = 0;  // every moment together, on average over the ends of the blocks of frames
    double usPerHit() const { return hitsPerFrame > 0 ? median / hitsPerFrame : 0; }
    double usPerLiveObject() const { return liveObjects > 0 ? median / liveObjects : 0; }
};

// Frames of some moments, timed: each frame tops every moment's field up, then steps every moment in
// turn, and only the steps are timed. Runs may come in turns with another's, each adding its frames.
class FrameSamples {
public:
    FrameSamples(std::vector<HeaviestMoment*> moments, int frames) : moments_(std::move(moments)) {
        us_.reserve(static_cast<size_t>(frames));  // no allocation of ours among the counted ones
    }

    // A block of frames, then what is alive: counted between blocks, as walking every object would
    // disturb the frames timed.
    void TimeBlock(int frames) {
        Run(frames);
        for (HeaviestMoment* m : moments_)
            live_ += m->LiveObjects();
        ++liveCounts_;
    }

    FrameTimes Times() {
        FrameTimes t;
        const auto frames = static_cast<double>(us_.size());
        if (frames == 0) return t;
        t.allocsPerFrame = static_cast<double>(allocs_) / frames;
        t.bulletsSpentPerFrame = static_cast<double>(spent_) / frames;
        t.hitsPerFrame = static_cast<double>(hits_) / frames;
        t.median = bench::Quantile(us_, 0.5);
        t.p99 = bench::Quantile(us_, 0.99);
        t.max = bench::Quantile(us_, 1);
        t.liveObjects = static_cast<double>(live_) / static_cast<double>(liveCounts_);
        return t;
    }

private:
    // Kept out of line, so that a profiler can be told to count only the timed frames
    // (`valgrind --tool=callgrind --toggle-collect='*FrameSamples::Run*'`).
    [[gnu::noinline]] void Run(int frames) {
        const uint64_t allocsBefore = bench::Allocations();
        const auto [spentBefore, hitsBefore] = SpentAndHits();
        for (int i = 0; i < frames; ++i) {
            for (HeaviestMoment* m : moments_)
                m->TopUpField();
            const auto start = std::chrono::steady_clock::now();
            for (HeaviestMoment* m : moments_)
                m->Step();
            us_.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        allocs_ += bench::Allocations() - allocsBefore;
        const auto [spentAfter, hitsAfter] = SpentAndHits();
        spent_ += spentAfter - spentBefore;
        hits_ += hitsAfter - hitsBefore;
    }

    std::pair<long, long> SpentAndHits() const {
        std::pair<long, long> n{0, 0};
        for (HeaviestMoment* m : moments_)
            n = {n.first + m->bulletsShown(), n.second + m->Hits()};
        return n;
    }

    std::vector<HeaviestMoment*> moments_;
    std::vector<double> us_;
    uint64_t allocs_ = 0;
    long spent_ = 0, hits_ = 0, live_ = 0, liveCounts_ = 0;
};

FrameTimes TimeFrames(HeaviestMoment& moment, int frames) {
    FrameSamples samples({&moment}, frames);
    samples.TimeBlock(frames);
    return samples.Times();
}

void BM_HeaviestFrame(benchmark::State& state) {
    HeaviestMoment moment(Load{}, true);
    if (!moment.ok()) {
        state.SkipWithError(moment.error().c_str());
        return;
    }
    FrameTimes t;
    for (auto _ : state)
        t = TimeFrames(moment, kTimedFrames);
    bench::Figures f(state);
    const HeaviestTurn& where = moment.target();
    f.Note("level " + std::to_string(where.level) + " checkpoint " + std::to_string(where.checkpoint + 1) +
           " wave " + std::to_string(where.wave + 1) + " turn " + std::to_string(where.turn + 1) + ", boss " +
           (moment.bossName().empty() ? "none" : moment.bossName()) + ", allies " +
           std::to_string(moment.allies()) + ", " + moment.Field() + "; warmed up for " +
           std::to_string(moment.warmUpFrames()) + " frames");
    f.Add("median_us", t.median, "us", bench::AtMost(100));
    f.Add("p99_us", t.p99, "us", bench::AtMost(170));
    f.Add("max_us", t.max, "us");
    f.Add("allocs_per_frame", t.allocsPerFrame, "", bench::AtMost(0));
    f.Add("hits_per_frame", t.hitsPerFrame, "");
    f.Add("us_per_hit", t.usPerHit(), "us");
}
BENCHMARK(BM_HeaviestFrame)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A curve's point against its 1x in one window: the machine's speed swings over seconds, so the 1x
// moment and the larger one are timed in turns, a block of frames each, and each median is over all of
// its blocks. The 1x moment is a world of its own, stepped alone.
constexpr int kCurveRounds = 6;
constexpr int kCurveOneFrames = 100;  // per round

struct CurvePoint {
    FrameTimes one, many;
};

CurvePoint TimeAgainstOne(HeaviestMoment& one, const std::vector<HeaviestMoment*>& many, int k) {
    const int manyFrames = std::max(60, kTimedFrames / k / kCurveRounds);
    FrameSamples oneSamples({&one}, kCurveRounds * kCurveOneFrames);
    FrameSamples manySamples(many, kCurveRounds * manyFrames);
    for (int round = 0; round < kCurveRounds; ++round) {
        oneSamples.TimeBlock(kCurveOneFrames);
        manySamples.TimeBlock(manyFrames);
    }
    return {oneSamples.Times(), manySamples.Times()};
}

void CurveFigures(benchmark::State& state, int k, const CurvePoint& p, const std::string& note) {
    bench::Figures f(state);
    f.Note(note);
    f.Add("median_us", p.many.median, "us");
    f.Add("hits_per_frame", p.many.hitsPerFrame, "");
    f.Add("us_per_hit", p.many.usPerHit(), "us");
    f.Add("live_objects", p.many.liveObjects, "");
    if (k == 1 || p.one.median <= 0) return;
    f.Add("x1_median_us", p.one.median, "us");
    // The frame against 1x, and against what the frame has to do: the frame grows no faster than the
    // load when an object alive on the field, and a hit, cost no more than at 1x. Side by side the live
    // objects are k times 1x's, so there that is the frame held to k times 1x; on one field the hits
    // grow as k squared and the numbers in the air with them, so there the frame itself cannot be.
    f.Add("cost_vs_x1", p.many.median / p.one.median, "x");
    if (p.one.usPerLiveObject() > 0)
        f.Add("per_live_object_vs_x1", p.many.usPerLiveObject() / p.one.usPerLiveObject(), "x",
              bench::AtMost(1));
    if (p.one.usPerHit() > 0)
        f.Add("per_hit_vs_x1", p.many.usPerHit() / p.one.usPerHit(), "x", bench::AtMost(1));
}

// A curve's points, 1x, 2x, 4x and 8x, one after the other.
void OneToEightTimes(benchmark::internal::Benchmark* b) {
    b->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}

// The same field at 1x, 2x, 4x and 8x the load.
void BM_HeaviestFrameCurve(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    HeaviestMoment one(Load{}, true);
    std::unique_ptr<HeaviestMoment> loaded =
        k > 1 ? std::make_unique<HeaviestMoment>(Load{}.Times(k), true) : nullptr;
    HeaviestMoment& moment = loaded ? *loaded : one;
    for (HeaviestMoment* m : {&one, &moment})
        if (!m->ok()) {
            state.SkipWithError(m->error().c_str());
            return;
        }
    CurvePoint p;
    for (auto _ : state)
        p = k > 1 ? TimeAgainstOne(one, {&moment}, k) : CurvePoint{{}, TimeFrames(one, kTimedFrames)};
    // Most bullets end in a hit: on a field of fixed size k times the bullets among k times the enemies
    // make about k squared hits, and each hit has its number, its spark and its bar update.
    CurveFigures(state, k, p,
                 moment.Field() + "; bullets spent per frame " + Fixed(p.many.bulletsSpentPerFrame));
}
BENCHMARK(BM_HeaviestFrameCurve)->ArgName("load")->Apply(OneToEightTimes);

// k copies of the moment side by side, each its own world at the 1x load: k times the objects and the
// hits at the same density.
void BM_HeaviestFrameSideBySide(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    HeaviestMoment one(Load{}, true);
    std::vector<std::unique_ptr<HeaviestMoment>> copies;
    std::vector<HeaviestMoment*> moments;
    for (int i = 0; i < k; ++i) {
        copies.push_back(std::make_unique<HeaviestMoment>(Load{}, true));
        moments.push_back(copies.back().get());
    }
    for (HeaviestMoment* m : moments)
        if (!m->ok() || !one.ok()) {
            state.SkipWithError((one.ok() ? m : &one)->error().c_str());
            return;
        }
    CurvePoint p;
    for (auto _ : state)
        p = TimeAgainstOne(one, moments, k);
    CurveFigures(state, k, p, std::to_string(k) + " x (" + copies.front()->Field() + ")");
}
BENCHMARK(BM_HeaviestFrameSideBySide)->ArgName("copies")->Apply(OneToEightTimes);

// What the side-by-side curve runs into: the time of one read from a working set of each size, each
// line read once per lap in a shuffled order (what a world's scattered objects cost once the caches no
// longer hold them). On a shared machine the size where it jumps moves with the neighbours.
void BM_MemoryLatency(benchmark::State& state) {
    const size_t lines = static_cast<size_t>(state.range(0)) * 1024 * 1024 / 64;
    struct alignas(64) Line {
        size_t next;
    };
    std::vector<Line> memory(lines);
    std::vector<size_t> order(lines);
    for (size_t i = 0; i < lines; ++i)
        order[i] = i;
    rg::Random random(kSeed);
    for (size_t i = lines - 1; i > 0; --i)
        std::swap(order[i], order[static_cast<size_t>(random.Range(0, static_cast<int>(i) + 1))]);
    for (size_t i = 0; i < lines; ++i)
        memory[order[i]].next = order[(i + 1) % lines];
    size_t at = order[0];
    for (size_t i = 0; i < lines; ++i)  // one lap to bring in what fits
        at = memory[at].next;
    constexpr int kReads = 4'000'000;
    double ns = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kReads; ++i)
            at = memory[at].next;
        ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    }
    benchmark::DoNotOptimize(at);
    bench::Figures f(state);
    f.Add("ns_per_read", ns / kReads, "ns");
}
BENCHMARK(BM_MemoryLatency)
    ->ArgName("MB")
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Arg(64)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Each load alone on a field merely set up, and the empty field.
void BM_LoadAlone(benchmark::State& state) {
    const Load load{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                    static_cast<int>(state.range(2))};
    HeaviestMoment moment(load, false);
    if (!moment.ok()) {
        state.SkipWithError(moment.error().c_str());
        return;
    }
    FrameTimes t;
    for (auto _ : state)
        t = TimeFrames(moment, kTimedFrames);
    bench::Figures f(state);
    f.Add("median_us", t.median, "us");
    f.Add("allocs_per_frame", t.allocsPerFrame, "");
}
BENCHMARK(BM_LoadAlone)
    ->ArgNames({"enemies", "bullets", "seeds"})
    ->Args({60, 0, 0})
    ->Args({0, 300, 0})
    ->Args({0, 0, 200})
    ->Args({0, 0, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
