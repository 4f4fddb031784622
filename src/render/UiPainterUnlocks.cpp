// The unlock popup's bar, gift box and effects, and the in-level gun change button.
#include <algorithm>
#include <cmath>

#include "platform/world/ParticleEffect.h"
#include "render/GunPainter.h"
#include "render/Palette.h"
#include "render/UiPainter.h"

namespace rg {

namespace {

constexpr float kPi = 3.14159265f;
constexpr SDL_Color kBarTrough = palette::Rgb(28, 24, 40);
constexpr SDL_Color kBarEdge = palette::Rgb(250, 214, 120);
constexpr SDL_Color kBarFill = palette::Rgb(110, 220, 90);
constexpr SDL_Color kBarFillLight = palette::Rgb(200, 255, 170);
constexpr SDL_Color kGiftBox = palette::Rgb(220, 60, 70);
constexpr SDL_Color kGiftLid = palette::Rgb(240, 84, 90);
constexpr SDL_Color kGiftRibbon = palette::Rgb(255, 210, 70);
constexpr SDL_Color kChangeFace = palette::Rgb(34, 48, 78, 230);
constexpr SDL_Color kChangeEdge = palette::Rgb(120, 190, 255);

}  // namespace

// Serves two sprites: "reward_bar_back" paints the frame and trough, any other key the fill. The
// fill takes the box's own width as the length reached, so whoever sizes the item decides the
// progress shown.
void UiPainter::RewardBarArt(const std::string& s, Box b, float u, const Tint& tone, bool) {
    using namespace palette;
    const float r = b.h / 2;
    if (s == "reward_bar_back") {
        p_.RoundRect(b.x - 6 * u, b.y - 6 * u, b.w + 12 * u, b.h + 12 * u, r + 6 * u, tone(kBarEdge));
        p_.RoundRect(b.x, b.y, b.w, b.h, r, tone(kBarTrough));
        return;
    }
    // An almost empty bar paints nothing instead of a sliver at the left end.
    if (b.w < 2) return;
    // The corner radius may not exceed half the width: a fill 20 wide in a bar 40 high gets radius
    // 10 rather than 20.
    p_.RoundRect(b.x, b.y, b.w, b.h, std::min(r, b.w / 2), tone(kBarFill));
    // The shine is inset 6 units at both ends, so its width is held at 0 for fills shorter than 12
    // units.
    p_.RoundRect(b.x + 6 * u, b.y + 6 * u, std::max(0.0f, b.w - 12 * u), b.h * 0.28f, b.h * 0.14f,
                 tone(WithAlpha(kBarFillLight, 0.7f)));
}

void UiPainter::RewardGiftArt(const std::string&, Box b, float u, const Tint& tone, bool) {
    const float lidH = b.h * 0.24f;
    const float body = b.y + b.h * 0.34f;
    p_.RoundRect(b.x + b.w * 0.08f, body, b.w * 0.84f, b.y + b.h - body, 8 * u, tone(kGiftBox));
    // The lid spans 0.14 to 0.38 of the height and the body starts at 0.34, so painting the lid
    // second hides the body's upper corners. The ribbon then crosses both.
    p_.RoundRect(b.x, b.y + b.h * 0.14f, b.w, lidH, 8 * u, tone(kGiftLid));
    p_.Rect(b.x + b.w * 0.44f, b.y + b.h * 0.14f, b.w * 0.12f, b.h * 0.86f, tone(kGiftRibbon));
    // The bow: two loops over the lid.
    const Vec2 knot{b.x + b.w / 2, b.y + b.h * 0.14f};
    // One loop mirrored by the sign of side. Its upper point is 0.14 of the height above the knot,
    // which is exactly the box's top edge. The knot's disc comes last to cover where the loops
    // meet.
    for (float side : {-1.0f, 1.0f}) {
        Vec2 loop[] = {knot,
                       {knot.x + side * b.w * 0.3f, knot.y - b.h * 0.14f},
                       {knot.x + side * b.w * 0.22f, knot.y + b.h * 0.02f}};
        p_.Poly(loop, 3, tone(kGiftRibbon));
    }
    p_.Circle(knot, b.w * 0.07f, tone(palette::kCoinDark));
}

void UiPainter::ChangeGunButtonArt(const std::string&, Box b, float u, const Tint& tone, bool pressed) {
    const float r = 28 * u;
    // Added to y, so a press moves the button down 4 units. Face, edge and arrow share it; a piece
    // added here needs it too, or it would stay behind.
    const float lift = pressed ? 4 * u : 0;
    p_.RoundRect(b.x - 5 * u, b.y - 5 * u + lift, b.w + 10 * u, b.h + 10 * u, r + 5 * u, tone(kChangeEdge));
    p_.RoundRect(b.x, b.y + lift, b.w, b.h, r, tone(kChangeFace));
    // Two arrows chasing each other: the swap.
    const Vec2 c{b.x + b.w * 0.82f, b.y + b.h * 0.16f + lift};
    const float a = b.w * 0.09f;
    p_.Ring(c, a, 3 * u, tone(kChangeEdge));
    Vec2 head[] = {{c.x + a - 5 * u, c.y - 2 * u}, {c.x + a + 5 * u, c.y - 2 * u}, {c.x + a, c.y + 6 * u}};
    p_.Poly(head, 3, tone(kChangeEdge));
}

void UiPainter::GunIconArt(const std::string& s, Box b, float, const Tint& tone, bool) {
    const Vec2 c{b.x + b.w / 2, b.y + b.h / 2};
    const float r = std::min(b.w, b.h) * 0.42f;
    p_.Circle(c, r, tone(palette::Rgb(30, 28, 44)));
    p_.Ring(c, r, r * 0.06f, tone(kChangeEdge));
    // Tilted up towards the card's corner, centred along its length.
    const GunPainter::Look look = GunPainter::LookOf(s);
    Frame f;
    f.sx = f.sy = r * 0.95f;
    f.angle = 0.35f;
    const float middle = GunPainter::Middle(look) * f.sx;
    // A gun is placed by its origin, not its middle, so the origin is moved back along the tilted
    // barrel. With middle 10 and angle 0.35 it lies 9.4 left of the centre and 3.4 below it; y is
    // added because the screen's y grows downward.
    f.origin = {c.x - std::cos(f.angle) * middle, c.y + std::sin(f.angle) * middle};
    // The function given to the painter runs the gun's colours through the item's tint, so the
    // icon fades and greys with its card.
    GunPainter(p_, 1, [&tone](SDL_Color col) { return tone(col); }).Draw(look, f, 0, false, 0);
}

// Picks the art by exact kind, and a stopped effect paints nothing. Animation runs on the effect's
// own clock, not time_, and alpha is multiplied into the colours here because no Tint is passed.
void UiPainter::UiEffect(const ParticleEffect& fx, Box b, float alpha) {
    using namespace palette;
    if (!fx.isPlaying()) return;
    const Vec2 c{b.x + b.w / 2, b.y + b.h / 2};
    const float r = std::min(b.w, b.h) / 2;
    const float t = fx.time();
    const std::string& kind = fx.kind;
    if (kind == "Confetti") {
        ConfettiEffect(b, t, alpha);
        return;
    }
    if (kind == "RewardSpark") {
        // A bright point on the bar's edge with sparks turning around it.
        p_.Glow(c, r, WithAlpha(kMuzzleCore, 0.95f * alpha), WithAlpha(kMuzzle, 0));
        for (int i = 0; i < 4; ++i) {
            // Four sparks a quarter turn apart, going round once in about 1.3 seconds. Their
            // thickness is kept at 2 pixels or more so that they survive in a small box.
            const float ang = t * 5 + static_cast<float>(i) * kPi / 2;
            const Vec2 d{std::cos(ang), std::sin(ang)};
            p_.Line(c + d * (r * 0.25f), c + d * (r * 0.8f), std::max(2.0f, r * 0.08f),
                    WithAlpha(kMuzzle, 0.8f * alpha));
        }
        return;
    }
    if (kind == "RewardLighting") {
        // Slowly turning rays behind the reward.
        const int rays = 12;
        for (int i = 0; i < rays; ++i) {
            const float a0 = t * 0.6f + 2 * kPi * static_cast<float>(i) / rays;
            const float a1 = a0 + kPi / rays;
            p_.Tri(c, c + Vec2{std::cos(a0), std::sin(a0)} * r, c + Vec2{std::cos(a1), std::sin(a1)} * r,
                   WithAlpha(kMuzzle, 0.45f * alpha), WithAlpha(kMuzzle, 0), WithAlpha(kMuzzle, 0));
        }
        p_.Glow(c, r * 0.55f, WithAlpha(kMuzzleCore, 0.5f * alpha), WithAlpha(kMuzzle, 0));
        return;
    }
    // The reward box's glow, pulsing; any other UI effect looks alike.
    const float pulse = 0.8f + 0.2f * std::sin(t * 6);
    p_.Glow(c, r * pulse, WithAlpha(kCoin, 0.55f * alpha), WithAlpha(kCoin, 0));
    // The ring grows from 0.45 to 0.85 of the radius once a second and fades to nothing by the
    // end, so its jump back to the small size is not seen.
    p_.Ring(c, r * (0.45f + 0.4f * std::fmod(t, 1.0f)), std::max(2.0f, r * 0.04f),
            WithAlpha(kMuzzleCore, (1 - std::fmod(t, 1.0f)) * alpha));
}

}  // namespace rg
