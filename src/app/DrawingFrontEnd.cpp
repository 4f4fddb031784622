/*
 * Swaps the running process for the drawing program in the same folder, passing the arguments
 * through as they came.
 */
#include "app/DrawingFrontEnd.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

namespace rg {

int DrawingFrontEnd::Exec(int argc, char** argv) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path program =
        (ec ? std::filesystem::path(argv[0]).parent_path() : self.parent_path()) / kProgram;
    std::vector<char*> args(argv, argv + argc);
    // execv finds the end of the arguments by this null.
    args.push_back(nullptr);
    execv(program.c_str(), args.data());
    // execv returns only on failure, so from here on it is the error path.
    const char* command = argc > 1 ? argv[1] : "railguard";
    std::cerr << command << ": cannot start " << program.string() << ": " << std::strerror(errno) << "\n";
    return 1;
}

}  // namespace rg
