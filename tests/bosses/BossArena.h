#pragma once
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bosses/BaseBoss.h"
#include "core/EventDispatcher.h"
#include "level/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "support/TestGame.h"
#include "train/TrainController.h"

namespace rgtest {

// The real scene with a level set up but not started, whose first turn has the boss of `bossIndex` with
// the given rates. Spawn() brings the boss in as the turn routine does; the gun then holds its fire, so
// the boss lives until a test hurts it. The train stands at its start with full hit points.
class BossArena {
public:
    struct Options {
        int bossIndex = 1;
        float damageRate = 1;
        float hpRate = 1;
        uint64_t seed = 1;
        // Changes to the boss templates' data before anything is built from it.
        std::function<void(rg::GameData&)> tune;
    };

    // A strike seen on screen: the attack animation that began and when.
    struct Strike {
        std::string anim;
        float time;
    };

    explicit BossArena(Options options) : game_(GameOptions(options)) {
        if (options.tune) options.tune(game_.data());
        rg::LevelManager::Instance()->SetupNewLevel();
        game_.Step();
    }

    TestGame& game() { return game_; }
    rg::World& world() { return game_.world(); }
    rg::GameData& data() { return game_.data(); }
    float now() { return static_cast<float>(world().time().time()); }
    static rg::LevelManager& Level() { return *rg::LevelManager::Instance(); }
    static rg::TrainController& Train() { return *rg::TrainController::Instance(); }

    // The boss of the turn, spawned as the turn routine spawns it; the gun stops at once.
    rg::BaseBoss* Spawn() {
        Level().isHasBossInTurn = true;
        Level().SpawnBoss(Level().CurrentTurn()->boss.index);
        rg::EventDispatcher::PostEvent(&Level(), rg::EventID::StopShoot);
        return Level().currentBoss.get();
    }
    template <class T>
    T* SpawnAs() {
        return dynamic_cast<T*>(Spawn());
    }

    // The train's hit points as a share of its base maximum.
    static void SetTrainPercent(float percent) {
        Train().SetCurrentHp(
            static_cast<int>(std::lround(percent * static_cast<float>(Train().trainInfo.hp))));
    }

    // Steps for `seconds`, noting each attack animation that begins on `track` of `boss`; with a
    // `holdPercent` the train's health is put back to it every frame (a steady health). Stops early once
    // `until` holds for the strikes so far.
    std::vector<Strike> Watch(rg::BaseBoss& boss, int track, float seconds,
                              std::optional<float> holdPercent = std::nullopt,
                              const std::function<bool(const std::vector<Strike>&)>& until = nullptr) {
        auto all = WatchAll({&boss}, track, seconds, holdPercent,
                            [&](const auto& s) { return until && until(s[0]); });
        return all[0];
    }
    // The same for several bosses at once, each with its own strikes.
    std::vector<std::vector<Strike>> WatchAll(
        const std::vector<rg::BaseBoss*>& bosses, int track, float seconds, std::optional<float> holdPercent,
        const std::function<bool(const std::vector<std::vector<Strike>>&)>& until = nullptr) {
        std::vector<std::vector<Strike>> strikes(bosses.size());
        std::vector<rg::Ref<rg::BaseBoss>> alive(bosses.begin(), bosses.end());
        // An attack already under way was seen before.
        std::vector<rg::TrackEntryRef> seen;
        for (rg::BaseBoss* b : bosses)
            seen.push_back(b && b->skeleton ? b->skeleton->state().GetCurrent(track) : nullptr);
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) {
            if (holdPercent) SetTrainPercent(*holdPercent);
            game_.Step();
            for (size_t b = 0; b < alive.size(); ++b) {
                if (!alive[b] || !alive[b]->skeleton) continue;
                // A new attack entry is a new strike, even one that replaces an attack of the same name.
                rg::TrackEntryRef current = alive[b]->skeleton->state().GetCurrent(track);
                const bool attack =
                    current && !current->isEmpty() && current->name().find("Attack") != std::string::npos;
                if (attack && !(current == seen[b])) strikes[b].push_back({current->name(), now()});
                seen[b] = attack ? current : rg::TrackEntryRef();
            }
            if (until && until(strikes)) break;
        }
        return strikes;
    }
    // Lines of the log that read exactly `text`.
    static int Lines(const rg::LogCapture& log, std::string_view text) {
        int n = 0;
        for (const rg::LogLine& l : log.lines())
            n += l.text == text;
        return n;
    }
    // Steps until `done` holds; false when `maxSeconds` pass first.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds = 30) {
        return game_.RunUntil(done, maxSeconds);
    }

    static std::string Anim(const rg::BaseBoss& boss, int track = 0) {
        if (!boss.skeleton) return "";
        const rg::TrackEntry* e = boss.skeleton->state().current(track);
        return e && !e->isEmpty() ? e->name() : "";
    }
    // The attack number of each strike ("Attack2" is 2).
    static std::vector<int> Numbers(const std::vector<Strike>& strikes) {
        std::vector<int> out;
        for (const Strike& s : strikes)
            out.push_back(s.anim.back() - '0');
        return out;
    }

private:
    static TestGame::Options GameOptions(const Options& o) {
        TestGame::Options g;
        const std::string boss = std::to_string(o.bossIndex) + "," + Num(o.damageRate) + "," + Num(o.hpRate);
        g.levelCsv = CsvHeader() + CsvLine("L1,CP1,W1,T1", boss, "1,1,1,1", "200");
        g.seed = o.seed;
        return g;
    }
    static std::string Num(float v) {
        std::string s = std::to_string(v);
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

    TestGame game_;
};

}  // namespace rgtest
