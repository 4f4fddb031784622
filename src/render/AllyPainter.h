#pragma once
#include <string_view>

#include "render/FigurePainter.h"
#include "render/Frame.h"
#include "render/Painter.h"

namespace rg {

class SkeletonAnimation;

// Poses the train's allies and the station crew: the yellow gunner with its rifle or the egg, the lobbing
// driver with its bazooka, the rider gripping the gun's handles, and the four crew members with their
// tools; plus the crew's work effects. Each figure stands on the frame's origin, facing +x.
class AllyPainter {
public:
    explicit AllyPainter(Painter& painter) : p_(painter) {}

    // `aim`: the arm's angle in the figure's space (radians); `shoulder`: where the arm turns.
    void Gunner(const Frame& f, const Pose& pose, Vec2 shoulder, float aim, bool bazooka, float time);
    // `hands`: the gripping hands in the figure's space; none while the rider holds nothing.
    void Rider(const Frame& f, const Pose& pose, const Vec2* hands, int handCount, float time);
    void Crew(std::string_view skeletonName, const Frame& f, const Pose& pose, float time);
    // The crew's sparks and sprays; false for any other kind. `dir` is the side the effect faces.
    bool WorkEffect(std::string_view kind, Vec2 at, float ppu, float k, float time, float dir, int seed);

    // The ally or crew member that `skeleton` animates, posed from its state; false when it is neither.
    bool Draw(const SkeletonAnimation& skeleton, const Frame& f, const Pose& pose, float time);

    static bool IsAlly(std::string_view skeletonName);
    static bool IsCrew(std::string_view skeletonName);

private:
    struct Look;
    // Legs, body and head of a figure; returns the shoulder in the figure's space.
    Vec2 Body(const Frame& f, const Look& look, const Pose& pose, float time, float alpha);
    void Arm(const Frame& f, Vec2 shoulder, Vec2 hand, SDL_Color sleeve, SDL_Color skin);

    Painter& p_;
};

}  // namespace rg
