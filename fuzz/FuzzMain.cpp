// The libFuzzer program of every target: RG_FUZZ_TARGET names the one to run (`make fuzz` runs each in
// turn), RG_FUZZ_DATA the data folder (default: the source tree's).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "FuzzTargets.h"
#include "platform/log/Log.h"

namespace {
const rg::fuzz::Target* target = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    rg::Log::SetConsole(false);
    const char* data = std::getenv("RG_FUZZ_DATA");
    rg::fuzz::SetDataFolder(data && *data ? data : RG_SOURCE_DIR "/data");
    // RG_FUZZ_LIST=1: one line per target for `make fuzz`: its name, its dictionary and its seed files.
    if (const char* list = std::getenv("RG_FUZZ_LIST"); list && *list == '1') {
        for (const rg::fuzz::Target& t : rg::fuzz::Targets()) {
            std::printf("%s %s", t.name.c_str(), t.dictionary.empty() ? "-" : t.dictionary.c_str());
            for (const std::string& seed : t.seedFiles)
                std::printf(" %s", seed.c_str());
            std::printf("\n");
        }
        std::exit(0);
    }
    const char* name = std::getenv("RG_FUZZ_TARGET");
    target = name ? rg::fuzz::FindTarget(name) : nullptr;
    if (!target) {
        std::fprintf(stderr, "fuzz: RG_FUZZ_TARGET must name one of:");
        for (const rg::fuzz::Target& t : rg::fuzz::Targets())
            std::fprintf(stderr, " %s", t.name.c_str());
        std::fprintf(stderr, "\n");
        std::exit(2);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rg::fuzz::Run(*target, std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
