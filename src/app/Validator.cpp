/*
 * Collects the problems of a data folder and reports them with an exit code. Check gathers the
 * loader's errors and those of the optional balance targets into one list; Run prints that list
 * and derives its result from whether it is empty.
 */
#include "app/Validator.h"

#include <filesystem>
#include <ostream>

#include "app/BalanceTargets.h"
#include "platform/audio/SynthRecipe.h"
#include "platform/log/Log.h"
#include "scene/DataLoader.h"

namespace rg {

std::vector<std::string> Validator::Check(const std::string& dir) {
    std::vector<std::string> errors;
    if (!std::filesystem::is_directory(dir)) {
        // Keeps the "file:line: field: message" shape, with the field left blank.
        errors.push_back(dir + ":1: : not a folder");
        return errors;
    }
    DataLoader::Result loaded = DataLoader::Load(dir);
    errors = loaded.errors;
    // The balance tool's targets, when the folder has them.
    const std::string targets = (std::filesystem::path(dir) / BalanceTargets::kFile).string();
    if (std::filesystem::exists(targets)) {
        // Loaded for its errors alone; the parsed targets are dropped.
        BalanceTargets ignored;
        BalanceTargets::Load(targets, ignored, errors);
    }
    return errors;
}

int Validator::Run(const std::string& dir, std::ostream& out, std::ostream& err) {
    std::vector<std::string> errors = Check(dir);
    if (errors.empty()) {
        out << dir << ": all data files are valid\n";
        return 0;
    }
    for (const std::string& e : errors)
        err << e << "\n";
    err << errors.size() << (errors.size() == 1 ? " error" : " errors") << " in " << dir << "\n";
    return 1;
}

}  // namespace rg
