#pragma once
#include <string>
#include <vector>

#include "platform/world/Component.h"

namespace rg {

// The animator stand-in: named states (clips) with their lengths from data. Play starts a state from its
// beginning on a layer; the state's time then advances in Update by the frame time (game time, or real
// time with UpdateMode::UnscaledTime, so a popup opens while the game is paused) times `speed`. Only while
// the component is enabled and its object active.
class Animator : public Component {
public:
    struct Clip {
        std::string name;
        float length = 0;
        bool loop = false;
    };
    enum class UpdateMode { Normal, UnscaledTime };

    std::vector<Clip> clips;
    UpdateMode updateMode = UpdateMode::Normal;
    float speed = 1;

    // Starts `state` on `layer` at `normalizedTime` of its length. An unknown state logs a warning and
    // changes nothing.
    void Play(const std::string& state, int layer = 0, float normalizedTime = 0);
    const std::string& currentState(int layer = 0) const;
    // Seconds since the state began on that layer.
    float stateTime(int layer = 0) const;
    // State time over the clip's length: 1 at the end of the first pass (keeps growing on a loop).
    float normalizedTime(int layer = 0) const;
    // A non-looping state that has reached its end.
    bool finished(int layer = 0) const;
    float currentLength(int layer = 0) const;
    // The clip named `name` (the last of several with one name, as the lookup the game uses).
    const Clip* FindClip(const std::string& name) const;
    bool HasState(const std::string& name) const { return FindClip(name) != nullptr; }

    void Update() override;

private:
    struct Layer {
        std::string state;
        float time = 0;
        float length = 0;
        bool loop = false;
    };
    const Layer* LayerAt(int layer) const;
    std::vector<Layer> layers_ = std::vector<Layer>(1);
};

}  // namespace rg
