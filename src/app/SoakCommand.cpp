#include "app/SoakCommand.h"

#include <fmt/format.h>
#include <malloc.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <typeinfo>

#include "app/GameSession.h"
#include "app/HeadlessGame.h"
#include "app/RandomInputBot.h"
#include "app/ServiceHoldings.h"
#include "app/Simulator.h"
#include "audio/SoundManager.h"
#include "bosses/BaseBoss.h"
#include "core/GameManager.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemyPooling.h"
#include "level/LevelManager.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "platform/world/GameObject.h"
#include "platform/world/World.h"

#if defined(__SANITIZE_ADDRESS__)
#define RG_HEAP_FROM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RG_HEAP_FROM_ASAN 1
#endif
#endif
#ifdef RG_HEAP_FROM_ASAN
// The address sanitizer's count of the bytes the program holds (gcc's and clang's runtimes both have it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace rg {

namespace {

size_t HeapBytes() {
#ifdef RG_HEAP_FROM_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

std::string Line(int level, const LiveCounts& c) {
    return fmt::format("level {}: objects {} ({} active), routines {}, tweens {} (pool {}), heap {:.1f} MiB",
                       level, c.objects, c.active, c.routines, c.tweens, c.tweenPool,
                       static_cast<double>(c.heapBytes) / (1024.0 * 1024.0));
}

// Live objects by name, for telling which kind piles up.
std::map<std::string, int> Census(World& world) {
    std::map<std::string, int> out;
    world.ForEachObject([&out](const GameObject& o) { ++out[o.name()]; });
    return out;
}

std::string Grown(const std::map<std::string, int>& before, const std::map<std::string, int>& now) {
    std::string text;
    for (const auto& [name, count] : now) {
        auto it = before.find(name);
        const int was = it == before.end() ? 0 : it->second;
        if (count > was) text += fmt::format(" {} {}->{}", name, was, count);
    }
    return text.empty() ? " none by name" : text;
}

// The objects each pool has made (with everything under them) and how many of those are out, by the pool's
// path; what no pool made is counted by the name of its root.
struct PoolFigures {
    int made = 0;
    int out = 0;
};
std::map<std::string, PoolFigures> PoolCensus(World& world) {
    std::map<std::string, PoolFigures> census;
    world.ForEachObject([&census](const GameObject& o) {
        const GameObject* pooled = &o;
        while (pooled && !pooled->activityObserver())
            pooled = pooled->transform().parent() ? &pooled->transform().parent()->gameObject() : nullptr;
        std::string key;
        if (const auto* pool =
                pooled ? dynamic_cast<const Component*>(pooled->activityObserver()) : nullptr) {
            for (const Transform* t = &pool->transform(); t; t = t->parent())
                key = t->gameObject().name() + (key.empty() ? "" : "/" + key);
        } else {
            const GameObject* root = &o;
            while (root->transform().parent())
                root = &root->transform().parent()->gameObject();
            key = "(no pool) " + root->name();
        }
        PoolFigures& figures = census[key];
        ++figures.made;
        figures.out += pooled == &o && o.activeSelf();
    });
    return census;
}

std::string PoolLines(int level, World& world) {
    std::string text;
    for (const auto& [pool, figures] : PoolCensus(world))
        text += fmt::format("level {} pool {}: {} objects, {} out\n", level, pool, figures.made, figures.out);
    return text;
}

// The objects (and the components' types) whose routines are running now.
std::string RoutineOwners(World& world) {
    std::string text;
    for (const Component* owner : world.routines().owners())
        text +=
            owner ? fmt::format(" {} ({})", owner->gameObject().name(), typeid(*owner).name()) : " (none)";
    return text;
}

// Where a stalled level stands, for the one who looks into it: the clock, the pause and every button shown.
std::string StallScene(World& world) {
    std::string text =
        fmt::format("game time {:.1f} s, time scale {}", world.time().time(), world.time().timeScale());
    text += GameManager::IsPauseGame() ? ", game paused" : "";
    if (LevelManager* level = LevelManager::Instance()) {
        int alive = 0;
        if (EnemyPooling* pool = EnemyPooling::Instance())
            for (const Ref<BaseEnemy>& enemy : pool->enemies)
                alive += enemy && enemy->gameObject().activeInHierarchy() && !enemy->isDeath;
        text += fmt::format(
            "; level {} checkpoint {} wave {} turn {}, {} of {} entries spawned, {} enemies alive, boss "
            "{}{}, "
            "train {}",
            level->currentLevel, level->checkpointIndex, level->waveIndex, level->turnIndex,
            level->enemySpawnedCount, level->enemies.size(), alive,
            level->isHasBossInTurn ? "in turn" : "none",
            level->currentBoss ? (level->currentBoss->IsDeath() ? " (dead)" : " (standing)") : "",
            level->isTrainMovedToBeforeGate ? "before the gate" : "travelling");
    }
    text += "; buttons shown:";
    for (Button* button : world.FindObjectsOfType<Button>())
        text += " " + button->gameObject().name() + (button->IsInteractable() ? "" : " (not interactable)");
    return text;
}

}  // namespace

LiveCounts LiveCounts::Of(World& world) {
    LiveCounts c;
    c.objects = world.objectCount();
    world.ForEachObject([&c](const GameObject& o) { c.active += o.activeInHierarchy(); });
    c.routines = world.routines().count();
    // The music's fade is left out: the home screen's play button starts it, and it runs on into the
    // first seconds of the level (a level started again after a leave is measured right then).
    c.tweens = world.tweens().ActiveCount() - world.tweens().Count(TweenId(SoundManager::kMusicTweenId));
    c.tweenPool = world.tweens().PoolSize();
    c.heapBytes = HeapBytes();
    return c;
}

int RunSoak(const SoakOptions& options, std::ostream& out, std::ostream& err) {
    HeadlessGame::Setup setup;
    setup.command = "soak";
    setup.dataDir = options.dataDir;
    setup.seed = options.seed;
    std::unique_ptr<GameSession> game = HeadlessGame::Open(setup, err);
    if (!game) return 1;

    RandomInputBot bot(options.seed);
    LiveCounts baseline, settled, first, last, highest;
    ServiceHoldings serviceBaseline, serviceHighest;
    std::map<std::string, int> settledCensus;
    // The pools and the home screen grow with what the player has met so far (an unlocked gun brings its
    // bullets' pool and its button, a crowded fight more damage texts); from half-way on they must hold.
    const int settleLevels = std::max(options.warmUpLevels, options.levels / 2);
    int broken = 0;
    std::map<std::string, int> told;
    Simulator::Options run;
    run.levels = options.levels;
    run.seed = options.seed;
    run.input = [&](World& world) { bot.Think(world); };
    // Every level starts from the home screen's state: what the level before it left behind shows here.
    run.levelStarted = [&](World& world, int done) {
        const LiveCounts now = LiveCounts::Of(world);
        const int level = done + 1;
        if (done == 0) first = now;
        if (done == options.warmUpLevels) {
            baseline = highest = now;
            serviceBaseline = ServiceHoldings::Of(world);
        }
        if (done == settleLevels) {
            settled = now;
            settledCensus = Census(world);
        }
        const ServiceHoldings services = ServiceHoldings::Of(world);
        serviceHighest.KeepHighest(services);
        if (done > options.warmUpLevels) {
            // The first few breaks of each figure are told, so that one figure's run does not hide another's.
            auto check = [&](const char* what, size_t value, size_t bound, const std::string& why = "") {
                if (value <= bound) return;
                ++broken;
                if (++told[what] <= 5)
                    err << "soak: level " << level << ": " << what << " " << value << " above the baseline's "
                        << bound << why << "\n";
            };
            const auto pooled = [&](size_t base) {
                return base + static_cast<size_t>(static_cast<double>(base) * options.poolAllowance);
            };
            check("routines", now.routines, baseline.routines,
                  now.routines > baseline.routines ? ", owned by" + RoutineOwners(world) : "");
            check("tweens", static_cast<size_t>(now.tweens), static_cast<size_t>(baseline.tweens));
            check("heap bytes", now.heapBytes, baseline.heapBytes + options.heapAllowance);
            // A level's end hands every pooled object back: one still out here is held by something that
            // outlived its level (a tween or an animation that never ends), and its pool grows each level.
            size_t out = 0;
            std::string holders;
            for (const auto& [pool, figures] : PoolCensus(world))
                if (figures.out > 0) {
                    out += static_cast<size_t>(figures.out);
                    holders += fmt::format(" {} {}", pool, figures.out);
                }
            check("pooled objects out", out, 0, out > 0 ? ";" + holders : "");
            if (done > settleLevels) {
                check("active objects", now.active, pooled(settled.active));
                check("objects (pools included)", now.objects, pooled(settled.objects),
                      now.objects > pooled(settled.objects)
                          ? "; grown since the pools settled:" + Grown(settledCensus, Census(world))
                          : "");
                // The tween pool grows a chunk at a time: one chunk past where it settled is a busier
                // fight, not a leak.
                check("tween slots", now.tweenPool,
                      std::max(pooled(settled.tweenPool), settled.tweenPool + TweenEngine::kChunkSize));
            }
            for (const std::string& over : services.Over(serviceBaseline, options.serviceSlack))
                if (++broken, ++told["services"] <= 5) err << "soak: level " << level << ": " << over << "\n";
        }
        highest.objects = std::max(highest.objects, now.objects);
        highest.heapBytes = std::max(highest.heapBytes, now.heapBytes);
        last = now;
        if (done == 0 || level % options.reportEvery == 0)
            out << Line(level, now) << "\n"
                << fmt::format("level {} services: {}", level, services.Text()) << "\n"
                << (options.perPool ? PoolLines(level, world) : "") << std::flush;
    };
    const Simulator::Report report = Simulator::Run(*game, run);

    out << fmt::format(
               "soak: {} levels ({} won, {} lost, {} left{}), {} frames; careless input: {} stray taps, {} "
               "drags, {} pauses, {} videos declined, {} network losses, {} changes of the ads' answers",
               report.levels.size(), report.won(), report.lost(), report.left(),
               report.stalled() ? ", 1 stalled" : "", report.frames, bot.strayTaps(), bot.drags(),
               bot.pauses(), bot.declines(), bot.networkLosses(), bot.adUpsets())
        << "\n";
    out << "soak: first " << Line(1, first) << "\n";
    out << "soak: baseline after " << options.warmUpLevels
        << " levels: " << Line(options.warmUpLevels + 1, baseline) << "\n";
    out << "soak: the pools settled after " << settleLevels << " levels: " << Line(settleLevels + 1, settled)
        << "\n";
    out << "soak: last " << Line(static_cast<int>(report.levels.size()), last) << "\n";
    out << fmt::format(
               "soak: at most {} objects and {:.1f} MiB of heap as a level started; {} figures above "
               "their bounds",
               highest.objects, static_cast<double>(highest.heapBytes) / (1024.0 * 1024.0), broken)
        << "\n";
    out << "soak: the services held at most: " << serviceHighest.Text() << "\n";
    if (report.stalled()) {
        err << "soak: level " << report.levels.back().level << " stalled: " << StallScene(game->world())
            << "\n";
        return 2;
    }
    if (broken > 0) {
        err << "soak: " << broken << " figures above their baseline\n";
        return 4;
    }
    return 0;
}

}  // namespace rg
