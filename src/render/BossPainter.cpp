/*
 * Draws the bosses out of capsules, ellipses, quads, triangles and glows. Draw picks a figure by
 * the skeleton's name; the figure's method turns the pose into shifts, tilts and fades, builds
 * nested frames from them, and hands shapes in figure space to the painter. Swing gives the
 * attacks their shared timing, and Legs serves the two-legged figures. Nothing is kept between
 * calls but the painter reference, so a picture depends only on the arguments. Later shapes cover
 * earlier ones, so the order of the drawing calls is the figure's depth, far limbs first.
 */
#include "render/BossPainter.h"

#include <algorithm>
#include <cmath>

#include "render/Palette.h"

namespace rg {

namespace {

constexpr float kPi = 3.14159265f;

// A substring test that minds case: "Gobbo" is found in "BossGobbo" but "gobbo" is not. Both the
// figure choice in Draw and the test for attack "2" rest on it.
bool Named(std::string_view name, std::string_view word) {
    return name.find(word) != std::string_view::npos;
}

SDL_Color A(SDL_Color c, float alpha) {
    return palette::WithAlpha(c, alpha);
}

// A point at `length` from `from` along `angle` (radians, counter-clockwise from +x, figure space).
Vec2 Along(Vec2 from, float angle, float length) {
    return {from.x + std::cos(angle) * length, from.y + std::sin(angle) * length};
}

// The figures' colours.
constexpr SDL_Color kGobboSkin = palette::Rgb(104, 152, 62);
constexpr SDL_Color kGobboDark = palette::Rgb(62, 100, 42);
constexpr SDL_Color kGobboBelly = palette::Rgb(150, 184, 96);
constexpr SDL_Color kLeather = palette::Rgb(122, 80, 48);
constexpr SDL_Color kWood = palette::Rgb(136, 94, 54);
constexpr SDL_Color kWoodDark = palette::Rgb(92, 60, 34);
constexpr SDL_Color kSteel = palette::Rgb(200, 204, 214);
constexpr SDL_Color kTusk = palette::Rgb(246, 238, 214);
constexpr SDL_Color kEyeYellow = palette::Rgb(255, 222, 70);
constexpr SDL_Color kCratoHide = palette::Rgb(156, 62, 52);
constexpr SDL_Color kCratoDark = palette::Rgb(86, 30, 34);
constexpr SDL_Color kCratoArmour = palette::Rgb(92, 92, 108);
constexpr SDL_Color kHorn = palette::Rgb(238, 224, 196);
constexpr SDL_Color kSeam = palette::Rgb(255, 170, 60);
constexpr SDL_Color kHalfLeft = palette::Rgb(98, 84, 170);
constexpr SDL_Color kHalfRight = palette::Rgb(196, 120, 46);
constexpr SDL_Color kCarBody = palette::Rgb(70, 44, 96);
constexpr SDL_Color kCarDark = palette::Rgb(40, 24, 58);
constexpr SDL_Color kCarTrim = palette::Rgb(196, 160, 80);
constexpr SDL_Color kLamp = palette::Rgb(255, 90, 60);

}  // namespace

// Rises along a quarter sine, so it slows into the strike, then falls in a straight line to 0 at
// the end of the animation. With hit 0.55, phase 0.275 gives sin(45 degrees) = 0.71, 0.55 gives 1
// and 0.775 gives 0.5. The floor of 0.05 keeps the division sound when hit is close to 1. Poses
// other than attacks get 0, so callers can multiply by the result without testing the kind.
float BossPainter::Swing(const Pose& pose, float hit) {
    if (pose.kind != Pose::Kind::Attack) return 0;
    const float t = pose.phase;
    if (t < hit) return std::sin(t / hit * kPi / 2);
    return std::max(0.0f, 1 - (t - hit) / std::max(0.05f, 1 - hit));
}

// "CratoMini" has to be tested before "Crato", which it contains; the other way round the halves
// would be drawn as the whole brute. A name with "MiniB" gives the right half, other mini names
// the left. Names that match none of the words fall through to the spider train, in its big form
// unless they contain "Small".
void BossPainter::Draw(std::string_view name, const Frame& f, const Pose& pose, float time, float alpha) {
    if (Named(name, "Gobbo")) {
        Gobbo(f, pose, time, alpha);
    } else if (Named(name, "CratoMini")) {
        CratoHalf(f, pose, time, alpha, !Named(name, "MiniB"));
    } else if (Named(name, "Crato")) {
        Crato(f, pose, time, alpha);
    } else {
        SpiderTrain(f, pose, time, alpha, Named(name, "Small"));
    }
}

// Draws two legs from hips at plus and minus `spread` to feet set a tenth wider. `hipY` is given
// apart from the frame, so a caller can lower the hips, or bob the body in another frame, while
// the feet stay at ground height.
void BossPainter::Legs(const Frame& f, float hipY, float spread, float time, bool walking, float width,
                       SDL_Color c) {
    for (int side = 0; side < 2; ++side) {
        const float s = side == 0 ? -1.0f : 1.0f;
        // The second leg runs half a cycle behind the first, so the feet swing in opposite
        // directions.
        const float phase = time * 8 + (side == 0 ? 0.0f : kPi);
        const float step = walking ? 0.22f * std::sin(phase) : 0.0f;
        // Only the positive half of the cosine lifts the foot, by up to 0.12; in the other half it
        // stays at its resting height of 0.08 and does not sink into the ground.
        const float lift = walking ? std::max(0.0f, std::cos(phase)) * 0.12f : 0.0f;
        const Vec2 hip{s * spread, hipY};
        const Vec2 foot{s * spread * 1.1f + step, 0.08f + lift};
        p_.Capsule(f.P(hip), f.P(foot), f.L(width), c);
        // The foot is pushed towards -x, the way the figure faces. The frame's angle is passed
        // negated, here and for the other tilted ellipses, so that the oval turns along with the
        // figure.
        p_.Ellipse(f.P(foot.x - 0.12f, foot.y - 0.02f), f.L(width * 0.9f), f.L(width * 0.45f), -f.angle, c);
    }
}

// Attack "2" is the leap, with a short crouch and an early strike; other attacks use the slower
// club blow. Legs are drawn in `f` and the rest in `body`, which adds the bob and the crouch, so
// the trunk moves over planted feet.
void BossPainter::Gobbo(const Frame& base, const Pose& pose, float time, float alpha) {
    using namespace palette;
    const bool walking = pose.kind == Pose::Kind::Move;
    const bool dying = pose.kind == Pose::Kind::Die;
    const bool leap = pose.kind == Pose::Kind::Attack && Named(pose.attack, "2");
    // A dying brute fades to 55% of the given alpha and no further; removing the figure is left to
    // the caller.
    float a = dying ? alpha * (1 - 0.45f * pose.phase) : alpha;
    // Dying it topples backwards onto its seat.
    Frame f = dying ? base.At(0.3f * pose.phase, 0, -1.2f * std::min(1.0f, pose.phase * 1.5f)) : base;
    // The absolute sine makes two rises for each cycle of the legs, which run at the same time *
    // 8, so there is one rise per step. Changing one rate without the other breaks that match.
    const float bob = walking ? 0.07f * std::abs(std::sin(time * 8)) : 0.03f * std::sin(time * 2);
    // One dip over the first fifth of the leap: 0 at phase 0, 0.18 at 0.1 and 0 again at 0.2. The
    // hips passed to Legs drop by the same amount, so body and legs stay joined.
    const float crouch = leap && pose.phase < 0.2f ? 0.18f * std::sin(pose.phase / 0.2f * kPi) : 0.0f;
    const Frame body = f.At(0, bob - crouch);

    const SDL_Color skin = A(kGobboSkin, a), dark = A(kGobboDark, a);
    Legs(f, 0.95f - crouch, 0.32f, time, walking, 0.2f, dark);
    // The far arm hangs behind the body.
    p_.Capsule(body.P(0.5f, 1.95f), body.P(0.72f, 1.1f), body.L(0.17f), dark);
    p_.Ellipse(body.P(0, 1.55f), body.L(0.88f), body.L(0.78f), -f.angle, skin);
    p_.Ellipse(body.P(-0.18f, 1.35f), body.L(0.56f), body.L(0.48f), -f.angle, A(kGobboBelly, a));
    p_.Quad(body.P(-0.62f, 0.86f), body.P(0.66f, 0.86f), body.P(0.6f, 1.1f), body.P(-0.6f, 1.1f),
            A(kLeather, a));
    p_.Tri(body.P(-0.3f, 0.86f), body.P(0.1f, 0.86f), body.P(-0.1f, 0.6f), A(kLeather, a));

    // Head: big ears, yellow eyes, tusks.
    const Frame head = body.At(-0.5f, 2.4f);
    p_.Tri(head.P(0.2f, 0.1f), head.P(0.95f, 0.45f), head.P(0.25f, -0.15f), skin);
    p_.Tri(head.P(-0.25f, 0.1f), head.P(-0.75f, 0.42f), head.P(-0.3f, -0.12f), skin);
    p_.Circle(head.P(0, 0), head.L(0.46f), skin);
    p_.Ellipse(head.P(-0.2f, 0.18f), head.L(0.3f), head.L(0.08f), -f.angle, dark);  // brow
    p_.Circle(head.P(-0.26f, 0.06f), head.L(0.09f), A(kEyeYellow, a));
    p_.Circle(head.P(-0.3f, 0.05f), head.L(0.04f), A(Rgb(200, 30, 20), a));
    p_.Circle(head.P(0.02f, 0.08f), head.L(0.08f), A(kEyeYellow, a));
    p_.Circle(head.P(-0.01f, 0.07f), head.L(0.035f), A(Rgb(200, 30, 20), a));
    p_.Ellipse(head.P(-0.18f, -0.24f), head.L(0.26f), head.L(0.1f), -f.angle, A(Rgb(70, 30, 30), a));
    p_.Tri(head.P(-0.36f, -0.28f), head.P(-0.3f, -0.06f), head.P(-0.26f, -0.28f), A(kTusk, a));
    p_.Tri(head.P(-0.06f, -0.28f), head.P(-0.02f, -0.08f), head.P(0.04f, -0.28f), A(kTusk, a));

    // The spiked club: resting on the shoulder, raised behind the head, then slammed down in front.
    const float swing = Swing(pose, leap ? 0.32f : 0.55f);
    float clubAngle = 1.9f;  // up and back
    if (pose.kind == Pose::Kind::Attack) {
        const float hit = leap ? 0.32f : 0.55f;
        clubAngle = pose.phase < hit ? 1.9f + 0.9f * swing : 2.8f - 3.4f * swing;
        // From the strike on, this line sets the angle. At the peak, swing 1 gives -0.6; as swing
        // falls to 0 the angle comes back to -0.6 + 2.5 = 1.9, the rest angle, so the attack ends
        // in the pose that the idle figure holds.
        if (pose.phase >= hit) clubAngle = -0.6f + 2.5f * (1 - swing);
    }
    if (dying) clubAngle = 1.2f;
    const Vec2 shoulder{-0.55f, 2.0f};
    // The arm follows the club at a fixed 0.4 radians behind it, so one angle drives both and the
    // hand stays on the handle.
    const Vec2 hand = Along(shoulder, clubAngle - 0.4f, 0.72f);
    p_.Capsule(body.P(shoulder), body.P(hand), body.L(0.19f), skin);
    const Vec2 tip = Along(hand, clubAngle, 1.35f);
    p_.Capsule(body.P(hand), body.P(Along(hand, clubAngle, 0.6f)), body.L(0.1f), A(kWood, a));
    p_.Capsule(body.P(Along(hand, clubAngle, 0.55f)), body.P(tip), body.L(0.2f), A(kWood, a));
    p_.Capsule(body.P(Along(hand, clubAngle, 0.9f)), body.P(tip), body.L(0.12f), A(kWoodDark, a));
    // Three pairs of spikes at 0.8, 1.02 and 1.24 along the club, inside its length of 1.35. Each
    // spike has a base 0.12 wide on the club's axis and its point 0.26 out to the side.
    for (int i = 0; i < 3; ++i) {
        const Vec2 at = Along(hand, clubAngle, 0.8f + 0.22f * static_cast<float>(i));
        const Vec2 out = Along(at, clubAngle + kPi / 2, 0.26f), back = Along(at, clubAngle - kPi / 2, 0.26f);
        p_.Tri(body.P(Along(at, clubAngle, -0.06f)), body.P(out), body.P(Along(at, clubAngle, 0.06f)),
               A(kSteel, a));
        p_.Tri(body.P(Along(at, clubAngle, -0.06f)), body.P(back), body.P(Along(at, clubAngle, 0.06f)),
               A(kSteel, a));
    }
    p_.Circle(body.P(hand), body.L(0.16f), skin);
    // Swing also passes 0.85 shortly before the strike, so the phase test holds the glow back
    // until the blow lands. For the normal blow it shows from phase 0.55 to about 0.62, for the
    // leap from 0.32 to about 0.42.
    if (pose.kind == Pose::Kind::Attack && swing > 0.85f && pose.phase >= (leap ? 0.32f : 0.55f))
        p_.Glow(body.P(tip), body.L(0.7f), A(kSpark, 0.8f * a), A(kSpark, 0));
}

// Attack "2" is the head-butt, which tilts the whole torso frame; other attacks punch with the
// near arm. Frames nest: base holds the legs, `f` adds bob and sinking, `torso` adds the lean, and
// head, arms and both halves hang from `torso`. Unlike the other figures, this one does not fade
// as it dies.
void BossPainter::Crato(const Frame& base, const Pose& pose, float time, float alpha) {
    using namespace palette;
    const bool walking = pose.kind == Pose::Kind::Move;
    const bool dying = pose.kind == Pose::Kind::Die;
    const bool butt = pose.kind == Pose::Kind::Attack && Named(pose.attack, "2");
    const float swing = Swing(pose, butt ? 0.55f : 0.55f);
    const float bob = walking ? 0.06f * std::abs(std::sin(time * 7)) : 0.025f * std::sin(time * 1.6f);
    // Dying it sinks to its knees and starts to come apart along the seam.
    const float sink = dying ? 0.5f * pose.phase : 0.0f;
    // Each half moves this far to its own side, so at the end of the death the gap between them is
    // 0.56 wide.
    const float split = dying ? 0.28f * pose.phase : 0.0f;
    const Frame f = base.At(0, bob - sink);
    const SDL_Color hide = A(kCratoHide, alpha), dark = A(kCratoDark, alpha), armour = A(kCratoArmour, alpha);

    // Legs uses the base frame and lowers only the hips, from 1.1 to 0.6 during the death. Passing
    // `f` instead would sink the feet into the ground along with the body.
    Legs(base, 1.1f - sink, 0.42f, time, walking, 0.28f, dark);
    // The upper body leans in for the head-butt.
    const Frame torso = f.At(0, 1.2f, butt ? 0.55f * swing : 0.0f);
    // Far arm.
    p_.Capsule(torso.P(0.75f, 1.45f), torso.P(0.95f, 0.35f), torso.L(0.24f), dark);
    p_.Circle(torso.P(0.95f, 0.3f), torso.L(0.27f), dark);
    // Two halves of the torso, each a trapezoid, meeting at the seam.
    const Frame left = torso.At(-split, 0), right = torso.At(split, 0);
    p_.Quad(left.P(-0.95f, 1.75f), left.P(0, 1.85f), left.P(0, 0), left.P(-0.62f, 0.05f), hide);
    p_.Quad(right.P(0, 1.85f), right.P(0.95f, 1.75f), right.P(0.62f, 0.05f), right.P(0, 0), hide);
    p_.Quad(left.P(-0.85f, 1.55f), left.P(-0.05f, 1.62f), left.P(-0.05f, 1.15f), left.P(-0.75f, 1.1f),
            armour);
    p_.Quad(right.P(0.05f, 1.62f), right.P(0.85f, 1.55f), right.P(0.75f, 1.1f), right.P(0.05f, 1.15f),
            armour);
    // The pulse runs between 0.2 and 0.7, and dying adds up to 0.6. The sum can reach 1.3, so it
    // is capped at 1 before it scales the alpha.
    const float glow = 0.45f + 0.25f * std::sin(time * 5) + (dying ? 0.6f * pose.phase : 0.0f);
    p_.Line(torso.P(0, 1.85f), torso.P(0, 0), torso.L(0.06f + split * 0.5f),
            A(kSeam, alpha * std::min(1.0f, glow)));
    if (dying) p_.Glow(torso.P(0, 0.9f), torso.L(0.6f + pose.phase), A(kSeam, 0.7f * alpha), A(kSeam, 0));
    // The belt is drawn in `f`, not `torso`, so it stays level at the waist while the upper body
    // leans, and it covers the lower edge of the torso.
    p_.Quad(f.P(-0.65f, 1.05f), f.P(0.65f, 1.05f), f.P(0.6f, 1.3f), f.P(-0.6f, 1.3f), armour);  // belt

    // Head low between the shoulders, two great horns sweeping up and back.
    const Frame head = torso.At(-0.35f, 2.05f);
    // Builds a horn from six capsules along a curve whose sideways sweep grows with the square of
    // k, so it leaves the head nearly straight and bends outwards towards the tip. `prev` starts
    // at the curve's point for k = 0, which joins the horn to its root.
    auto horn = [&](float rootX, float sweep, SDL_Color c) {
        Vec2 prev{rootX, 0.1f};
        for (int i = 1; i <= 6; ++i) {
            const float k = static_cast<float>(i) / 6;
            const Vec2 next{rootX + sweep * k * k * 0.9f - 0.15f * k, 0.1f + 0.95f * k};
            // The width tapers from about 0.16 to 0.017; using 1.1 rather than 1 keeps the last
            // piece from having no width.
            p_.Capsule(head.P(prev), head.P(next), head.L(0.17f * (1.1f - k)), c);
            prev = next;
        }
    };
    // The far horn is darkened and drawn before the head, the near one after the face, which puts
    // the head between them.
    horn(0.2f, 0.75f, A(Mix(kHorn, kCratoDark, 0.3f), alpha));
    p_.Circle(head.P(0, 0), head.L(0.42f), hide);
    p_.Ellipse(head.P(-0.22f, -0.18f), head.L(0.3f), head.L(0.2f), -f.angle, dark);  // snout
    p_.Circle(head.P(-0.42f, -0.16f), head.L(0.05f), A(Rgb(30, 10, 10), alpha));
    p_.Glow(head.P(-0.2f, 0.1f), head.L(0.16f), A(kEyeYellow, alpha), A(kEyeYellow, 0));
    p_.Circle(head.P(-0.2f, 0.1f), head.L(0.06f), A(Rgb(255, 250, 220), alpha));
    horn(-0.2f, -0.55f, A(kHorn, alpha));

    // The near arm: a great fist, driven forward for the punch.
    const bool punch = pose.kind == Pose::Kind::Attack && !butt;
    const Vec2 shoulder{-0.85f, 1.55f};
    // At the peak the punching fist reaches x = -0.95 - 1.2 = -2.15. At rest it hangs beside the
    // hip at -1.0.
    const Vec2 fist = punch ? Vec2{-0.95f - 1.2f * swing, 1.1f + 0.1f * swing} : Vec2{-1.0f, 0.25f};
    // The elbow is the midpoint of shoulder and fist. At rest it is pushed out by 0.15 to bend the
    // arm; in a punch the arm is straight.
    const Vec2 elbow{(shoulder.x + fist.x) / 2 - (punch ? 0.0f : 0.15f), (shoulder.y + fist.y) / 2};
    p_.Capsule(torso.P(shoulder), torso.P(elbow), torso.L(0.27f), hide);
    p_.Capsule(torso.P(elbow), torso.P(fist), torso.L(0.24f), hide);
    p_.Circle(torso.P(fist), torso.L(0.33f), armour);
    p_.Circle(torso.P(fist.x - 0.05f, fist.y + 0.05f), torso.L(0.2f), hide);
    // With no phase test, this glow begins before the strike: swing is above 0.85 from phase 0.36
    // to about 0.62.
    if (punch && swing > 0.85f)
        p_.Glow(torso.P(fist.x - 0.3f, fist.y), torso.L(0.6f), A(kSpark, alpha), A(kSpark, 0));
}

// Attack "2" leans the torso and thrusts the horn, other attacks punch. `left` picks the tint and,
// through `s`, the sides of seam and horn; the body, arm and timing are the same for both halves.
void BossPainter::CratoHalf(const Frame& base, const Pose& pose, float time, float alpha, bool left) {
    using namespace palette;
    const bool walking = pose.kind == Pose::Kind::Move;
    const bool dying = pose.kind == Pose::Kind::Die;
    const bool jab = pose.kind == Pose::Kind::Attack && Named(pose.attack, "2");
    const float swing = Swing(pose, 0.55f);
    float a = dying ? alpha * (1 - 0.6f * pose.phase) : alpha;
    const float bob = walking ? 0.06f * std::abs(std::sin(time * 9)) : 0.02f * std::sin(time * 2.2f);
    // The fall replaces the bob: by the end the body has dropped 0.4 and tipped 0.9 radians
    // backwards, while the legs, drawn in the base frame, stay upright under it.
    const Frame f = dying ? base.At(0, -0.4f * pose.phase, -0.9f * pose.phase) : base.At(0, bob);
    const SDL_Color tint = left ? kHalfLeft : kHalfRight;
    // The tint is mixed into the whole brute's own colours rather than replacing them, so a change
    // to those colours carries over to both halves.
    const SDL_Color hide = A(Mix(kCratoHide, tint, 0.55f), a), dark = A(Mix(kCratoDark, tint, 0.35f), a);

    Legs(base, 0.75f, 0.24f, time, walking, 0.19f, dark);
    const Frame torso = f.At(0, 0.75f, jab ? 0.5f * swing : 0.0f);
    // The half-body: a straight glowing seam on one side where it split from the other half.
    const float s = left ? 1.0f : -1.0f;  // the seam's side
    p_.Quad(torso.P(-0.6f, 1.15f), torso.P(0.6f, 1.15f), torso.P(0.42f, 0), torso.P(-0.42f, 0), hide);
    // The line runs just inside the slanted edge of the body, 0.55 against 0.6 at the top and 0.4
    // against 0.42 at the bottom. Its strength moves between 0.3 and 0.9 of the alpha.
    p_.Line(torso.P(s * 0.55f, 1.15f), torso.P(s * 0.4f, 0), torso.L(0.07f),
            A(kSeam, a * (0.6f + 0.3f * std::sin(time * 6))));
    p_.Quad(torso.P(-0.5f, 1.0f), torso.P(0.5f, 1.0f), torso.P(0.45f, 0.7f), torso.P(-0.45f, 0.7f),
            A(Mix(kCratoArmour, tint, 0.25f), a));
    // Head with its one horn.
    const Frame head = torso.At(-0.2f, 1.38f);
    Vec2 prev{-s * 0.12f, 0.1f};
    for (int i = 1; i <= 5; ++i) {
        const float k = static_cast<float>(i) / 5;
        // The thrust grows with k, so the root stays fixed on the head while the tip moves up to
        // 0.2 further forward.
        const Vec2 next{-s * 0.12f - 0.35f * k - (jab ? 0.2f * k * swing : 0.0f),
                        0.1f + 0.6f * k - 0.15f * k * k};
        p_.Capsule(head.P(prev), head.P(next), head.L(0.12f * (1.15f - k)), A(kHorn, a));
        prev = next;
    }
    p_.Circle(head.P(0, 0), head.L(0.3f), hide);
    p_.Glow(head.P(-0.14f, 0.04f), head.L(0.12f), A(kEyeYellow, a), A(kEyeYellow, 0));
    p_.Circle(head.P(-0.14f, 0.04f), head.L(0.045f), A(Rgb(255, 250, 220), a));
    // One arm: the punch of attack 1.
    const bool punch = pose.kind == Pose::Kind::Attack && !jab;
    const Vec2 shoulder{-0.5f, 1.0f};
    const Vec2 fist = punch ? Vec2{-0.6f - 0.9f * swing, 0.75f} : Vec2{-0.7f, 0.15f};
    p_.Capsule(torso.P(shoulder), torso.P(fist), torso.L(0.17f), hide);
    p_.Circle(torso.P(fist), torso.L(0.22f), A(Mix(kCratoArmour, tint, 0.25f), a));
    // Both attacks spark. The head attack uses a fixed point near the tip of the horn: at full
    // swing the left half's tip lies at about (-0.87, 1.93) in torso space, beside (-0.95, 1.8).
    if (pose.kind == Pose::Kind::Attack && swing > 0.85f)
        p_.Glow(torso.P(punch ? fist : Vec2{-0.95f, 1.8f}), torso.L(0.45f), A(kSpark, a), A(kSpark, 0));
}

// Draws both trains with one set of measures scaled by `k`. The small one has three pairs of legs,
// one car, a turret and one eye; the big one has four pairs, a second car and two eyes. Attack "2"
// is the leap, with the earlier strike at 0.32.
void BossPainter::SpiderTrain(const Frame& base, const Pose& pose, float time, float alpha, bool small) {
    using namespace palette;
    const bool walking = pose.kind == Pose::Kind::Move;
    const bool dying = pose.kind == Pose::Kind::Die;
    const bool leap = pose.kind == Pose::Kind::Attack && Named(pose.attack, "2");
    const float swing = Swing(pose, leap ? 0.32f : 0.5f);
    const float k = small ? 0.72f : 1.0f;  // the small one is a single, lower car
    float a = dying ? alpha * (1 - 0.4f * pose.phase) : alpha;
    // The sinking is scaled by `k`, so the lower car drops in proportion to its height.
    const float sink = dying ? 0.7f * k * pose.phase : 0.0f;
    const float bob = walking ? 0.05f * std::sin(time * 16) : 0.02f * std::sin(time * 3);
    // Attack 1 rams the front forward; attack 2 rears the nose up for the landing.
    const float lunge = !leap ? 0.35f * swing : 0.0f;
    const float rear = leap ? 0.25f * swing : 0.0f;
    const Frame f = base.At(-lunge, bob - sink, rear - (dying ? 0.15f * pose.phase : 0.0f));
    // The big one is a violet armoured train, the small one a teal single car.
    const SDL_Color bodyColour = small ? kSpiderShooter : kCarBody;
    const SDL_Color darkColour = small ? kSpiderShooterDark : kCarDark;
    const SDL_Color legColour = small ? Mix(kSpiderShooterDark, kCarDark, 0.3f) : kSpiderDark;
    const SDL_Color trimColour = kCarTrim;
    const SDL_Color body = A(bodyColour, a), dark = A(darkColour, a), trim = A(trimColour, a);
    const float hipY = 0.75f * k;
    // These three edges place nearly everything else. For the big train they are -1.9, 1.5 and
    // 1.95; for the small one about -1.37, 0.79 and 1.12.
    const float front = -1.9f * k, back = (small ? 1.1f : 1.5f) * k, top = (small ? 1.55f : 1.95f) * k;

    // Spider legs along the car, knees high and feet spread: far ones darker, near ones in front of it.
    const int pairs = small ? 3 : 4;
    // Draws one side's legs, hip to knee to foot, with a joint and a claw each. It is called
    // twice, so that the car can be drawn between the two sides.
    auto legs = [&](bool far) {
        const SDL_Color c = far ? A(Mix(legColour, Rgb(0, 0, 0), 0.4f), a) : A(legColour, a);
        for (int i = 0; i < pairs; ++i) {
            const float fi = static_cast<float>(i);
            // Dividing by pairs - 1 puts the last leg at exactly 1, so there must be at least two
            // pairs. On the big train the roots then run from -1.4 to 1.1.
            const float share = fi / static_cast<float>(pairs - 1);  // 0 at the front, 1 at the back
            const float root = front + 0.5f * k + (back - front - 0.9f * k) * share;
            const float out = (share - 0.5f) * 1.3f * k;  // front legs reach forward, back legs back
            // Neighbouring legs are a quarter cycle apart, and a far leg is half a cycle from the
            // near leg at the same place, so the legs do not all lift together.
            const float phase = time * 14 + fi * kPi / 2 + (far ? kPi : 0.0f);
            const float step = walking ? 0.22f * k * std::sin(phase) : 0.0f;
            const float lift = walking ? std::max(0.0f, std::cos(phase)) * 0.16f * k : 0.0f;
            const Vec2 hip{root + (far ? 0.08f : 0.0f), hipY + 0.1f * k};
            // The knee takes half of the foot's step and lift, which bends the leg as it moves
            // instead of shifting it whole.
            Vec2 knee{root + out * 0.8f + step * 0.5f, top + 0.3f * k + lift * 0.5f};
            Vec2 foot{root + out * 1.7f + step + (far ? 0.12f : 0.0f), lift};
            // The curled pose replaces the walking points at once and does not grow with the
            // phase; the death's gradual movement comes from the frame.
            if (dying) {
                knee = {root + out * 0.4f, hipY + 0.3f * k};
                foot = {root + out * 0.9f, hipY - 0.25f * k};
            }
            p_.Capsule(f.P(hip), f.P(knee), f.L(0.13f * k), c);
            p_.Capsule(f.P(knee), f.P(foot), f.L(0.09f * k), c);
            p_.Circle(f.P(knee), f.L(0.1f * k), A(far ? Mix(trimColour, Rgb(0, 0, 0), 0.5f) : trimColour, a));
            p_.Tri(f.P(foot.x - 0.06f * k, foot.y + 0.12f * k), f.P(foot.x - 0.1f * k, foot.y - 0.02f * k),
                   f.P(foot.x + 0.06f * k, foot.y + 0.1f * k), c);
        }
    };
    legs(true);
    // The lengths here are not multiplied by `k`, because only the big train, where `k` is 1, has
    // this car.
    if (!small) {
        // The second car, coupled behind.
        p_.Quad(f.P(back + 0.15f, hipY + 0.05f), f.P(back + 1.35f, hipY + 0.05f),
                f.P(back + 1.3f, top - 0.25f), f.P(back + 0.15f, top - 0.25f), body);
        p_.Quad(f.P(back + 0.15f, top - 0.45f), f.P(back + 1.3f, top - 0.45f), f.P(back + 1.3f, top - 0.33f),
                f.P(back + 0.15f, top - 0.33f), trim);
        p_.Line(f.P(back - 0.1f, hipY + 0.3f), f.P(back + 0.2f, hipY + 0.3f), f.L(0.08f), dark);
    }
    // The armoured car with its trim, rivets, windows and a funnel.
    p_.Quad(f.P(front + 0.3f * k, hipY), f.P(back, hipY), f.P(back, top), f.P(front + 0.55f * k, top), body);
    p_.Quad(f.P(front + 0.35f * k, top - 0.55f * k), f.P(back, top - 0.55f * k), f.P(back, top - 0.42f * k),
            f.P(front + 0.4f * k, top - 0.42f * k), trim);
    // The windows start at front + 0.9k and repeat every 0.7k. Each is one radian behind the one
    // before in its flicker, between 0.4 and 1 of the alpha.
    for (int i = 0; i < (small ? 2 : 3); ++i) {
        const float x = front + 0.9f * k + 0.7f * k * static_cast<float>(i);
        p_.Quad(f.P(x, top - 0.35f * k), f.P(x + 0.4f * k, top - 0.35f * k),
                f.P(x + 0.4f * k, top - 0.1f * k), f.P(x, top - 0.1f * k),
                A(Rgb(255, 120, 90), a * (0.7f + 0.3f * std::sin(time * 4 + static_cast<float>(i)))));
    }
    // Seven rivets span six gaps, hence the division by 6: the first sits at front + 0.5k and the
    // last at back - 0.1k.
    for (int i = 0; i < 7; ++i)
        p_.Circle(
            f.P(front + 0.5f * k + (back - front - 0.6f * k) * static_cast<float>(i) / 6, hipY + 0.18f * k),
            f.L(0.04f * k), trim);
    const float funnelX = back - 0.6f * k;
    p_.Quad(f.P(funnelX, top), f.P(funnelX + 0.32f * k, top), f.P(funnelX + 0.38f * k, top + 0.45f * k),
            f.P(funnelX - 0.06f * k, top + 0.45f * k), dark);
    for (int i = 0; i < 3; ++i) {
        // The puffs are a third of a cycle apart, and each starts again at the funnel when its age
        // wraps from 1 to 0. The alpha has faded to 0 by then, so the jump is not seen. The ages
        // stay in range only for a time that is not negative.
        const float age = std::fmod(time * 1.3f + static_cast<float>(i) / 3, 1.0f);
        p_.Circle(f.P(funnelX + 0.16f * k + 0.6f * age, top + 0.55f * k + 0.8f * age),
                  f.L((0.14f + 0.25f * age) * k), A(dying ? kSmokeDark : kSmoke, a * (1 - age) * 0.8f));
    }
    if (small) {
        // A dome turret on the roof, its barrel towards the train.
        const Vec2 dome{front + 1.3f * k, top};
        // The barrel goes first, so the dome covers its root.
        p_.Capsule(f.P(dome.x, dome.y + 0.22f * k), f.P(dome.x - 0.85f * k, dome.y + 0.3f * k),
                   f.L(0.09f * k), A(kGunMetal, a));
        p_.Pie(f.P(dome), f.L(0.38f * k), kPi, 2 * kPi, A(kGunLight, a));
        p_.Circle(f.P(dome.x, dome.y + 0.12f * k), f.L(0.1f * k), A(kLamp, a));
    }
    // The spider's face at the front: a cow-catcher of fangs, red lamp eyes, snapping mandibles.
    const Vec2 nose{front, hipY + 0.45f * k};
    p_.Quad(f.P(front + 0.3f * k, hipY), f.P(front + 0.55f * k, top), f.P(nose.x, top - 0.3f * k),
            f.P(nose.x - 0.1f * k, hipY + 0.2f * k), dark);
    // The value raises the lower fang's tip and lowers the upper one's. On the big train at full
    // swing both stand 0.3 above hipY, 0.05 + 0.25 and 0.55 - 0.25, so the tips meet at the
    // strike.
    const float snap = pose.kind == Pose::Kind::Attack ? 0.25f * swing : 0.05f * std::sin(time * 5);
    p_.Tri(f.P(nose.x, hipY + 0.3f * k), f.P(nose.x - 0.55f * k, hipY + 0.05f * k + snap),
           f.P(nose.x + 0.1f * k, hipY + 0.05f * k), A(kTusk, a));
    p_.Tri(f.P(nose.x, hipY + 0.5f * k), f.P(nose.x - 0.55f * k, hipY + 0.55f * k - snap),
           f.P(nose.x + 0.1f * k, hipY + 0.62f * k), A(kTusk, a));
    for (int i = 0; i < (small ? 1 : 2); ++i) {
        const Vec2 eye{nose.x + 0.22f * k + 0.28f * k * static_cast<float>(i),
                       top - 0.5f * k + 0.12f * static_cast<float>(i)};
        p_.Glow(f.P(eye), f.L(0.32f * k), A(kLamp, 0.8f * a), A(kLamp, 0));
        p_.Circle(f.P(eye), f.L(0.1f * k), A(Rgb(255, 230, 200), a));
    }
    // The near legs come after the car and the face so that they pass in front of both.
    legs(false);
    if (pose.kind == Pose::Kind::Attack && swing > 0.85f)
        p_.Glow(f.P(nose.x - 0.5f * k, hipY + 0.3f * k), f.L(0.6f * k), A(kSpark, a), A(kSpark, 0));
}

}  // namespace rg
