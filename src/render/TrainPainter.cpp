/*
 * Draws a train from flat shapes given in the train's own coordinates, which the Frame turns into
 * screen points and lengths. Draw reads the pose, shifts the frame for moving or dying, has
 * ColoursOf pick the three main colours, and hands both to the painter of the chosen look. Each
 * look paints from back to front, so the order of calls decides what covers what. Nothing is kept
 * between frames: wheels, bobbing, pulses and sparks are computed from `time`, and damage marks go
 * on last.
 */
#include "render/TrainPainter.h"

#include <cmath>

#include "render/Palette.h"

namespace rg {

namespace {

constexpr float kPi = 3.14159265f;

// The armoured train's colours, then the streamliner's; the steam train takes its own from the
// palette.
constexpr SDL_Color kArmour = palette::Rgb(98, 114, 70);
constexpr SDL_Color kArmourDamaged = palette::Rgb(72, 76, 58);
constexpr SDL_Color kArmourDark = palette::Rgb(46, 52, 38);
constexpr SDL_Color kKhaki = palette::Rgb(176, 160, 106);
constexpr SDL_Color kSlit = palette::Rgb(18, 18, 20);
constexpr SDL_Color kShell = palette::Rgb(232, 236, 244);
constexpr SDL_Color kShellDamaged = palette::Rgb(164, 164, 176);
constexpr SDL_Color kShellShade = palette::Rgb(178, 188, 206);
constexpr SDL_Color kShellDark = palette::Rgb(40, 50, 74);
constexpr SDL_Color kStripe = palette::Rgb(40, 110, 220);
constexpr SDL_Color kGlow = palette::Rgb(90, 240, 255);

// Whitens first and sets the alpha last, so a flashing part is as see-through as the rest of the
// train.
SDL_Color Flash(SDL_Color c, float alpha, bool flash) {
    if (flash) c = palette::Mix(c, palette::Rgb(255, 255, 255), 0.55f);
    return palette::WithAlpha(c, alpha);
}

}  // namespace

// "war" is tested first and wins if both words are found. A name with neither falls back to Steam.
TrainPainter::Look TrainPainter::LookOf(std::string_view n) {
    if (FigurePainter::NameHas(n, "war")) return Look::Armoured;
    if (FigurePainter::NameHas(n, "hitech")) return Look::Streamliner;
    return Look::Steam;
}

TrainPainter::Colours TrainPainter::ColoursOf(Look look, bool damaged, bool flash) const {
    using namespace palette;
    SDL_Color body = kTrainBody, dark = kTrainDark, trim = kTrainTrim;
    if (look == Look::Armoured) {
        body = damaged ? kArmourDamaged : kArmour;
        dark = kArmourDark;
        trim = kKhaki;
    } else if (look == Look::Streamliner) {
        body = damaged ? kShellDamaged : kShell;
        dark = kShellDark;
        trim = kStripe;
    } else if (damaged) {
        body = kTrainBodyDamaged;
    }
    // The trim dulls towards the dark colour for each look, while the dark colour itself stays the
    // same. The flash comes after this, so it whitens the damaged colours.
    if (damaged) trim = Mix(trim, dark, 0.4f);
    return {Flash(body, alpha_, flash), Flash(dark, alpha_, flash), Flash(trim, alpha_, flash)};
}

void TrainPainter::Draw(Look look, const Frame& base, const Pose& pose, float time) {
    const bool moving = pose.kind == Pose::Kind::Move;
    const bool dying = pose.kind == Pose::Kind::Die;
    // A dying train is shown damaged even if the pose doesn't say so.
    const bool damaged = pose.damaged || dying;
    // A hit flashes only during the first part of its phase: 0.2 is white, 0.3 no longer.
    const bool flash = pose.flash || (pose.kind == Pose::Kind::Hit && pose.phase < 0.3f);
    Frame f = base;
    // A bob of 0.025 units either way, about three and a half times per unit of time.
    if (moving) f = base.At(0, 0.025f * std::sin(time * 22.0f));
    // The sinking grows with the phase: halfway through, at 0.5, the offset is -0.125.
    if (dying) f = base.At(0, -0.25f * pose.phase, -0.06f * pose.phase);
    const Colours c = ColoursOf(look, damaged, flash);
    // Taken from the clock and not added up, so a train that stops shows its wheels at angle 0
    // again.
    const float spin = moving ? time * 9.0f : 0.0f;
    switch (look) {
        case Look::Steam:
            Steam(f, c, spin, damaged, flash);
            break;
        case Look::Armoured:
            Armoured(f, c, spin, flash);
            break;
        case Look::Streamliner:
            Streamliner(f, c, spin, time, damaged, flash);
            break;
    }
    if (damaged) Damage(f, time);
}

void TrainPainter::Quad(const Frame& f, float x0, float y0, float x1, float y1, SDL_Color c) {
    // Each corner goes through the frame by itself, so the rectangle turns with the train. The
    // corners run around the edge; swapping two would cross the sides.
    p_.Quad(f.P(x0, y0), f.P(x1, y0), f.P(x1, y1), f.P(x0, y1), c);
}

// Callers keep y - radius at -1, the height of the rails: -0.72 with 0.28, or -0.76 with 0.24.
// Change the two together, or the wheels float or sink.
void TrainPainter::Wheels(const Frame& f, const float* xs, int count, float y, float radius, float spin,
                          bool spokes, SDL_Color trim) {
    using namespace palette;
    const SDL_Color rim = WithAlpha(kGunLight, alpha_);
    for (int i = 0; i < count; ++i) {
        Vec2 c = f.P(xs[i], y);
        p_.Circle(c, f.L(radius), WithAlpha(kWheel, alpha_));
        p_.Ring(c, f.L(radius * 0.72f), f.L(0.05f), rim);
        const int lines = spokes ? 3 : 1;
        for (int s = 0; s < lines; ++s) {
            // Each line is a full diameter, so three of them 60 degrees apart look like six
            // spokes, and a single one is a plain bar. They end at the middle of the ring.
            float a = spin + static_cast<float>(s) * kPi / 3;
            Vec2 d{std::cos(a) * f.L(radius * 0.72f), std::sin(a) * f.L(radius * 0.72f)};
            p_.Line(c - d, c + d, f.L(0.035f), rim);
        }
        // The hub goes last to cover the point where the lines cross.
        p_.Circle(c, f.L(0.06f), trim);
    }
}

// The red steam runner: a boiler car with its chimney and dome, an armoured car with three windows.
void TrainPainter::Steam(const Frame& f, const Colours& c, float spin, bool damaged, bool flash) {
    using namespace palette;
    Quad(f, -2.45f, -0.62f, 2.25f, -0.36f, c.dark);
    const float wheelX[] = {-2.0f, -1.3f, -0.35f, 0.55f, 1.5f};
    Wheels(f, wheelX, 5, -0.72f, 0.28f, spin, true, c.trim);
    // Connecting rod, moving with the wheels.
    Vec2 r0 = f.P(-0.35f + 0.12f * std::cos(spin), -0.72f + 0.12f * std::sin(spin));
    // Both ends get the same offset from the third and fifth wheels' centres, so the rod keeps its
    // length of 1.85 and stays parallel to the train. Moving those wheels means changing these
    // numbers too.
    Vec2 r1 = f.P(1.5f + 0.12f * std::cos(spin), -0.72f + 0.12f * std::sin(spin));
    p_.Line(r0, r1, f.L(0.06f), WithAlpha(kGunLight, alpha_));

    Quad(f, -2.4f, -0.38f, -0.72f, 0.85f, c.body);
    // Only the centre passes through the frame, so the ellipse needs the frame's angle, negated,
    // to tilt with the car it caps.
    p_.Ellipse(f.P(-1.56f, 0.85f), f.L(0.84f), f.L(0.16f), -f.angle, c.body);
    Quad(f, -2.4f, 0.18f, -0.72f, 0.3f, c.trim);
    Quad(f, -1.76f, 0.9f, -1.44f, 1.62f, c.dark);
    Quad(f, -1.86f, 1.62f, -1.34f, 1.76f, c.dark);
    p_.Ellipse(f.P(-1.05f, 1.0f), f.L(0.17f), f.L(0.13f), -f.angle, c.trim);
    Quad(f, -0.66f, -0.38f, 2.1f, 1.12f, c.body);
    Quad(f, -0.66f, 1.02f, 2.1f, 1.18f, c.dark);
    Quad(f, -0.66f, 0.26f, 2.1f, 0.38f, c.trim);
    // The windows start at -0.4, 0.35 and 1.1, each 0.45 wide, so the last ends at 1.55 within the
    // car. Damage darkens the middle one.
    for (int w = 0; w < 3; ++w) {
        float x = -0.4f + 0.75f * static_cast<float>(w);
        Quad(f, x, 0.5f, x + 0.45f, 0.9f,
             Flash(damaged && w == 1 ? kTrainDark : kTrainWindow, alpha_, flash));
    }
    Quad(f, 0.2f, 1.18f, 0.8f, 1.42f, c.dark);
    // Cow-catcher and lamp.
    Vec2 cc[] = {f.P(2.1f, -0.36f), f.P(2.1f, -0.6f), f.P(2.5f, -0.6f)};
    p_.Poly(cc, 3, c.dark);
    // The outer colour has alpha 0, so the light fades out at its edge. The lamp doesn't go
    // through Flash and keeps its colour during a hit.
    p_.Glow(f.P(2.12f, 0.72f), f.L(0.3f), WithAlpha(Rgb(255, 250, 200), alpha_ * 0.9f),
            WithAlpha(Rgb(255, 240, 160), 0));
    p_.Circle(f.P(2.12f, 0.72f), f.L(0.08f), WithAlpha(Rgb(255, 250, 210), alpha_));
    // Nine rivets from -0.55 to 1.85, on the middle line of the trim band, which spans 0.26 to
    // 0.38.
    for (int i = 0; i < 9; ++i)
        p_.Circle(f.P(-0.55f + 0.3f * static_cast<float>(i), 0.32f), f.L(0.025f), c.dark);
}

// The olive armoured train: side skirts over the wheels, sloped plates, firing slits, a squat exhaust
// stack, a turret shield and a striped ram.
void TrainPainter::Armoured(const Frame& f, const Colours& c, float spin, bool flash) {
    using namespace palette;
    // Passing false keeps the slits dark during a hit flash, so they stand out from the whitened
    // plates.
    const SDL_Color slit = Flash(kSlit, alpha_, false);
    // Mixed from the undamaged armour colours, so the patches look the same on a damaged train.
    const SDL_Color camo = Flash(Mix(kArmour, kArmourDark, 0.55f), alpha_, flash);
    Quad(f, -2.5f, -0.62f, 2.3f, -0.36f, c.dark);
    const float wheelX[] = {-2.05f, -1.35f, -0.4f, 0.5f, 1.45f};
    // Drawn before the skirts, which later cover the wheels down to -0.7 and leave little more
    // than their lower halves showing.
    Wheels(f, wheelX, 5, -0.72f, 0.28f, spin, true, c.trim);

    // The rear car, its corners cut, and its stack.
    Vec2 rear[] = {f.P(-2.45f, -0.36f), f.P(-0.72f, -0.36f), f.P(-0.72f, 0.98f),
                   f.P(-0.98f, 1.22f),  f.P(-2.2f, 1.22f),   f.P(-2.45f, 0.98f)};
    p_.Poly(rear, 6, c.body);
    Quad(f, -1.98f, 1.2f, -1.62f, 1.78f, c.dark);
    Quad(f, -2.04f, 1.76f, -1.56f, 1.88f, c.dark);
    p_.Ellipse(f.P(-2.0f, 0.55f), f.L(0.3f), f.L(0.16f), -f.angle, camo);
    p_.Ellipse(f.P(-1.25f, 0.95f), f.L(0.22f), f.L(0.12f), -f.angle, camo);
    for (float x : {-2.15f, -1.5f})
        Quad(f, x, 0.72f, x + 0.42f, 0.8f, slit);

    // The front car, its nose sloped, with the turret's shield on top.
    Vec2 front[] = {f.P(-0.66f, -0.36f), f.P(2.12f, -0.36f), f.P(2.12f, 0.9f), f.P(1.76f, 1.32f),
                    f.P(-0.66f, 1.32f)};
    p_.Poly(front, 5, c.body);
    p_.Ellipse(f.P(0.2f, 0.1f), f.L(0.36f), f.L(0.18f), -f.angle, camo);
    p_.Ellipse(f.P(1.5f, 0.95f), f.L(0.28f), f.L(0.14f), -f.angle, camo);
    // The shield starts at 1.3, just below the roof at 1.32, and the overlap leaves no gap between
    // them.
    Vec2 shield[] = {f.P(0.18f, 1.3f), f.P(1.02f, 1.3f), f.P(0.92f, 1.58f), f.P(0.28f, 1.58f)};
    p_.Poly(shield, 4, c.dark);
    for (int i = 0; i < 3; ++i) {
        // Slits start at -0.42, 0.36 and 1.14, so the last ends at 1.6, short of the sloped nose.
        const float x = -0.42f + 0.78f * static_cast<float>(i);
        Quad(f, x, 0.7f, x + 0.46f, 0.8f, slit);
    }
    // The khaki band along both cars, with rivets over it and along the roof.
    Quad(f, -2.45f, 0.2f, -0.72f, 0.3f, c.trim);
    Quad(f, -0.66f, 0.2f, 2.12f, 0.3f, c.trim);
    for (int i = 0; i < 15; ++i) {
        const float x = -2.35f + 0.31f * static_cast<float>(i);
        if (x > -0.76f && x < -0.62f) continue;
        p_.Circle(f.P(x, 0.25f), f.L(0.028f), c.dark);
    }
    // Skirts over the wheels' tops, bolted.
    Quad(f, -2.5f, -0.7f, 2.2f, -0.34f, c.body);
    // A dark hem along the skirt's lower edge; it must follow the skirt, which would otherwise
    // paint over it.
    Quad(f, -2.5f, -0.7f, 2.2f, -0.64f, c.dark);
    for (int i = 0; i < 12; ++i)
        p_.Circle(f.P(-2.3f + 0.4f * static_cast<float>(i), -0.45f), f.L(0.03f), c.dark);
    // The ram, striped.
    Vec2 ram[] = {f.P(2.12f, -0.1f), f.P(2.12f, -0.74f), f.P(2.78f, -0.74f)};
    // The ram's colour isn't one of the three in `c`, so it needs its own Flash to whiten with the
    // rest.
    p_.Poly(ram, 3, Flash(kTrainDark, alpha_, flash));
    // Each stripe joins the ram's upright edge to its bottom edge, so its ends stay on the
    // triangle. At t = 0.3 it runs from y -0.292 on the upright edge to x 2.318 on the bottom.
    for (float t : {0.3f, 0.6f})
        p_.Line(f.P(2.12f, -0.74f + 0.64f * (1 - t)), f.P(2.12f + 0.66f * t, -0.74f), f.L(0.07f),
                Flash(kGateStripe, alpha_, flash));
    // A hooded lamp.
    Quad(f, 1.9f, 0.98f, 2.16f, 1.08f, c.dark);
    p_.Glow(f.P(2.1f, 0.92f), f.L(0.22f), WithAlpha(Rgb(255, 214, 140), alpha_ * 0.8f),
            WithAlpha(Rgb(255, 200, 120), 0));
    p_.Circle(f.P(2.1f, 0.92f), f.L(0.06f), WithAlpha(Rgb(255, 232, 180), alpha_));
}

// The white streamliner: one smooth shell over small wheels, a blue stripe, a glowing window band, a
// roof vent and a bullet nose.
void TrainPainter::Streamliner(const Frame& f, const Colours& c, float spin, float time, bool damaged,
                               bool flash) {
    using namespace palette;
    // Swings between 0.5 and 1, so the lights dim but never go out; one swing takes about 2.1
    // units of time.
    const float pulse = 0.75f + 0.25f * std::sin(time * 3.0f);
    const SDL_Color shade = Flash(damaged ? Mix(kShellShade, kShellDark, 0.3f) : kShellShade, alpha_, flash);
    // Damage puts out the windows: the glass turns plain dark and stops pulsing. The vent light
    // and the strip below the skirts don't depend on damage and go on.
    const SDL_Color glass =
        Flash(damaged ? kShellDark : Mix(kShellDark, kGlow, 0.55f * pulse), alpha_, flash);
    Quad(f, -2.4f, -0.6f, 2.2f, -0.4f, c.dark);
    const float wheelX[] = {-1.95f, -1.15f, 0.25f, 1.2f};
    Wheels(f, wheelX, 4, -0.76f, 0.24f, spin, false, c.trim);

    // The rear car, rounded at its back and roof, and its vent.
    Quad(f, -2.3f, -0.36f, -0.74f, 1.05f, c.body);
    // Centred on the car's back edge, so only its outer half shows. Its half height of 0.7 around
    // 0.34 spans -0.36 to 1.04, nearly the car's full height.
    p_.Ellipse(f.P(-2.3f, 0.34f), f.L(0.16f), f.L(0.7f), -f.angle, c.body);
    p_.Ellipse(f.P(-1.52f, 1.05f), f.L(0.78f), f.L(0.14f), -f.angle, c.body);
    Quad(f, -1.9f, 1.1f, -1.5f, 1.62f, shade);
    Quad(f, -1.86f, 1.52f, -1.54f, 1.6f, Flash(kGlow, alpha_ * pulse, false));
    // The front car with its nose and windscreen.
    Quad(f, -0.68f, -0.36f, 1.6f, 1.2f, c.body);
    // The nose starts at 1.58, slightly inside the car's end at 1.6, so no seam opens between
    // them.
    Vec2 nose[] = {f.P(1.58f, -0.36f), f.P(2.56f, -0.36f), f.P(2.46f, 0.08f), f.P(2.1f, 0.78f),
                   f.P(1.58f, 1.2f)};
    p_.Poly(nose, 5, c.body);
    Vec2 screen[] = {f.P(1.66f, 1.06f), f.P(2.1f, 0.72f), f.P(1.98f, 0.56f), f.P(1.66f, 0.82f)};
    p_.Poly(screen, 4, glass);
    Quad(f, 0.16f, 1.2f, 0.84f, 1.4f, shade);
    p_.Ellipse(f.P(0.5f, 1.4f), f.L(0.34f), f.L(0.08f), -f.angle, shade);
    // The stripe and the window band along both cars.
    Quad(f, -2.38f, 0.14f, -0.74f, 0.3f, c.trim);
    // A polygon and not a Quad, because its front end leans back with the nose, from 2.5 at the
    // bottom to 2.42 at the top.
    Vec2 stripe[] = {f.P(-0.68f, 0.14f), f.P(2.5f, 0.14f), f.P(2.42f, 0.3f), f.P(-0.68f, 0.3f)};
    p_.Poly(stripe, 4, c.trim);
    Quad(f, -2.18f, 0.5f, -0.9f, 0.82f, glass);
    Quad(f, -0.5f, 0.5f, 1.48f, 0.82f, glass);
    for (int i = 0; i < 7; ++i) {
        const float x = -1.86f + 0.55f * static_cast<float>(i);
        // Pillars in the body's colour divide the glass into windows. They fall every 0.55 from
        // -1.86; the one at -0.76 is left out, as it would stand between the two window bands,
        // which end at -0.9 and start at -0.5.
        if (x < -0.9f || x > -0.5f) Quad(f, x, 0.5f, x + 0.06f, 0.82f, c.body);
    }
    // Skirts over the wheels and the glow under them.
    Quad(f, -2.36f, -0.62f, 2.3f, -0.32f, c.body);
    Quad(f, -2.36f, -0.36f, 2.3f, -0.32f, shade);
    // Starts where the skirt ends, at -0.62, so the light shows just beneath it.
    Quad(f, -2.2f, -0.68f, 2.1f, -0.62f, Flash(kGlow, alpha_ * pulse, false));
    p_.Glow(f.P(2.44f, 0.02f), f.L(0.26f), WithAlpha(kGlow, alpha_ * 0.9f), WithAlpha(kGlow, 0));
    p_.Circle(f.P(2.44f, 0.02f), f.L(0.06f), WithAlpha(Rgb(230, 255, 255), alpha_));
}

// Cracks, a bolted patch and sparks that come and go.
void TrainPainter::Damage(const Frame& f, float time) {
    using namespace palette;
    // The marks have the same coordinates for all three looks, so they must lie on bodywork that
    // each has: when you move a car's edge, check them against it. They take no flash and stay
    // dark during a hit.
    const SDL_Color crack = WithAlpha(Rgb(30, 20, 20), alpha_);
    p_.Line(f.P(-2.1f, 0.7f), f.P(-1.8f, 0.4f), f.L(0.04f), crack);
    // Starts where the line before it ended, so the two read as one bent crack; the next pair does
    // the same.
    p_.Line(f.P(-1.8f, 0.4f), f.P(-1.9f, 0.05f), f.L(0.04f), crack);
    p_.Line(f.P(1.2f, 0.95f), f.P(1.45f, 0.62f), f.L(0.04f), crack);
    p_.Line(f.P(1.45f, 0.62f), f.P(1.35f, 0.42f), f.L(0.04f), crack);
    Quad(f, 0.6f, -0.25f, 1.0f, 0.12f, WithAlpha(Rgb(120, 120, 110), alpha_));
    // A sawtooth from 0 to 1, 3.1 times per unit of time, with the spark lit for the first 35
    // percent of each run. At time 0.1 it is 0.31 and lit, at 0.2 it is 0.62 and dark. The spark
    // sits near the bend of the second crack.
    float s = std::fmod(time * 3.1f, 1.0f);
    if (s < 0.35f) p_.Glow(f.P(1.42f, 0.6f), f.L(0.16f), WithAlpha(kSpark, alpha_), WithAlpha(kSpark, 0));
}

}  // namespace rg
