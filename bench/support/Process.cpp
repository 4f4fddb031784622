/*
 * Runs a child program to its end and measures its time, peak memory and exit code, and separately
 * interpolates quantiles from samples. RunProcess prepares the arguments, environment and
 * redirections, spawns the child, drains its output and only then waits for it.
 */
#include "support/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>

extern char** environ;

namespace bench {

ProcessRun RunProcess(const std::vector<std::string>& argv, bool keepOut,
                      const std::vector<std::string>& extraEnv) {
    ProcessRun run;
    // These pointers refer to the caller's strings, and args[0] is the path to run, so argv needs
    // at least one entry.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> envText = extraEnv;
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        env.push_back(*e);
    for (std::string& e : envText)
        env.push_back(e.data());
    env.push_back(nullptr);

    int pipeFds[2] = {-1, -1};
    if (keepOut && pipe(pipeFds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (keepOut) {
        // The copy onto standard output must come before the closes, which drop the child's spare
        // pipe ends.
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    // While the parent still holds a write end, the read loop below would never see the end of the
    // output.
    if (keepOut) close(pipeFds[1]);
    if (spawned != 0) {
        if (keepOut) close(pipeFds[0]);
        return run;
    }
    if (keepOut) {
        char buffer[4096];
        ssize_t n;
        // Reads before waiting: a child that fills the pipe blocks until someone empties it, so
        // waiting first could hang both.
        while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
            run.out.append(buffer, static_cast<size_t>(n));
        close(pipeFds[0]);
    }
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this child alone, not of all children so far.
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    run.wallMs = std::chrono::duration<double, std::milli>(end - start).count();
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

double Quantile(std::vector<double> samples, double q) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    // Interpolates between neighbours: for 10, 20, 30, 40 and q 0.5, at is 1.5 and the result 25.
    // q must lie in 0 to 1; at q 1, hi stays on the last sample.
    const double at = q * static_cast<double>(samples.size() - 1);
    const size_t lo = static_cast<size_t>(std::floor(at));
    const size_t hi = std::min(lo + 1, samples.size() - 1);
    return samples[lo] + (samples[hi] - samples[lo]) * (at - static_cast<double>(lo));
}

}  // namespace bench
