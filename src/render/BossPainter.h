#pragma once
#include <string_view>

#include "render/FigurePainter.h"

namespace rg {

// The bosses' figures, posed from their animations: the goblin brute, the horned two-stage brute and its
// two halves, the big and the small spider train. All face the train (-x) with their feet at the origin.
class BossPainter {
public:
    explicit BossPainter(Painter& painter) : p_(painter) {}

    void Draw(std::string_view skeletonName, const Frame& f, const Pose& pose, float time, float alpha);

    void Gobbo(const Frame& f, const Pose& pose, float time, float alpha);
    void Crato(const Frame& f, const Pose& pose, float time, float alpha);
    // One half of Crato: `left` is the half with the left horn.
    void CratoHalf(const Frame& f, const Pose& pose, float time, float alpha, bool left);
    void SpiderTrain(const Frame& f, const Pose& pose, float time, float alpha, bool small);

private:
    // A club, horn or limb swing of an attack: 0 at rest, rising to 1 at the strike (`hit`, a share of
    // the animation), then easing back.
    static float Swing(const Pose& pose, float hit);
    void Legs(const Frame& f, float hipY, float spread, float time, bool walking, float width, SDL_Color c);

    Painter& p_;
};

}  // namespace rg
