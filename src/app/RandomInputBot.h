#pragma once
#include <cstdint>

#include "app/BotPlayer.h"
#include "platform/math/Vec.h"
#include "platform/random/Random.h"
#include "platform/world/Ref.h"

namespace rg {

class Button;
class World;

// A careless player for the soak: beside a bot that plays the levels (aiming, taking cards, now and then
// leaving a fight for home), it taps anywhere, drags at random, pauses and continues, and declines a
// video offer about as often as it takes one; the device it plays on loses its network now and then, and
// its ads fail to fill, fail to show or are cut short. Only pointer events, through the world's input as a
// player's finger; its draws come from its own seeded generator.
class RandomInputBot {
public:
    explicit RandomInputBot(uint64_t seed);

    // Posts this frame's pointer events (call before the world's step).
    void Think(World& world);

    int strayTaps() const { return strayTaps_; }
    int networkLosses() const { return networkLosses_; }
    int adUpsets() const { return adUpsets_; }
    int drags() const { return drags_; }
    int pauses() const { return pauses_; }
    int declines() const { return declines_; }

    // A finger of its own, apart from the playing bot's two.
    static constexpr int kStrayPointer = 3;
    // Per frame: a tap somewhere, the start of a random drag.
    static constexpr float kTapChance = 1.0f / 90;
    static constexpr float kDragChance = 1.0f / 240;
    // Per game second of a fight: a pause, continued after a moment.
    static constexpr float kPauseChancePerSecond = 1.0f / 30;
    // Per game second of a fight: leaving it for home (about one level in six or seven is left once).
    static constexpr double kLeaveChancePerSecond = 1.0 / 2000;

private:
    void Stray(World& world);
    void PauseAndContinue(World& world);
    void Decline(World& world);
    // Now and then the device loses its network, or the ad networks stop filling or playing to the end.
    void UpsetServices(World& world);
    // Down on the button's middle now, up on the next frame; false when it cannot be tapped.
    bool TapButton(World& world, Button* button);

    BotPlayer player_;
    Random random_;
    bool held_ = false;  // the stray finger is down
    int dragFrames_ = 0;
    Vec2 at_;
    int pauseFrames_ = 0;  // frames to stay paused; 0 when not pausing
    double nextPauseCheck_ = 0;
    Ref<Button> offer_;  // the decline button last looked at, decided once per showing
    double nextServiceCheck_ = 0;
    int strayTaps_ = 0, drags_ = 0, pauses_ = 0, declines_ = 0, networkLosses_ = 0, adUpsets_ = 0;
};

}  // namespace rg
