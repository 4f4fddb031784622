#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace rg {

// A scripted player for the window: at given frames of its loop it pushes mouse and key events into
// the window system's queue, so that they take the same road as a real player's (the window's
// handlers, the ad's touch, the world's input). Lines: "FRAME down X Y", "FRAME move X Y", "FRAME up X Y"
// (window pixels from the top-left), "FRAME key NAME" (Escape, Space or F12, pressed and released),
// "FRAME quit". Lines starting with # are notes.
class WindowScript {
public:
    // False with a message naming the file and line when the script cannot be read.
    bool Load(const std::string& path, std::string& error);
    // Pushes the events of loop frame `frame`; true once the script has asked to quit.
    bool Push(int64_t frame, uint32_t windowId);

private:
    struct Step {
        int64_t frame;
        std::string action;
        int x = 0, y = 0;
        std::string key;
    };
    std::vector<Step> steps_;
    size_t next_ = 0;
    bool down_ = false;
};

}  // namespace rg
