/*
 * Draws the guns and their bullets from flat shapes, in a style picked from the gun's name. LookOf
 * turns the name into a Look, which Draw and Bullet then switch on. Each gun is laid out in its
 * frame's units with the pivot at (0, 0) and the barrel along +x, and recoil slides the parts back
 * while the pivot stays put. Shapes are painted back to front, so the order of calls decides what
 * covers what. Colours pass through tone_ on their way to the painter.
 */
#include "render/GunPainter.h"

#include <algorithm>
#include <cmath>

#include "render/FigurePainter.h"
#include "render/Palette.h"

namespace rg {

namespace {

constexpr float kPi = 3.14159265f;

// Each gun's own colours, over the shared gun metal.
constexpr SDL_Color kOlive = palette::Rgb(96, 118, 70);
constexpr SDL_Color kOliveDark = palette::Rgb(62, 78, 46);
constexpr SDL_Color kBronze = palette::Rgb(184, 124, 62);
constexpr SDL_Color kBronzeDark = palette::Rgb(118, 74, 36);
constexpr SDL_Color kBronzeLight = palette::Rgb(232, 180, 110);
constexpr SDL_Color kBrass = palette::Rgb(226, 186, 80);
constexpr SDL_Color kBlack = palette::Rgb(38, 38, 44);
constexpr SDL_Color kTan = palette::Rgb(196, 164, 112);
constexpr SDL_Color kLens = palette::Rgb(120, 220, 255);
constexpr SDL_Color kSteelBlue = palette::Rgb(78, 96, 120);
constexpr SDL_Color kAmmoGreen = palette::Rgb(88, 104, 60);
constexpr SDL_Color kWhiteShell = palette::Rgb(226, 232, 242);
constexpr SDL_Color kShellShade = palette::Rgb(160, 172, 192);
constexpr SDL_Color kCyan = palette::Rgb(90, 240, 255);
constexpr SDL_Color kCyanCore = palette::Rgb(220, 255, 255);

}  // namespace

GunPainter::GunPainter(Painter& painter, float alpha, Tone tone) : p_(painter), tone_(std::move(tone)) {
    // Without a tone from the caller, colours just take `alpha`; with one, `alpha` is not used at
    // all, so the tone has to do any fading itself.
    if (!tone_) tone_ = [alpha](SDL_Color c) { return palette::WithAlpha(c, alpha); };
}

// The first match wins, so a name holding both "cannon" and "laser" is a Cannon. Names that match
// nothing, the empty one included, get the Rifle.
GunPainter::Look GunPainter::LookOf(std::string_view n) {
    if (FigurePainter::NameHas(n, "cannon")) return Look::Cannon;
    if (FigurePainter::NameHas(n, "gatling")) return Look::Gatling;
    if (FigurePainter::NameHas(n, "barret")) return Look::Sniper;
    if (FigurePainter::NameHas(n, "machine")) return Look::MachineGun;
    if (FigurePainter::NameHas(n, "lazer") || FigurePainter::NameHas(n, "laser")) return Look::Laser;
    return Look::Rifle;
}

// Roughly half way along the gun on its x axis, from the back of the pivot disc to the muzzle. The
// Sniper runs from -0.22 to 1.64, whose middle is 0.71. A change to a gun's length below needs a
// matching change here.
float GunPainter::Middle(Look look) {
    switch (look) {
        case Look::Cannon:
            return 0.6f;
        case Look::Sniper:
            return 0.7f;
        case Look::Rifle:
        case Look::Gatling:
        case Look::MachineGun:
        case Look::Laser:
            break;
    }
    return 0.58f;
}

void GunPainter::Draw(Look look, const Frame& f, float recoil, bool firing, float time) {
    // Clamped so that an oversized recoil can't push a gun further back than its own travel. The
    // factors below are that travel in frame units: at recoil 0.5 the Cannon slides 0.1 and the
    // Gatling 0.02.
    const float kick = std::clamp(recoil, 0.0f, 1.0f);
    switch (look) {
        case Look::Rifle:
            Rifle(f, 0.1f * kick);
            break;
        case Look::Cannon:
            Cannon(f, 0.2f * kick);
            break;
        case Look::Gatling:
            Gatling(f, 0.04f * kick, firing, time);
            break;
        case Look::Sniper:
            Sniper(f, 0.16f * kick);
            break;
        case Look::MachineGun:
            MachineGun(f, 0.07f * kick);
            break;
        case Look::Laser:
            Laser(f, 0.05f * kick, firing, time);
            break;
    }
}

// Works in screen pixels, not in a gun's frame: `at` is the head, `d` the way it flies (of length
// 1 if the streak is to have its stated length) and `ppu` the pixels per unit. At 100 pixels per
// unit the Rifle's streak trails 42 pixels behind the head.
void GunPainter::Bullet(Look look, Vec2 at, Vec2 d, float ppu) {
    using namespace palette;
    // A streak behind the head: its length, width and colour.
    auto streak = [&](float len, float width, SDL_Color c, float glow) {
        // The glow goes down first and the bright core last, so the core stays visible on top of
        // the streak.
        p_.Glow(at, ppu * glow, tone_(WithAlpha(c, 0.7f)), tone_(WithAlpha(c, 0)));
        p_.Capsule(at - d * (ppu * len), at, ppu * width, tone_(WithAlpha(c, 0.85f)));
        p_.Circle(at, ppu * width * 0.7f, tone_(kMuzzleCore));
    };
    switch (look) {
        case Look::Rifle:
            streak(0.42f, 0.09f, kPlayerBullet, 0.2f);
            break;
        case Look::Cannon:
            p_.Glow(at, ppu * 0.36f, tone_(WithAlpha(kSpark, 0.55f)), tone_(WithAlpha(kSpark, 0)));
            p_.Circle(at, ppu * 0.2f, tone_(kBlack));
            // Screen y points down, so this highlight sits up and to the left whichever way the
            // ball flies; `d` plays no part for the Cannon.
            p_.Circle(at + Vec2{-ppu * 0.06f, -ppu * 0.06f}, ppu * 0.07f, tone_(kGunLight));
            break;
        case Look::Gatling:
            streak(0.24f, 0.06f, kBrass, 0.12f);
            break;
        case Look::Sniper:
            streak(0.95f, 0.05f, Rgb(255, 250, 220), 0.16f);
            break;
        case Look::MachineGun:
            streak(0.5f, 0.08f, Rgb(255, 120, 60), 0.18f);
            break;
        case Look::Laser:
            streak(0.75f, 0.11f, kCyan, 0.3f);
            break;
    }
}

// A box given by two opposite corners in the gun's space. All four corners go through the frame,
// so it turns and mirrors with the gun. A mirrored frame, or y1 below y0 as in MachineGun,
// reverses the order the corners run in.
void GunPainter::Quad(const Frame& f, float x0, float y0, float x1, float y1, SDL_Color c) {
    p_.Quad(f.P(x0, y0), f.P(x1, y0), f.P(x1, y1), f.P(x0, y1), tone_(c));
}

// Takes no recoil offset, which keeps the hub still while the gun slides through it. Face and
// highlight scale with the radius: 0.24 gives a face of about 0.16 and a highlight of about 0.06.
void GunPainter::Pivot(const Frame& f, float radius, SDL_Color rim, SDL_Color face) {
    p_.Circle(f.P(0, 0), f.L(radius), tone_(rim));
    p_.Circle(f.P(0, 0), f.L(radius * 0.66f), tone_(face));
    p_.Circle(f.P(radius * 0.15f, radius * 0.15f), f.L(radius * 0.24f), tone_(palette::kGunLight));
}

// The starter: a short olive rifle with a curved magazine and a front sight.
void GunPainter::Rifle(const Frame& f, float back) {
    using namespace palette;
    // Added to the x of each sliding part. At full recoil it is -0.1, which brings the muzzle's
    // end from 1.38 to 1.28.
    const float b = -back;
    // Painted before the receiver, which reaches down to -0.13 and so covers the magazine's top
    // edge at -0.12.
    Vec2 mag[] = {f.P(b + 0.26f, -0.12f), f.P(b + 0.44f, -0.12f), f.P(b + 0.56f, -0.42f),
                  f.P(b + 0.38f, -0.46f)};
    p_.Poly(mag, 4, tone_(kTrainDark));
    Quad(f, b - 0.08f, -0.13f, b + 0.62f, 0.13f, kOlive);
    Quad(f, b - 0.08f, 0.13f, b + 0.62f, 0.17f, kOliveDark);
    Quad(f, b + 0.62f, -0.055f, b + 1.28f, 0.055f, kGunMetal);
    Quad(f, b + 0.62f, 0.0f, b + 1.28f, 0.03f, kGunLight);
    Vec2 sight[] = {f.P(b + 1.12f, 0.05f), f.P(b + 1.2f, 0.05f), f.P(b + 1.18f, 0.15f)};
    p_.Poly(sight, 3, tone_(kTrainDark));
    Quad(f, b + 1.26f, -0.08f, b + 1.38f, 0.08f, kTrainDark);
    Pivot(f, 0.24f, kTrainDark, kOliveDark);
}

// A fat bronze barrel narrowing to a flared muzzle, banded, on a big round housing.
void GunPainter::Cannon(const Frame& f, float back) {
    using namespace palette;
    const float b = -back;
    Vec2 barrel[] = {f.P(b + 0.1f, -0.22f), f.P(b + 1.36f, -0.13f), f.P(b + 1.36f, 0.13f),
                     f.P(b + 0.1f, 0.22f)};
    p_.Poly(barrel, 4, tone_(kBronze));
    Vec2 shine[] = {f.P(b + 0.12f, 0.08f), f.P(b + 1.34f, 0.05f), f.P(b + 1.34f, 0.09f),
                    f.P(b + 0.12f, 0.15f)};
    p_.Poly(shine, 4, tone_(kBronzeLight));
    // The bands shrink with the barrel's taper: at x 0.42 the half height is about 0.195 and at
    // 0.86 about 0.168, each within 0.003 of the barrel's own.
    for (float x : {0.42f, 0.86f})
        Quad(f, b + x, -0.22f + x * 0.06f, b + x + 0.08f, 0.22f - x * 0.06f, kBronzeDark);
    Quad(f, b + 1.34f, -0.2f, b + 1.52f, 0.2f, kBronzeDark);
    // The frame's angle counts with y up and the screen has y down, hence the minus sign. The bore
    // is 0.15 high against the flare's 0.2, which leaves a bronze rim.
    p_.Ellipse(f.P(b + 1.52f, 0), f.L(0.05f), f.L(0.15f), -f.angle, tone_(kBlack));
    Pivot(f, 0.34f, kBronzeDark, kBronze);
}

// Three barrels in a cluster that spins while it fires, on a motor box with an ammo drum.
void GunPainter::Gatling(const Frame& f, float back, bool firing, float time) {
    using namespace palette;
    const float b = -back;
    // The drum reaches up to -0.11, so the motor box painted next overlaps its top and the two
    // look joined.
    p_.Circle(f.P(b + 0.16f, -0.26f), f.L(0.15f), tone_(kBrass));
    p_.Circle(f.P(b + 0.16f, -0.26f), f.L(0.07f), tone_(kBronzeDark));
    Quad(f, b - 0.06f, -0.17f, b + 0.5f, 0.17f, kSteelBlue);
    Quad(f, b - 0.06f, 0.06f, b + 0.5f, 0.1f, kGunLight);
    // The barrels, the far ones first.
    const float spin = firing ? time * 30.0f : time * 1.5f;
    int order[3] = {0, 1, 2};
    // The cosine serves as depth, larger being nearer. At spin 0 barrel 0 has cosine 1 and is
    // painted last, at y 0, over the other two, which have -0.5 and lie at about 0.087 and -0.087.
    std::sort(order, order + 3, [spin](int a, int c) {
        return std::cos(spin + 2 * kPi * static_cast<float>(a) / 3) <
               std::cos(spin + 2 * kPi * static_cast<float>(c) / 3);
    });
    for (int i : order) {
        const float a = spin + 2 * kPi * static_cast<float>(i) / 3;
        const float y = 0.1f * std::sin(a);
        // The same depth sets the shade: the blend weight is 1 for a barrel at the very front and
        // 0 at the very back.
        const SDL_Color c = Mix(kGunMetal, kGunLight, 0.5f + 0.5f * std::cos(a));
        Quad(f, b + 0.5f, y - 0.035f, b + 1.42f, y + 0.035f, c);
    }
    // Painted after the barrels so the clamps wrap around them: barrels reach at most 0.135 from
    // the axis, the clamps 0.16.
    for (float x : {0.5f, 1.08f})
        Quad(f, b + x, -0.16f, b + x + 0.08f, 0.16f, kTrainDark);
    Quad(f, b + 1.36f, -0.15f, b + 1.44f, 0.15f, kTrainDark);
    Pivot(f, 0.24f, kTrainDark, kSteelBlue);
}

// A long thin black rifle with a scope on top, a muzzle brake and a folded bipod.
void GunPainter::Sniper(const Frame& f, float back) {
    using namespace palette;
    const float b = -back;
    // The leg's upper end lies within the barrel's half height of 0.035, so the barrel painted
    // later hides the joint.
    p_.Line(f.P(b + 1.02f, -0.03f), f.P(b + 0.78f, -0.24f), f.L(0.035f), tone_(kTrainDark));
    Quad(f, b - 0.16f, -0.1f, b + 0.62f, 0.1f, kBlack);
    Quad(f, b - 0.16f, -0.1f, b + 0.1f, 0.04f, kTan);
    Quad(f, b + 0.62f, -0.035f, b + 1.5f, 0.035f, kGunMetal);
    Quad(f, b + 1.48f, -0.075f, b + 1.64f, 0.075f, kBlack);
    for (float x : {1.52f, 1.58f})
        Quad(f, b + x, -0.075f, b + x + 0.025f, 0.075f, kGunLight);
    // The mounts rise to 0.2, into the scope tube that is painted over their tops.
    for (float x : {0.16f, 0.44f})
        Quad(f, b + x, 0.1f, b + x + 0.06f, 0.2f, kBlack);
    p_.Capsule(f.P(b + 0.08f, 0.24f), f.P(b + 0.56f, 0.24f), f.L(0.12f), tone_(kBlack));
    p_.Circle(f.P(b + 0.6f, 0.24f), f.L(0.055f), tone_(kLens));
    Pivot(f, 0.22f, kTrainDark, kBlack);
}

// A heavy gun: a boxy receiver with a carry handle, a perforated cooling jacket, a belt from its box.
void GunPainter::MachineGun(const Frame& f, float back) {
    using namespace palette;
    const float b = -back;
    Quad(f, b + 0.0f, -0.2f, b + 0.34f, -0.46f, kAmmoGreen);
    Quad(f, b + 0.0f, -0.2f, b + 0.34f, -0.25f, kOliveDark);
    // The rounds climb from (0.36, -0.2) to (0.46, -0.1). The receiver, painted next, hides the
    // last one completely, so the belt seems to feed into it.
    for (int i = 0; i < 4; ++i) {
        const float t = static_cast<float>(i) / 3;
        p_.Circle(f.P(b + 0.36f + 0.1f * t, -0.2f + 0.1f * t), f.L(0.04f), tone_(kBrass));
    }
    Quad(f, b - 0.1f, -0.15f, b + 0.52f, 0.17f, kSteelBlue);
    p_.Line(f.P(b + 0.06f, 0.17f), f.P(b + 0.12f, 0.3f), f.L(0.04f), tone_(kTrainDark));
    p_.Line(f.P(b + 0.12f, 0.3f), f.P(b + 0.4f, 0.3f), f.L(0.04f), tone_(kTrainDark));
    p_.Line(f.P(b + 0.4f, 0.3f), f.P(b + 0.46f, 0.17f), f.L(0.04f), tone_(kTrainDark));
    Quad(f, b + 0.52f, -0.1f, b + 1.26f, 0.1f, kGunMetal);
    // Holes from x 0.62 to 1.22; with their radius the last ends at 1.255, just inside the
    // jacket's end at 1.26. One more would fall outside.
    for (int i = 0; i < 6; ++i)
        p_.Circle(f.P(b + 0.62f + 0.12f * static_cast<float>(i), 0.0f), f.L(0.035f), tone_(kTrainDark));
    Quad(f, b + 1.26f, -0.04f, b + 1.36f, 0.04f, kGunMetal);
    Vec2 hider[] = {f.P(b + 1.34f, -0.05f), f.P(b + 1.44f, -0.08f), f.P(b + 1.44f, 0.08f),
                    f.P(b + 1.34f, 0.05f)};
    p_.Poly(hider, 4, tone_(kTrainDark));
    Pivot(f, 0.25f, kTrainDark, kSteelBlue);
}

// A white tapered shell with glowing coils and two prongs holding a charge that flares as it fires.
void GunPainter::Laser(const Frame& f, float back, bool firing, float time) {
    using namespace palette;
    const float b = -back;
    // Swings between 0 and 1, and drives both the coils' colour and the size of the charge, so
    // they brighten and swell together.
    const float pulse = 0.5f + 0.5f * std::sin(time * (firing ? 18.0f : 4.0f));
    Vec2 shell[] = {f.P(b - 0.05f, -0.17f), f.P(b + 1.02f, -0.09f), f.P(b + 1.02f, 0.11f),
                    f.P(b - 0.05f, 0.19f)};
    p_.Poly(shell, 4, tone_(kWhiteShell));
    Vec2 under[] = {f.P(b - 0.05f, -0.17f), f.P(b + 1.02f, -0.09f), f.P(b + 1.02f, -0.04f),
                    f.P(b - 0.05f, -0.08f)};
    p_.Poly(under, 4, tone_(kShellShade));
    Quad(f, b + 0.05f, 0.03f, b + 0.98f, 0.06f, Mix(kCyan, kSteelBlue, 0.2f));
    for (int i = 0; i < 3; ++i) {
        // Each coil is 0.02 shorter at top and bottom than the one before, following the shell's
        // taper: the first spans -0.14 to 0.16, the third -0.1 to 0.12.
        const float x = 0.4f + 0.22f * static_cast<float>(i);
        Quad(f, b + x, -0.14f + 0.02f * static_cast<float>(i), b + x + 0.07f,
             0.16f - 0.02f * static_cast<float>(i), Mix(kSteelBlue, kCyan, pulse));
    }
    for (float y : {-0.075f, 0.085f})
        Quad(f, b + 1.0f, y - 0.025f, b + 1.46f, y + 0.025f, kShellShade);
    // The charge's radius runs from 0.12 to 0.17 while firing and from 0.07 to 0.09 at rest, so
    // even its smallest firing size beats the largest idle one. Its centre at y 0.005 is midway
    // between the prongs.
    const float r = firing ? 0.12f + 0.05f * pulse : 0.07f + 0.02f * pulse;
    p_.Glow(f.P(b + 1.36f, 0.005f), f.L(r * 2.2f), tone_(WithAlpha(kCyan, 0.7f)), tone_(WithAlpha(kCyan, 0)));
    p_.Circle(f.P(b + 1.36f, 0.005f), f.L(r), tone_(kCyanCore));
    // Stands in for Pivot, with a glow at the centre instead of a highlight; like Pivot it ignores
    // the recoil.
    p_.Circle(f.P(0, 0), f.L(0.26f), tone_(kShellShade));
    p_.Circle(f.P(0, 0), f.L(0.19f), tone_(kWhiteShell));
    p_.Glow(f.P(0, 0), f.L(0.13f), tone_(kCyanCore), tone_(WithAlpha(kCyan, 0)));
}

}  // namespace rg
