/*
 * Turns a text script into SDL events that the window receives like real input. Load parses the
 * lines into steps in frame order and refuses the script at the first malformed one. Push then
 * walks the steps with a cursor that only moves forward, so a step is used once. Load has to come
 * first, and Push expects frame numbers that do not go back.
 */
#include "app/WindowScript.h"

#include <SDL2/SDL.h>

#include <fstream>
#include <sstream>

namespace rg {

namespace {

// An unlisted name gives SDLK_UNKNOWN, which Load takes as a reason to refuse the line.
SDL_Keycode KeyCode(const std::string& name) {
    if (name == "Escape") return SDLK_ESCAPE;
    if (name == "Space") return SDLK_SPACE;
    if (name == "F12") return SDLK_F12;
    return SDLK_UNKNOWN;
}

void PushKey(SDL_Keycode code, bool down, uint32_t windowId) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = windowId;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = code;
    SDL_PushEvent(&e);
}

}  // namespace

bool WindowScript::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::string text;
    int line = 0;
    int64_t last = 0;
    while (std::getline(in, text)) {
        ++line;
        std::istringstream words(text);
        Step step;
        // Lines without a leading number are skipped too; they were already counted, so error
        // messages keep the right line number.
        if (text.empty() || text[0] == '#' || !(words >> step.frame)) continue;
        words >> step.action;
        // Frames may repeat but not fall: after 30, another 30 passes and 29 is refused. Push
        // relies on this, since it stops at the first later step.
        bool ok = step.frame >= last;
        if (step.action == "down" || step.action == "move" || step.action == "up")
            ok = ok && static_cast<bool>(words >> step.x >> step.y);
        else if (step.action == "key")
            ok = ok && static_cast<bool>(words >> step.key) && KeyCode(step.key) != SDLK_UNKNOWN;
        else
            ok = ok && step.action == "quit";
        if (!ok) {
            error = path + ":" + std::to_string(line) + ": cannot read \"" + text + "\"";
            return false;
        }
        last = step.frame;
        steps_.push_back(step);
    }
    return true;
}

bool WindowScript::Push(int64_t frame, uint32_t windowId) {
    bool quit = false;
    // Catches up when frames were skipped: with steps at 10 and 12, a first call for 12 pushes
    // both, in order.
    for (; next_ < steps_.size() && steps_[next_].frame <= frame; ++next_) {
        const Step& s = steps_[next_];
        SDL_Event e{};
        if (s.action == "down" || s.action == "up") {
            // Remembered across calls so that later moves carry the held button and read as a
            // drag.
            down_ = s.action == "down";
            e.type = down_ ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.windowID = windowId;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = down_ ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = s.x;
            e.button.y = s.y;
            SDL_PushEvent(&e);
        } else if (s.action == "move") {
            e.type = SDL_MOUSEMOTION;
            e.motion.windowID = windowId;
            e.motion.state = down_ ? SDL_BUTTON_LMASK : 0;
            e.motion.x = s.x;
            e.motion.y = s.y;
            SDL_PushEvent(&e);
        } else if (s.action == "key") {
            PushKey(KeyCode(s.key), true, windowId);
            PushKey(KeyCode(s.key), false, windowId);
        } else {
            // Steps due after the quit in the same call are still pushed.
            quit = true;
        }
    }
    return quit;
}

}  // namespace rg
