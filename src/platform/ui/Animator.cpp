/*
 * Keeps time for named states, one per layer, and does not move anything itself. Play copies a
 * clip's data into a layer, Update advances every layer that has a state, and the queries derive
 * their answers from that layer. A layer that does not exist reads as an empty state with zero
 * times.
 */
#include "platform/ui/Animator.h"

#include "platform/log/Log.h"
#include "platform/world/GameObject.h"
#include "platform/world/World.h"

namespace rg {

namespace {
// currentState returns a reference, so a missing layer needs a string that outlives the call.
const std::string kNoState;
}

const Animator::Clip* Animator::FindClip(const std::string& name) const {
    const Clip* found = nullptr;
    for (const Clip& c : clips)
        if (c.name == name) found = &c;
    return found;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    const Clip* clip = FindClip(state);
    if (!clip || layer < 0) {
        Log::Warning("Animator.Play: state '{}' could not be found on '{}'", state, gameObject().name());
        return;
    }
    // Layers are added on demand: playing on layer 3 with one layer present makes four, and the
    // new ones in between keep an empty state, which Update skips.
    if (static_cast<size_t>(layer) >= layers_.size()) layers_.resize(static_cast<size_t>(layer) + 1);
    Layer& l = layers_[static_cast<size_t>(layer)];
    l.state = clip->name;
    l.length = clip->length;
    l.loop = clip->loop;
    l.time = normalizedTime * clip->length;
}

const Animator::Layer* Animator::LayerAt(int layer) const {
    if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return nullptr;
    return &layers_[static_cast<size_t>(layer)];
}

const std::string& Animator::currentState(int layer) const {
    const Layer* l = LayerAt(layer);
    return l ? l->state : kNoState;
}

float Animator::stateTime(int layer) const {
    const Layer* l = LayerAt(layer);
    return l ? l->time : 0;
}

float Animator::currentLength(int layer) const {
    const Layer* l = LayerAt(layer);
    return l ? l->length : 0;
}

float Animator::normalizedTime(int layer) const {
    const Layer* l = LayerAt(layer);
    if (!l || l->state.empty()) return 0;
    // A clip of zero length counts as being at its end, which also avoids dividing by zero.
    return l->length > 0 ? l->time / l->length : 1;
}

bool Animator::finished(int layer) const {
    const Layer* l = LayerAt(layer);
    return l && !l->state.empty() && !l->loop && l->time >= l->length;
}

void Animator::Update() {
    const Clock& clock = world().time();
    float dt =
        (updateMode == UpdateMode::UnscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime()) * speed;
    // Time is neither wrapped nor clamped: 5 seconds into a looping 2-second clip, normalizedTime
    // gives 2.5.
    for (Layer& l : layers_)
        if (!l.state.empty()) l.time += dt;
}

}  // namespace rg
