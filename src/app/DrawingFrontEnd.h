#pragma once

namespace rg {

// `railguard` itself links no SDL, so the headless commands start without loading the window, audio and
// image libraries. `play` and `shot` are handed to `railguard-sdl` beside it, the same command line with
// the drawing front ends built in.
class DrawingFrontEnd {
public:
    static constexpr const char* kProgram = "railguard-sdl";
    // Replaces this process with railguard-sdl on the same arguments; returns (1, with the reason on
    // stderr) only when it cannot be started.
    static int Exec(int argc, char** argv);
};

}  // namespace rg
