// The art of the screens around a level's end: the results popup (halo, trophy, broken wheel, the rate bar
// and its marker, the quiet "no thanks" link, the confetti), the revival's ring, the loading screen's
// backdrop, the hint hand and the wallet counters' icons.
#include <algorithm>
#include <cmath>

#include "platform/ui/Image.h"
#include "platform/world/ParticleEffect.h"
#include "render/Palette.h"
#include "render/UiPainter.h"

namespace rg {

namespace {

constexpr float kPi = 3.14159265f;
constexpr SDL_Color kTrophy = palette::Rgb(255, 200, 60);
constexpr SDL_Color kTrophyDark = palette::Rgb(196, 128, 30);
constexpr SDL_Color kTrophyLight = palette::Rgb(255, 244, 190);
constexpr SDL_Color kSteel = palette::Rgb(120, 118, 132);
constexpr SDL_Color kSteelDark = palette::Rgb(64, 60, 76);
constexpr SDL_Color kCrack = palette::Rgb(30, 24, 36);
constexpr SDL_Color kRingTrack = palette::Rgb(28, 24, 40);
constexpr SDL_Color kRingFull = palette::Rgb(110, 220, 90);
constexpr SDL_Color kRingLow = palette::Rgb(240, 80, 70);
constexpr SDL_Color kSkin = palette::Rgb(255, 224, 196);
constexpr SDL_Color kSkinEdge = palette::Rgb(150, 96, 70);
// The rate bar's fifths, from its quiet ends to its hot middle.
constexpr SDL_Color kRateColors[] = {palette::Rgb(70, 130, 220), palette::Rgb(90, 190, 110),
                                     palette::Rgb(240, 170, 50), palette::Rgb(90, 190, 110),
                                     palette::Rgb(70, 130, 220)};

}  // namespace

// Draws a turning fan of 14 rays with a glow over its centre. A slot is 2π/14 wide and its ray
// fills half of it (π/14), which leaves equal gaps. At 0.35 radians a second a full turn takes
// about 18 seconds. The tips have alpha 0, so the fan fades out instead of ending in a visible
// rim.
void UiPainter::HaloArt(const std::string&, Box b, float, const Tint& tone, bool) {
    using namespace palette;
    const Vec2 c{b.x + b.w / 2, b.y + b.h / 2};
    const float r = std::min(b.w, b.h) / 2;
    const int rays = 14;
    for (int i = 0; i < rays; ++i) {
        const float a0 = time_ * 0.35f + 2 * kPi * static_cast<float>(i) / rays;
        const float a1 = a0 + kPi / rays;
        p_.Tri(c, c + Vec2{std::cos(a0), std::sin(a0)} * r, c + Vec2{std::cos(a1), std::sin(a1)} * r,
               tone(WithAlpha(kMuzzle, 0.5f)), tone(WithAlpha(kMuzzle, 0)), tone(WithAlpha(kMuzzle, 0)));
    }
    p_.Glow(c, r * 0.6f, tone(WithAlpha(kMuzzleCore, 0.7f)), tone(WithAlpha(kMuzzle, 0)));
}

// Proportions follow the box height, with the cup centred on the box's middle, so a wide box does
// not stretch it. A box 100 high gives a cup 62 wide from 6 to 56 below the top. Only thin details
// such as the handle thickness and corner radii use the canvas unit u. Later pieces cover earlier
// ones, so the order of the calls matters.
void UiPainter::TrophyArt(const std::string&, Box b, float u, const Tint& tone, bool) {
    const float cx = b.x + b.w / 2;
    const float cupW = b.h * 0.62f, cupTop = b.y + b.h * 0.06f, cupBottom = b.y + b.h * 0.56f;
    // Handles, then the bowl over them.
    for (float side : {-1.0f, 1.0f})
        p_.Ring({cx + side * cupW * 0.5f, b.y + b.h * 0.24f}, b.h * 0.13f, 9 * u, tone(kTrophyDark));
    Vec2 bowl[] = {{cx - cupW / 2, cupTop},
                   {cx + cupW / 2, cupTop},
                   {cx + cupW * 0.32f, cupBottom},
                   {cx - cupW * 0.32f, cupBottom}};
    p_.Poly(bowl, 4, tone(kTrophy));
    // Rounds off the bowl's bottom. The radius equals the polygon's lower half-width, so the sides
    // run on without a step, and the centre sits 2 units higher so that the two shapes overlap and
    // show no seam.
    p_.Pie({cx, cupBottom - 2 * u}, cupW * 0.32f, 0, kPi, tone(kTrophy));
    p_.Rect(cx - cupW * 0.36f, cupTop + 8 * u, cupW * 0.12f, (cupBottom - cupTop) * 0.6f,
            tone(palette::WithAlpha(kTrophyLight, 0.7f)));
    // Stem and foot.
    p_.Rect(cx - b.h * 0.05f, cupBottom + b.h * 0.08f, b.h * 0.1f, b.h * 0.16f, tone(kTrophyDark));
    p_.RoundRect(cx - b.h * 0.24f, b.y + b.h * 0.8f, b.h * 0.48f, b.h * 0.14f, 6 * u, tone(kTrophyDark));
    // A star on the bowl.
    const Vec2 s{cx, b.y + b.h * 0.3f};
    const float rs = b.h * 0.12f;
    for (int i = 0; i < 5; ++i) {
        // Starts at -π/2, which is straight up because y grows downward, and steps 72 degrees per
        // tip. The notches lie 0.63 radians to either side, about half a step (π/5), so
        // neighbouring points share a notch and the star closes.
        const float a = -kPi / 2 + 2 * kPi * static_cast<float>(i) / 5;
        const Vec2 tip = s + Vec2{std::cos(a), std::sin(a)} * rs;
        const Vec2 l = s + Vec2{std::cos(a - 0.63f), std::sin(a - 0.63f)} * (rs * 0.42f);
        const Vec2 r = s + Vec2{std::cos(a + 0.63f), std::sin(a + 0.63f)} * (rs * 0.42f);
        p_.Tri(s, l, tip, tone(kTrophyLight));
        p_.Tri(s, tip, r, tone(kTrophyLight));
    }
}

void UiPainter::BrokenWheelArt(const std::string&, Box b, float u, const Tint& tone, bool) {
    const Vec2 c{b.x + b.w / 2, b.y + b.h * 0.52f};
    const float r = b.h * 0.4f;
    // A cracked train wheel lying on its side, with smoke rising from it.
    for (int i = 0; i < 3; ++i) {
        // Three puffs share one two-second loop, a third of it apart: at time 1 their phases are
        // 0.5, 0.83 and 0.17. A puff widens and fades as its phase grows, reaching alpha 0 where
        // the phase wraps. It starts about 0.78 of the radius from the hub, behind the wheel that
        // is painted afterwards, which hides its sudden appearance.
        const float k = std::fmod(time_ * 0.5f + static_cast<float>(i) / 3, 1.0f);
        p_.Circle(
            {c.x + r * 0.5f + 10 * u * std::sin(time_ * 2 + static_cast<float>(i)), c.y - r * (0.6f + k)},
            r * (0.18f + 0.22f * k), tone(palette::WithAlpha(palette::kSmokeDark, 0.7f * (1 - k))));
    }
    p_.Circle(c, r, tone(kSteelDark));
    p_.Circle(c, r * 0.82f, tone(kSteel));
    p_.Circle(c, r * 0.28f, tone(kSteelDark));
    for (int i = 0; i < 6; ++i) {
        // The spokes end at 0.8 of the radius, just inside the steel disc's 0.82, and share the
        // hub's colour so that they merge with it and the rim. The crack must come after them to
        // stay on top.
        const float a = 0.3f + 2 * kPi * static_cast<float>(i) / 6;
        p_.Line(c, c + Vec2{std::cos(a), std::sin(a)} * (r * 0.8f), 7 * u, tone(kSteelDark));
    }
    Vec2 crack[] = {{c.x - r * 0.1f, c.y - r}, {c.x + r * 0.12f, c.y - r * 0.3f}, {c.x - r * 0.05f, c.y}};
    p_.Line(crack[0], crack[1], 8 * u, tone(kCrack));
    p_.Line(crack[1], crack[2], 8 * u, tone(kCrack));
}

void UiPainter::RateBarArt(const std::string&, Box b, float u, const Tint& tone, bool) {
    using namespace palette;
    const float r = b.h / 2;
    p_.RoundRect(b.x - 6 * u, b.y - 6 * u, b.w + 12 * u, b.h + 12 * u, r + 6 * u, tone(kPanelEdge));
    p_.RoundRect(b.x, b.y, b.w, b.h, r, tone(kRingTrack));
    // The number of segments comes from the colour table, read left to right, so the bar divides
    // itself again if the table changes. With a box 500 wide and u = 1, a share is 100 and the
    // first segment runs from 3 to 97, leaving a gap of 6 between neighbours.
    const int n = static_cast<int>(std::size(kRateColors));
    const float share = b.w / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        const float x = b.x + share * static_cast<float>(i) + 3 * u;
        p_.RoundRect(x, b.y + 5 * u, share - 6 * u, b.h - 10 * u, r * 0.6f, tone(kRateColors[i]));
        p_.RoundRect(x + 4 * u, b.y + 8 * u, share - 14 * u, (b.h - 10 * u) * 0.3f, r * 0.3f,
                     tone(WithAlpha(Rgb(255, 255, 255), 0.25f)));
    }
}

