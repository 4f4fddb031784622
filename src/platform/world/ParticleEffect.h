#pragma once
#include <string>

#include "platform/math/Vec.h"
#include "platform/world/Component.h"

namespace rg {

// The particle-effect stand-in: what plays, for how long, and the settings the game changes (a force
// over lifetime, a colour). The renderer draws it from `kind` and the time since it started.
class ParticleEffect : public Component {
public:
    std::string kind;    // what the renderer draws ("Smoke", "Impact", "DeathSpider", ...)
    float duration = 1;  // the main duration, seconds
    bool loop = false;
    bool playOnAwake = false;
    Vec2 forceOverLifetime;  // multipliers of the authored force (smoke blown back while travelling)
    Color color = Color::White();

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }  // seconds since it last started playing

    void OnEnable() override;
    void Update() override;

private:
    bool playing_ = false;
    float time_ = 0;
};

}  // namespace rg
