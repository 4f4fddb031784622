/*
 * Plays the runs of a balance plan on a pool of threads and returns their results in plan order.
 * Run expands the plan into jobs, the threads draw them from a shared counter and play them
 * through PlayOne, and the calling thread reports progress until the last is done. Results, errors
 * and success flags sit in slots with the index of their job, so the finishing order does not show
 * in the output.
 */
#include "app/BalanceRunner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

#include "app/BotPlayer.h"
#include "app/GameSession.h"
#include "app/HeadlessGame.h"

namespace rg {

bool BalanceRunner::PlayOne(const std::string& dataDir, const std::string& bot, int level, uint64_t seed,
                            BalanceRun& out, std::string& error) {
    Simulator::Options options;
    if (!BotPlayer::ParseKind(bot, options.bot)) {
        error = "unknown bot \"" + bot + "\"";
        return false;
    }
    // One level per run, which is why the first entry of the report below is the whole result.
    options.levels = 1;
    options.seed = seed;
    HeadlessGame::Setup setup;
    setup.command = "balance";
    setup.dataDir = dataDir;
    setup.seed = seed;
    setup.fresh = true;
    setup.progressLevel = level;
    std::ostringstream err;
    std::unique_ptr<GameSession> game = HeadlessGame::Open(setup, err);
    if (!game) {
        error = err.str();
        return false;
    }
    Simulator::Report report = Simulator::Run(*game, options);
    out.bot = bot;
    out.level = level;
    out.seed = seed;
    // The run's bot, level and seed are already filled in here, but the false return tells the
    // caller not to use it.
    if (report.levels.empty()) {
        error =
            "balance: level " + std::to_string(level) + " seed " + std::to_string(seed) + " never started";
        return false;
    }
    out.result = report.levels.front();
    return true;
}

std::vector<BalanceRun> BalanceRunner::Run(const Plan& plan, const std::function<void(int, int)>& progress,
                                           std::vector<std::string>& errors) {
    struct Job {
        std::string bot;
        int level;
        int run;
    };
    std::vector<Job> jobs;
    for (const std::string& bot : plan.bots)
        for (int level = plan.firstLevel; level <= plan.lastLevel; ++level)
            for (int run = 0; run < plan.runs; ++run)
                jobs.push_back({bot, level, run});
    const int total = static_cast<int>(jobs.size());

    // Every slot is written by the one thread that took its job, and read only after all have joined.
    std::vector<BalanceRun> results(jobs.size());
    std::vector<std::string> failures(jobs.size());
    // Not a vector of bool: that packs its flags into shared words, so threads writing
    // neighbouring slots would race.
    std::vector<char> ok(jobs.size(), 0);
    // Later levels last longer: start them first so that no thread is left with a long one at the end.
    std::vector<size_t> order(jobs.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return jobs[a].level > jobs[b].level; });

    std::atomic<size_t> next{0};
    std::atomic<int> done{0};
    auto work = [&] {
        // The atomic increment hands each index to one thread only; a thread that draws one past
        // the end stops.
        for (size_t k = next++; k < order.size(); k = next++) {
            const size_t i = order[k];
            const Job& job = jobs[i];
            ok[i] = PlayOne(plan.dataDir, job.bot, job.level, SeedOf(plan.seed, job.level, job.run),
                            results[i], failures[i]);
            // Failed runs count too, or the waiting loop below would never end.
            ++done;
        }
    };
    // Never more threads than jobs, and at least one: 8 threads for 3 runs become 3, and an empty
    // plan starts one that ends at once.
    const int threads = std::clamp(plan.jobs, 1, std::max(1, total));
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back(work);
    while (done.load() < total) {
        if (progress) progress(done.load(), total);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    for (std::thread& t : pool)
        t.join();
    if (progress) progress(total, total);

    // Collected in job order; failed runs are left out, so the result can be shorter than the
    // plan.
    std::vector<BalanceRun> out;
    out.reserve(results.size());
    for (size_t i = 0; i < results.size(); ++i) {
        if (ok[i])
            out.push_back(std::move(results[i]));
        else
            errors.push_back(failures[i]);
    }
    return out;
}

}  // namespace rg