void UiPainter::RateMarkerArt(const std::string&, Box b, float u, const Tint& tone, bool) {
    using namespace palette;
    // Points down at the bar, outlined so that it reads over every fifth.
    const Vec2 tip{b.x + b.w / 2, b.y + b.h};
    // The dark triangle goes first and reaches 4 units past the sides and top and 6 below the tip,
    // so the white one on top keeps a visible outline. The outline therefore lies outside the
    // item's box, while the white tip ends exactly on its bottom edge.
    Vec2 outer[] = {{b.x - 4 * u, b.y - 4 * u}, {b.x + b.w + 4 * u, b.y - 4 * u}, {tip.x, tip.y + 6 * u}};
    p_.Poly(outer, 3, tone(kCrack));
    Vec2 inner[] = {{b.x, b.y}, {b.x + b.w, b.y}, tip};
    p_.Poly(inner, 3, tone(Rgb(255, 255, 255)));
}

// The line spans the middle 60 percent of the box, 8 units above its lower edge. Pressing moves it
// down 2 units, which is the only press feedback drawn here.
void UiPainter::LinkButtonArt(const std::string&, Box b, float u, const Tint& tone, bool pressed) {
    // No button face: the label over a faint line, so it reads as the way past the offer.
    const float y = b.y + b.h - 8 * u + (pressed ? 2 * u : 0);
    p_.Rect(b.x + b.w * 0.2f, y, b.w * 0.6f, 3 * u,
            tone(palette::WithAlpha(palette::Rgb(255, 255, 255), 0.5f)));
}

