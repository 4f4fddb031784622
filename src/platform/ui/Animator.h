#pragma once
#include <string>
#include <vector>

#include "platform/world/Component.h"

namespace rg {

// The animator stand-in: named states with their lengths from data, one playing at a time from its start.
class Animator : public Component {
public:
    struct Clip {
        std::string name;
        float length = 0;
        bool loop = false;
    };
    std::vector<Clip> clips;

    void Play(const std::string& state);
    const std::string& currentState() const { return current_; }
    // Seconds since the current state began (advances only while the component is enabled).
    float stateTime() const { return time_; }
    const Clip* FindClip(const std::string& name) const;
    void Update() override;

private:
    std::string current_;
    float time_ = 0;
};

}  // namespace rg
