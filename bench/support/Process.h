#pragma once
#include <string>
#include <vector>

// Runs a whole program, as a player or a script would, for the whole-process figures.
namespace bench {

struct ProcessRun {
    double wallMs = 0;  // from the spawn to the end of the wait
    double peakMb = 0;  // the child's largest resident set
    int exitCode = -1;  // -1 when it could not start or did not exit normally
    std::string out;    // its standard output, when asked for
};

// `argv[0]` is the program's path. Standard error is discarded; standard output kept when `keepOut`.
ProcessRun RunProcess(const std::vector<std::string>& argv, bool keepOut = false,
                      const std::vector<std::string>& extraEnv = {});

// The value at the fraction `q` (0.5 for the median) of the sorted samples; 0 for none.
double Quantile(std::vector<double> samples, double q);

}  // namespace bench