// Serves two sprites. The key "revival_ring_back" paints the fixed discs and returns; any other
// key paints the draining arc. The arc reads its share from the image behind item_, so item_ must
// be set and its graphic must really be an Image, because the cast is unchecked.
void UiPainter::RevivalRingArt(const std::string& s, Box b, float u, const Tint& tone, bool) {
    using namespace palette;
    const Vec2 c{b.x + b.w / 2, b.y + b.h / 2};
    const float r = std::min(b.w, b.h) / 2;
    const float width = 28 * u;
    if (s == "revival_ring_back") {
        p_.Circle(c, r + 6 * u, tone(kPanelEdge));
        p_.Circle(c, r, tone(kRingTrack));
        // Covering the middle leaves a groove 34 units wide. The arc runs from 3 to 28 units
        // inside the outer edge, so it stays within the groove with a little track showing on both
        // sides.
        p_.Circle(c, r - width - 6 * u, tone(kPanel));
        return;
    }
    // The share of the countdown left, clockwise from the top, green turning red as it runs out.
    const auto& img = static_cast<const rg::Image&>(*item_->graphic);
    const float f = std::clamp(img.fillAmount(), 0.0f, 1.0f);
    // Without this exit the round head would still be painted at the top of an empty ring.
    if (f <= 0) return;
    const SDL_Color col = Mix(kRingLow, kRingFull, f);
    const float start = -kPi / 2;
    // The number of segments follows the arc's length so that the curve looks equally smooth
    // throughout: 64 for a full ring, 32 for half. A short arc such as 0.05 would get 3 and is
    // raised to 8.
    const int steps = std::max(8, static_cast<int>(64 * f));
    for (int i = 0; i < steps; ++i) {
        const float a0 = start + 2 * kPi * f * static_cast<float>(i) / static_cast<float>(steps);
        const float a1 = start + 2 * kPi * f * static_cast<float>(i + 1) / static_cast<float>(steps);
        const Vec2 o0 = c + Vec2{std::cos(a0), std::sin(a0)} * (r - 3 * u);
        const Vec2 o1 = c + Vec2{std::cos(a1), std::sin(a1)} * (r - 3 * u);
        const Vec2 i0 = c + Vec2{std::cos(a0), std::sin(a0)} * (r - width);
        const Vec2 i1 = c + Vec2{std::cos(a1), std::sin(a1)} * (r - width);
        p_.Quad(o0, o1, i1, i0, tone(col));
    }
    // A round cap at the moving end, near the middle of the band. It is about 34 units across
    // against the band's 25, so it stands out as a bead.
    const Vec2 head =
        c + Vec2{std::cos(start + 2 * kPi * f), std::sin(start + 2 * kPi * f)} * (r - width / 2 - 1);
    p_.Circle(head, width * 0.6f, tone(col));
}

