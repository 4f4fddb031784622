#pragma once
#include <string>
#include <string_view>

#include "render/Frame.h"
#include "render/Painter.h"

namespace rg {

class SkeletonAnimation;
class TextCache;

// What a figure is doing, read from its animation state: the kind of animation by its name, how far into
// it, and the figure's damage look.
struct Pose {
    enum class Kind { Idle, Move, Attack, Hit, Die, Open, Close, Other };
    Kind kind = Kind::Idle;
    float phase = 0;       // 0..1 through the animation
    float time = 0;        // seconds into it
    bool damaged = false;  // the second damage look ("..._TrangThai2", "Hit_Half")
    bool flash = false;    // just hit
    std::string_view animation;
    std::string_view attack;  // the attack shown, on whichever track it plays

    static Pose Of(const SkeletonAnimation& skeleton);
    static Kind KindOf(std::string_view animation);
};

// Poses a procedural figure per skeleton name: the trains, the gates, the spider walker, the spider
// shooter, the bat, bosses, riders and guns; anything else gets a labelled stand-in so nothing is invisible.
class FigurePainter {
public:
    FigurePainter(Painter& painter, TextCache* text) : p_(painter), text_(text) {}

    // `time` is the game time (for motion that runs on its own, such as wheels and wings).
    void Draw(std::string_view skeletonName, const Frame& f, const Pose& pose, float time, float alpha);

    // The named train (its look by the name), its rails at y -1.
    void Train(std::string_view name, const Frame& f, const Pose& pose, float time, float alpha);
    void TrainSmoke(const Frame& f, Vec2 chimney, const Pose& pose, float time, float alpha);
    void Gate(const Frame& f, const Pose& pose, float alpha);
    void SpiderWalker(const Frame& f, const Pose& pose, float time, float alpha, bool shooter);
    void Bat(const Frame& f, const Pose& pose, float time, float alpha);
    void Rider(const Frame& f, const Pose& pose, float time, float alpha);
    // The two gunners on the results popup: cheering with the gun held high on a win, slumped on a loss.
    void ResultsGunner(std::string_view name, const Frame& f, const Pose& pose, float time, float alpha);
    // The named gun at its pivot, the barrel along the frame's angle; `recoil` 0..1, `firing` while it
    // shoots.
    void Gun(std::string_view name, const Frame& f, float recoil, bool firing, float time, float alpha);
    void Fallback(std::string_view name, const Frame& f, const Pose& pose, float alpha);
    // The tutorial's pointing hand, its fingertip at (0, 0.9); "Touch" presses it down.
    void Hand(const Frame& f, const Pose& pose, float alpha);

    // `word` appears in `text`, whatever the case (how figures are told apart by their names).
    static bool NameHas(std::string_view text, std::string_view word);

    // The skeleton families the names fall in.
    enum class Family { Train, Gate, SpiderWalker, SpiderShooter, Bat, Boss, Rider, Gun, Hand, Unknown };
    static Family FamilyOf(std::string_view skeletonName);

private:
    Painter& p_;
    TextCache* text_;
};

}  // namespace rg