void UiPainter::LoadingBackArt(const std::string&, Box b, float u, const Tint& tone, bool) {
    using namespace palette;
    p_.Gradient(b.x, b.y, b.w, b.h, tone(Rgb(30, 40, 84)), tone(Rgb(170, 110, 110)));
    // Far hills and a track across the lower third, moving as the screen waits.
    const float ground = b.y + b.h * 0.7f;
    for (int layer = 0; layer < 2; ++layer) {
        const SDL_Color hill = layer == 0 ? Rgb(70, 60, 110) : Rgb(50, 70, 80);
        const float height = b.h * (layer == 0 ? 0.16f : 0.08f);
        const float width = b.w / (layer == 0 ? 4.0f : 6.0f);
        // The drift wraps at one hill's width, and since the hills of a layer are identical the
        // jump back is invisible. The nearer layer moves at 45 units a second against 20 for the
        // far one, which gives the depth.
        const float drift = std::fmod(time_ * (layer == 0 ? 20.0f : 45.0f) * u, width);
        // Runs from a width before the box to a width past it, because the hills drift and are
        // 1.24 widths across, overlapping their neighbours. The ground rectangle painted
        // afterwards hides their lower halves.
        for (float x = b.x - drift - width; x < b.x + b.w + width; x += width)
            p_.Ellipse({x + width / 2, ground}, width * 0.62f, height, 0, tone(hill));
    }
    p_.Rect(b.x, ground, b.w, b.y + b.h - ground, tone(Rgb(40, 34, 46)));
    p_.Rect(b.x, ground + 10 * u, b.w, 6 * u, tone(kRail));
    const float step = 70 * u;
    // Same wrapping as the hills, here by one sleeper step. At 160 units a second the track passes
    // faster than both hill layers.
    const float shift = std::fmod(time_ * 160 * u, step);
    for (float x = b.x - shift; x < b.x + b.w; x += step)
        p_.Rect(x, ground + 18 * u, 34 * u, 10 * u, tone(kSleeper));
}

void UiPainter::HandArt(const std::string&, Box b, float u, const Tint& tone, bool) {
    // A pointing hand that taps towards the button: up and down twice a second.
    const float bob = 12 * u * std::abs(std::sin(time_ * kPi * 2));
    const float x = b.x, y = b.y - bob, w = b.w, h = b.h;
    const float fw = w * 0.2f;
    p_.RoundRect(x + w * 0.28f, y, fw, h * 0.55f, fw / 2, tone(kSkinEdge));
    p_.RoundRect(x + w * 0.28f + 3 * u, y + 3 * u, fw - 6 * u, h * 0.55f - 6 * u, fw / 2, tone(kSkin));
    // The palm overlaps the finger's lower end (0.4 against 0.55 of the height), so it must be
    // painted after the finger to hide that end.
    p_.RoundRect(x + w * 0.12f, y + h * 0.4f, w * 0.78f, h * 0.56f, w * 0.2f, tone(kSkinEdge));
    p_.RoundRect(x + w * 0.12f + 4 * u, y + h * 0.4f + 4 * u, w * 0.78f - 8 * u, h * 0.56f - 8 * u, w * 0.18f,
                 tone(kSkin));
    for (int i = 0; i < 3; ++i)
        p_.Rect(x + w * (0.5f + 0.12f * static_cast<float>(i)), y + h * 0.44f, 3 * u, h * 0.2f,
                tone(kSkinEdge));
}

// Picks index 1 of the "hud" sheet for the egg and index 0 of "coins" for any other key. Only the
// tint's alpha is passed on; its colour and greying do not reach the icon.
void UiPainter::UnitIconArt(const std::string& s, Box b, float, const Tint& tone, bool) {
    Icon(s == "icon_egg" ? "hud" : "coins", s == "icon_egg" ? 1 : 0, {b.x + b.w / 2, b.y + b.h / 2},
         std::min(b.w, b.h), tone.alpha);
}

// Keeps no particles: a bit's place, turn and colour are worked out from its index and the time,
// so the effect can start or jump to any moment. The alpha is applied by hand because no Tint is
// passed in.
void UiPainter::ConfettiEffect(Box b, float t, float alpha) {
    // Paper bits falling and turning over the whole popup, each on its own lane and pace.
    static constexpr SDL_Color kBits[] = {palette::Rgb(255, 90, 90), palette::Rgb(255, 210, 70),
                                          palette::Rgb(90, 200, 255), palette::Rgb(120, 230, 120),
                                          palette::Rgb(230, 120, 255)};
    const int count = 70;
    for (int i = 0; i < count; ++i) {
        // Multiples of the golden ratio's fraction spread the lanes evenly without a visible
        // order: 0, 0.62, 0.24, 0.85 and so on.
        const float lane = std::fmod(static_cast<float>(i) * 0.6180339f, 1.0f);
        const float speed = 0.18f + 0.14f * std::fmod(static_cast<float>(i) * 0.37f, 1.0f);
        // Progress of the fall, shifted per bit so that they do not start in a row. Speeds from
        // 0.18 to 0.32 give falls of about 5.6 to 3.1 seconds. The height below runs from 5
        // percent above the box to 5 percent under it, so the wrap happens outside.
        const float k = std::fmod(t * speed + static_cast<float>(i) * 0.113f, 1.0f);
        const Vec2 at{b.x + b.w * lane + 30 * std::sin(t * 2 + static_cast<float>(i)),
                      b.y + b.h * (k * 1.1f - 0.05f)};
        const float s = std::min(b.w, b.h) * 0.012f;
        const float turn = std::abs(std::cos(t * 4 + static_cast<float>(i)));
        const SDL_Color c = palette::WithAlpha(kBits[i % std::size(kBits)], alpha * (1 - k * 0.5f));
        // Squeezing the height by the cosine makes the paper seem to turn over. At least one pixel
        // stays, so a bit seen edge-on does not blink out.
        p_.Rect(at.x - s, at.y - s * turn, s * 2, std::max(1.0f, s * 2 * turn), c);
    }
}

}  // namespace rg
