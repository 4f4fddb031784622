/*
 * Paints the user interface for one frame. Draw asks UiSystem for the draw list, then walks it in
 * order, sets the clip for an item and hands it to the painter for its kind: images, labels,
 * joysticks, skeleton figures or particle effects. Images go through FindArt, which turns a sprite
 * key into a pointer to the member function that draws it, with a tinted rectangle as the
 * fallback. Shapes are batched in p_, so the batch has to be flushed before the SDL clip changes.
 * Draw stores the world, time and height first because the art functions read them from members,
 * and Image stores the current item for the same reason.
 */
#include "render/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/world/ParticleEffect.h"
#include "platform/world/Transform.h"
#include "platform/world/World.h"
#include "render/GunPainter.h"
#include "render/Palette.h"
#include "render/TextCache.h"
#include "train/TrainController.h"

namespace rg {

namespace {

constexpr float kPi = 3.14159265f;
// A train figure's extent in its own units: nose to tail, rails to funnel top, and the rails below its
// origin.
constexpr float kTrainFigureWidth = 5.4f;
constexpr float kTrainFigureHeight = 3.0f;
constexpr float kTrainFigureRails = 1.0f;

// Picks the non-image, non-text components that CollectDrawList should hand over. Keep it in step
// with the Other case in Draw: a type accepted here without a branch there would be counted but
// draw nothing.
bool Extra(const Component& c) {
    return dynamic_cast<const Joystick*>(&c) != nullptr ||
           dynamic_cast<const SkeletonGraphic*>(&c) != nullptr ||
           dynamic_cast<const ParticleEffect*>(&c) != nullptr;
}

// The sign of k picks the direction, black below zero and white otherwise, and its size is the
// mixing weight: -0.35 goes 35% of the way to black. The target colour takes c's own alpha so that
// mixing does not change the opacity.
SDL_Color Shade(SDL_Color c, float k) {
    return palette::Mix(c, k < 0 ? palette::Rgb(0, 0, 0, c.a) : palette::Rgb(255, 255, 255, c.a),
                        std::abs(k));
}

}  // namespace

// Without a UiSystem this returns early, so joysticks outside a canvas are not drawn either, and
// drawn_ stays 0.
void UiPainter::Draw(const World& world, int, int height) {
    height_ = static_cast<float>(height);
    world_ = &world;
    // One time for the whole frame: it drives the pulses in WaveSegmentArt and WarningArt and is
    // passed on to the figures.
    time_ = static_cast<float>(world.time().unscaledTime());
    drawn_ = 0;
    const UiSystem* ui = UiSystem::Find(world);
    if (!ui) return;
    ui->CollectDrawList(items_, &Extra);
    // The stick's own images are drawn as the stick.
    stickParts_.clear();
    // This needs a pass of its own before drawing. A background or handle can come earlier in the
    // list than its Joystick and would otherwise already be painted as a plain image.
    for (const UiDrawItem& item : items_)
        if (auto* stick = dynamic_cast<const Joystick*>(item.component)) {
            if (stick->background) stickParts_.push_back(&stick->background->gameObject());
            if (stick->handle) stickParts_.push_back(&stick->handle->gameObject());
        }
    for (const UiDrawItem& item : items_) {
        // Counts list items, not shapes: a skipped stick part or a fully transparent image still
        // adds one.
        ++drawn_;
        ApplyClip(item);
        switch (item.kind) {
            case UiDrawItem::Kind::Image:
                // The match is by game object, so an image is skipped when it shares its object
                // with a stick's background or handle. Text items are not tested.
                if (std::find(stickParts_.begin(), stickParts_.end(), &item.component->gameObject()) ==
                    stickParts_.end())
                    Image(item);
                break;
            case UiDrawItem::Kind::Text:
                Label(item, static_cast<const Text&>(*item.graphic));
                break;
            case UiDrawItem::Kind::Other:
                if (auto* stick = dynamic_cast<const Joystick*>(item.component)) {
                    Stick(*stick);
                } else if (auto* g = dynamic_cast<const SkeletonGraphic*>(item.component)) {
                    Box b = ToBox(item.rect);
                    Frame f;
                    // The origin sits on the centre line, 90% of the way down, and 2.2 figure
                    // units span the height. A box 220 pixels high gives 100 pixels per unit and
                    // an origin 198 pixels below its top.
                    f.origin = {b.x + b.w / 2, b.y + b.h * 0.9f};
                    f.sx = f.sy = b.h / 2.2f;
                    // A gun turns on its pivot at its back end: centred in its rectangle instead, and as
                    // long as a wide rectangle lets it be.
                    if (FigurePainter::FamilyOf(g->skeletonDataName()) == FigurePainter::Family::Gun) {
                        // The height-based scale from above is the lower bound; a wide box can
                        // raise it as far as b.h / 1.6. For a 440 by 160 box it goes from about 73
                        // to min(200, 100) = 100.
                        f.sx = f.sy = std::max(f.sx, std::min(b.w / 2.2f, b.h / 1.6f));
                        const float middle = GunPainter::Middle(GunPainter::LookOf(g->skeletonDataName()));
                        // The pivot is moved left by the scaled distance to the gun's middle,
                        // which puts that middle, not the pivot, at the centre of the box.
                        f.origin = {b.x + b.w / 2 - f.sx * middle, b.y + b.h / 2};
                    }
                    figures_.Draw(g->skeletonDataName(), f, Pose::Of(*g), time_, item.color.a);
                } else if (auto* fx = dynamic_cast<const ParticleEffect*>(item.component)) {
                    UiEffect(*fx, ToBox(item.rect), item.color.a);
                }
                break;
        }
    }
    // Relies on a default item being unclipped. This flushes the last clipped shapes and lifts the
    // clip, so the sticks below and whatever uses the renderer next are not cut by the last item's
    // rectangle.
    UiDrawItem unclipped;
    ApplyClip(unclipped);
    // Sticks outside any canvas are drawn over the play field.
    for (Joystick* stick : world.FindObjectsOfType<Joystick>())
        if (!stick->gameObject().GetComponent<RectTransform>()) Stick(*stick);
    // Sends out what is still batched; without it the last shapes would not reach the renderer in
    // this call.
    p_.Flush();
}

// Draws a dark disc, then a symbol chosen by the full sprite key. Measures are fractions of r, 42%
// of the shorter side, so the icon keeps its proportions at different sizes. An unknown key gets a
// plain gold dot. Y grows downwards, so subtracting from c.y moves up.
void UiPainter::AbilityIcon(const std::string& s, Box b, const Tint& tone) {
    using namespace palette;
    Vec2 c{b.x + b.w / 2, b.y + b.h / 2};
    float r = std::min(b.w, b.h) * 0.42f;
    p_.Circle(c, r, tone(Rgb(30, 28, 44)));
    // Draws a bar centred on at, with a round tip at its front end. d points along the bar and n
    // across it; w is half the thickness, so the bar is 0.36 of its length thick. With y pointing
    // down, a positive angle turns clockwise.
    auto bullet = [&](Vec2 at, float angle, float len, SDL_Color col) {
        Vec2 d{std::cos(angle), std::sin(angle)};
        Vec2 n{-d.y, d.x};
        float w = len * 0.18f;
        Vec2 q[] = {{at.x - d.x * len / 2 + n.x * w, at.y - d.y * len / 2 + n.y * w},
                    {at.x + d.x * len / 2 + n.x * w, at.y + d.y * len / 2 + n.y * w},
                    {at.x + d.x * len / 2 - n.x * w, at.y + d.y * len / 2 - n.y * w},
                    {at.x - d.x * len / 2 - n.x * w, at.y - d.y * len / 2 - n.y * w}};
        p_.Poly(q, 4, tone(col));
        p_.Circle({at.x + d.x * len / 2, at.y + d.y * len / 2}, w, tone(col));
    };
    const SDL_Color gold = Rgb(255, 200, 70), red = Rgb(240, 80, 70), green = Rgb(90, 220, 120);
    if (s == "ab_multishot") {
        // Three parallel bars, 0.45 r apart, with the middle one on the centre line.
        for (int i = -1; i <= 1; ++i)
            bullet({c.x, c.y + static_cast<float>(i) * r * 0.45f}, 0, r * 1.1f, gold);
    } else if (s == "ab_doubullet") {
        bullet({c.x, c.y - r * 0.22f}, 0, r * 1.2f, gold);
        bullet({c.x, c.y + r * 0.22f}, 0, r * 1.2f, gold);
    } else if (s == "ab_diagonal") {
        // The same centre with angles of -0.45, 0 and 0.45 radians, about 26 degrees apart, makes
        // a fan.
        for (int i = -1; i <= 1; ++i)
            bullet(c, static_cast<float>(i) * 0.45f, r * 1.3f, gold);
    } else if (s == "ab_bouncing") {
        p_.Ring(c, r * 0.6f, r * 0.12f, tone(gold));
        bullet({c.x + r * 0.3f, c.y - r * 0.3f}, -0.8f, r * 0.8f, gold);
    } else if (s == "ab_piercing") {
        p_.Rect(c.x - r * 0.1f, c.y - r * 0.6f, r * 0.2f, r * 1.2f, tone(Rgb(150, 150, 170)));
        bullet(c, 0, r * 1.5f, gold);
    } else if (s == "ab_attack") {
        Vec2 blade[] = {
            {c.x - r * 0.1f, c.y + r * 0.5f}, {c.x + r * 0.1f, c.y + r * 0.5f}, {c.x, c.y - r * 0.75f}};
        p_.Poly(blade, 3, tone(Rgb(220, 225, 240)));
        p_.Rect(c.x - r * 0.4f, c.y + r * 0.45f, r * 0.8f, r * 0.14f, tone(red));
    } else if (s == "ab_speed") {
        // Two triangles pointing right, half a radius apart; the first has its tip on the centre
        // and the second at 0.5 r beyond it.
        for (int i = 0; i < 2; ++i) {
            float x = c.x - r * 0.45f + static_cast<float>(i) * r * 0.5f;
            Vec2 chev[] = {{x, c.y - r * 0.5f}, {x + r * 0.45f, c.y}, {x, c.y + r * 0.5f}};
            p_.Poly(chev, 3, tone(red));
        }
    } else if (s == "ab_crit") {
        // Four spikes on the diagonals. The base corners lie 0.5 radians to either side of the
        // tip's direction at a quarter of its distance, and the red dot drawn afterwards covers
        // the middle where they meet.
        for (int i = 0; i < 4; ++i) {
            float a = kPi / 4 + static_cast<float>(i) * kPi / 2;
            Vec2 tip{c.x + std::cos(a) * r * 0.8f, c.y + std::sin(a) * r * 0.8f};
            Vec2 l{c.x + std::cos(a + 0.5f) * r * 0.2f, c.y + std::sin(a + 0.5f) * r * 0.2f};
            Vec2 rr{c.x + std::cos(a - 0.5f) * r * 0.2f, c.y + std::sin(a - 0.5f) * r * 0.2f};
            p_.Tri(l, tip, rr, tone(gold));
        }
        p_.Circle(c, r * 0.22f, tone(red));
    } else if (s == "ab_hpboost" || s == "ab_heal") {
        // Both keys share the green cross, whose bars are 2t thick; the boost adds a small gold
        // triangle at the upper right.
        float t = r * 0.28f;
        p_.Rect(c.x - t, c.y - r * 0.6f, 2 * t, r * 1.2f, tone(green));
        p_.Rect(c.x - r * 0.6f, c.y - t, r * 1.2f, 2 * t, tone(green));
        if (s == "ab_hpboost") {
            Vec2 up[] = {{c.x + r * 0.35f, c.y - r * 0.85f},
                         {c.x + r * 0.75f, c.y - r * 0.45f},
                         {c.x + r * 0.55f, c.y - r * 0.45f}};
            p_.Poly(up, 3, tone(gold));
        }
    } else if (s == "ab_deathbomb") {
        p_.Circle({c.x, c.y + r * 0.1f}, r * 0.55f, tone(Rgb(60, 60, 70)));
        p_.Rect(c.x - r * 0.12f, c.y - r * 0.62f, r * 0.24f, r * 0.25f, tone(Rgb(120, 120, 130)));
        p_.Circle({c.x + r * 0.2f, c.y - r * 0.72f}, r * 0.12f, tone(Rgb(255, 160, 40)));
    } else {
        p_.Circle(c, r * 0.4f, tone(gold));
    }
}

// Keeps SDL's clip in step with the item while flushing as seldom as possible. clipOn_ and clip_
// mirror what the renderer was last given, so code that changes the clip directly has to put it
// back to match them, as TutorialBackdropArt does. The rectangles are compared only while clipping
// is on, since clip_ means nothing otherwise.
void UiPainter::ApplyClip(const UiDrawItem& item) {
    if (item.clipped == clipOn_ && (!clipOn_ || item.clip == clip_)) return;
    // Shapes already batched belong to the previous clip, so they must go out before it changes.
    p_.Flush();
    if (item.clipped) {
        Box b = ToBox(item.clip);
        SDL_Rect r{static_cast<int>(std::floor(b.x)), static_cast<int>(std::floor(b.y)),
                   static_cast<int>(std::ceil(b.w)), static_cast<int>(std::ceil(b.h))};
        SDL_RenderSetClipRect(p_.sdl(), &r);
    } else {
        // A null rectangle turns clipping off in SDL.
        SDL_RenderSetClipRect(p_.sdl(), nullptr);
    }
    clipOn_ = item.clipped;
    clip_ = item.clip;
}

// Draws a stick from its background's rectangle, and draws nothing if the background is missing or
// inactive. Draw calls it for sticks in the draw list and again, after the clip is lifted, for
// those without a RectTransform, so one stick is not drawn by both routes.
void UiPainter::Stick(const Joystick& stick) {
    using namespace palette;
    if (!stick.background || !stick.background->gameObject().activeInHierarchy()) return;
    UiRect bg = stick.background->screenRect();
    Box b = ToBox(bg);
    Vec2 c{b.x + b.w / 2, b.y + b.h / 2};
    // The radius has a floor of 20 pixels, and the rim below one of 3, so a tiny background still
    // gives a visible stick.
    float r = std::max(20.0f, std::min(b.w, b.h) / 2);
    p_.Circle(c, r, Rgb(20, 24, 40, 90));
    p_.Ring(c, r, std::max(3.0f, r * 0.06f), Rgb(255, 255, 255, 150));
    Vec2 h = c;
    float hr = r * 0.42f;
    if (stick.handle && stick.handle->gameObject().activeInHierarchy()) {
        Box hb = ToBox(stick.handle->screenRect());
        h = {hb.x + hb.w / 2, hb.y + hb.h / 2};
        // A handle rectangle 4 pixels wide or less is taken as having no usable size, and the knob
        // keeps 42% of the base radius.
        if (hb.w > 4) hr = std::min(hb.w, hb.h) / 2;
    } else if (stick.HasInput()) {
        // Without an active handle the knob follows the input. Vertical is subtracted because
        // screen y grows downwards: with r = 100, an input of (0.5, 1) puts the knob 50 pixels
        // right of the centre and 100 above it.
        h = {c.x + stick.Horizontal() * r, c.y - stick.Vertical() * r};
    }
    p_.Circle(h, hr, Rgb(255, 255, 255, 200));
    p_.Circle(h, hr * 0.7f, Rgb(230, 236, 250, 230));
}

// Draws the small symbol that Label places inside a line of text. c is its centre, and a size of
// 100 gives a radius of 42, so the symbol fills 84% of the size and leaves a small gap to its
// neighbours.
void UiPainter::Icon(const std::string& sheet, int index, Vec2 c, float size, float alpha) {
    using namespace palette;
    // Icon sheets: "hud" 0 coin, 1 egg; "results" 1 coin, 2 egg; any other sheet shows coins.
    bool egg = (sheet == "hud" && index == 1) || (sheet == "results" && index == 2);
    float r = size * 0.42f;
    if (egg) {
        p_.Ellipse(c, r * 0.78f, r, 0, WithAlpha(kEgg, alpha));
        p_.Ellipse({c.x - r * 0.25f, c.y - r * 0.3f}, r * 0.18f, r * 0.26f, 0,
                   WithAlpha(Rgb(255, 255, 255), alpha));
        p_.Line({c.x - r * 0.7f, c.y + r * 0.1f}, {c.x + r * 0.7f, c.y + r * 0.1f}, r * 0.15f,
                WithAlpha(kCoinDark, alpha));
        return;
    }
    p_.Circle(c, r, WithAlpha(kCoinDark, alpha));
    p_.Circle(c, r * 0.8f, WithAlpha(kCoin, alpha));
    p_.Rect(c.x - r * 0.12f, c.y - r * 0.45f, r * 0.24f, r * 0.9f, WithAlpha(kCoinDark, alpha * 0.8f));
    p_.Circle({c.x - r * 0.35f, c.y - r * 0.35f}, r * 0.15f, WithAlpha(Rgb(255, 250, 220), alpha));
}

// Settles colour, pressed state and fill share, then passes the cropped box to the art for the
// sprite key. The art functions need not know about horizontal or vertical filling, because the
// box they get is already cut.
void UiPainter::Image(const UiDrawItem& item) {
    using namespace palette;
    const auto& img = static_cast<const rg::Image&>(*item.graphic);
    SDL_Color col = FromColor(item.color);
    if (item.grey) col = Grey(col);
    // A fully transparent image ends here, before a fill is worked out or an art is looked up.
    if (col.a == 0) return;
    float alpha = item.color.a;
    const Tint tone{col, alpha, item.grey};
    Box b = ToBox(item.rect);
    // Art functions multiply their fixed margins and radii by this, so a border of 6 canvas units
    // keeps its relative thickness at different screen scales.
    float u = item.pixelsPerUnit.y;  // pixels per canvas unit
    const std::string& s = img.sprite();
    const auto* button = item.component->gameObject().GetComponent<Button>();
    bool pressed = button && button->pressed();

    // A filled image shows only its share.
    if (img.type == Image::Type::Filled && img.fillAmount() < 1) {
        // A box's y is its top edge. Cutting from the left or top keeps the corner, while the
        // right and bottom origins move it by the part removed: a 200 pixel bar at 0.25 becomes 50
        // wide and, with a Right origin, starts 150 further right.
        float f = img.fillAmount();
        if (img.fillMethod == Image::FillMethod::Horizontal) {
            float w = b.w * f;
            if (img.fillOrigin == Image::Right) b.x += b.w - w;
            b.w = w;
        } else if (img.fillMethod == Image::FillMethod::Vertical) {
            float h = b.h * f;
            if (img.fillOrigin != Image::Top) b.y += b.h - h;
            b.h = h;
        } else if (!FindArt(s)) {  // a radial image with art of its own draws its share itself
            Vec2 c{b.x + b.w / 2, b.y + b.h / 2};
            // Minus a quarter turn is the top of the circle. A fill of 0.25 sweeps from -pi/2 to
            // 0.
            float start = -kPi / 2;
            p_.Pie(c, std::min(b.w, b.h) / 2, start, start + 2 * kPi * f, tone(Rgb(255, 255, 255)));
            return;
        }
        // Drops slivers of half a pixel or less, which includes a bar with nothing in it.
        if (b.w <= 0.5f || b.h <= 0.5f) return;
    }

    // An art function that needs more than its arguments, such as TutorialBackdropArt, reads the
    // item through this pointer. It points to the caller's item, so it must be set before the art
    // runs and not be relied on after the draw list changes.
    item_ = &item;
    if (Art art = FindArt(s)) {
        (this->*art)(s, b, u, tone, pressed);
        return;
    }
    // Plain rectangles (veils, shades, loading backgrounds) and any sprite without art of its own.
    if (img.type == Image::Type::Filled && img.fillAmount() < 1) {
        // A partly filled image must use the cropped box, because item.corners still describe the
        // whole rectangle.
        p_.Rect(b.x, b.y, b.w, b.h, col);
        return;
    }
    // The unfilled case takes the four corners one by one, so the shape need not be aligned to the
    // axes. They have y growing upwards, hence the subtraction from height_.
    Vec2 q[4];
    for (int i = 0; i < 4; ++i)
        q[i] = {item.corners[i].x, height_ - item.corners[i].y};
    p_.Quad(q[0], q[1], q[2], q[3], col);
}

// Turns an art's own colour into the one to draw. Grey comes first, so the tint still applies to a
// greyed colour. 255 in the tint is neutral: 200 under a tint of 128 becomes 100. Opacity is
// scaled by alpha, not by col.a, and alpha has to lie within 0 to 1 for the result to fit a byte.
SDL_Color UiPainter::Tint::operator()(SDL_Color c) const {
    c = grey ? palette::Grey(c) : c;
    // The image's tint multiplies the art's colour.
    return SDL_Color{static_cast<uint8_t>(c.r * col.r / 255), static_cast<uint8_t>(c.g * col.g / 255),
                     static_cast<uint8_t>(c.b * col.b / 255), static_cast<uint8_t>(c.a * alpha)};
}

// Which art each sprite key is drawn with; a key not listed here (and matching no prefix) is a plain
// tinted rectangle.
UiPainter::Art UiPainter::FindArt(const std::string& sprite) {
    // Built on the first call and kept. The keys are views of string literals, which live as long
    // as the program; a key built at run time would leave a dangling view here.
    static const std::unordered_map<std::string_view, Art> kArt = {
        {"ui_panel", &UiPainter::PanelArt},
        {"reward_bar_back", &UiPainter::RewardBarArt},
        {"reward_bar_fill", &UiPainter::RewardBarArt},
        {"reward_gift", &UiPainter::RewardGiftArt},
        {"change_gun_button", &UiPainter::ChangeGunButtonArt},
        {"ui_button", &UiPainter::ButtonArt},
        {"ui_button_green", &UiPainter::ButtonArt},
        {"ui_pause_button", &UiPainter::ButtonArt},
        {"ui_card", &UiPainter::CardArt},
        {"ui_warning", &UiPainter::WarningArt},
        {"ui_ads", &UiPainter::AdsMarkArt},
        {"hud_exp_back", &UiPainter::ExpBackArt},
        {"hud_exp_fill", &UiPainter::ExpFillArt},
        {"hud_rail", &UiPainter::RailArt},
        {"hud_checkpoint", &UiPainter::CheckpointArt},
        {"hud_flag", &UiPainter::FlagArt},
        {"hud_train_marker", &UiPainter::TrainMarkerArt},
        {"hud_wave_frame", &UiPainter::CapsuleArt},
        {"hud_counter", &UiPainter::CapsuleArt},
        {"hud_arrow", &UiPainter::ArrowArt},
        {"wave_passed", &UiPainter::WaveSegmentArt},
        {"wave_playing", &UiPainter::WaveSegmentArt},
        {"wave_notpass", &UiPainter::WaveSegmentArt},
        {"icon_thunder", &UiPainter::ThunderArt},
        {"icon_boss", &UiPainter::BossIconArt},
        {"tutorial_backdrop", &UiPainter::TutorialBackdropArt},
        {"ui_setting_button", &UiPainter::SettingButtonArt},
        {"ui_toggle_on", &UiPainter::ToggleArt},
        {"ui_toggle_off", &UiPainter::ToggleArt},
        {"ui_toggle_knob", &UiPainter::KnobArt},
        {"results_halo", &UiPainter::HaloArt},
        {"results_win_art", &UiPainter::TrophyArt},
        {"results_lose_art", &UiPainter::BrokenWheelArt},
        {"results_rate_bar", &UiPainter::RateBarArt},
        {"results_marker", &UiPainter::RateMarkerArt},
        {"ui_link", &UiPainter::LinkButtonArt},
        {"revival_ring_back", &UiPainter::RevivalRingArt},
        {"revival_ring", &UiPainter::RevivalRingArt},
        {"loading_back", &UiPainter::LoadingBackArt},
        {"ui_hand", &UiPainter::HandArt},
        {"icon_coin", &UiPainter::UnitIconArt},
        {"icon_egg", &UiPainter::UnitIconArt},
    };
    // Families of keys drawn by one art: the reel frames by group, the ability icons by ability.
    static const std::pair<std::string_view, Art> kPrefixArt[] = {
        {"frame_", &UiPainter::ReelFrameArt},
        {"ab_", &UiPainter::AbilityArt},
        {"gun_", &UiPainter::GunIconArt},
    };
    // Exact keys win over prefixes, so a single key can be given its own art even when it starts
    // with a listed prefix.
    if (auto it = kArt.find(sprite); it != kArt.end()) return it->second;
    for (const auto& [prefix, art] : kPrefixArt)
        if (sprite.rfind(prefix, 0) == 0) return art;
    // Image reads null in two ways: a partly filled radial image becomes a pie, and others become
    // a plain rectangle.
    return nullptr;
}

void UiPainter::PanelArt(const std::string&, Box b, float u, const Tint& tone, bool) {
    using namespace palette;
    float r = 30 * u;
    // The edge is a larger rectangle underneath, and its radius grows by the same 6 units as its
    // sides, which keeps the border even round the corners.
    p_.RoundRect(b.x - 6 * u, b.y - 6 * u, b.w + 12 * u, b.h + 12 * u, r + 6 * u, tone(kPanelEdge));
    p_.RoundRect(b.x, b.y, b.w, b.h, r, tone(kPanel));
    p_.RoundRect(b.x + 14 * u, b.y + 14 * u, b.w - 28 * u, 110 * u, r * 0.7f, tone(Shade(kPanel, 0.12f)));
}

// Draws a dark slab with a lighter face above it. When pressed, the face sinks 6 units and the
// drop shrinks from 8 to 2. As 6 + 2 = 8, the slab's top stays at the same height in both states,
// and the button looks pushed in.
void UiPainter::ButtonArt(const std::string& s, Box b, float u, const Tint& tone, bool pressed) {
    using namespace palette;
    // The settings button has its own entry in FindArt and arrives here through SettingButtonArt,
    // with its key unchanged, to get the panel colour.
    SDL_Color base = s == "ui_button_green"                               ? kButtonGreen
                     : s == "ui_pause_button" || s == "ui_setting_button" ? kPanel
                                                                          : kButton;
    float r = std::min(b.h * 0.32f, 30 * u);
    float drop = pressed ? 2 * u : 8 * u;
    float y = b.y + (pressed ? 6 * u : 0);
    p_.RoundRect(b.x, y + drop, b.w, b.h - drop, r, tone(Shade(base, -0.35f)));
    p_.RoundRect(b.x, y, b.w, b.h - drop, r, tone(pressed ? Shade(base, -0.1f) : base));
    p_.RoundRect(b.x + 8 * u, y + 6 * u, b.w - 16 * u, (b.h - drop) * 0.38f, r * 0.7f,
                 tone(WithAlpha(Rgb(255, 255, 255), 0.22f)));
    if (s == "ui_pause_button") {
        // The bars are centred on the face, not on the box, so they sink with it. They span 32% to
        // 46% and 54% to 68% of the width, equally far from the middle.
        float bw = b.w * 0.14f, bh = (b.h - drop) * 0.46f, cy = y + (b.h - drop) / 2 - bh / 2;
        p_.Rect(b.x + b.w * 0.32f, cy, bw, bh, tone(Rgb(255, 255, 255)));
        p_.Rect(b.x + b.w * 0.54f, cy, bw, bh, tone(Rgb(255, 255, 255)));
    }
}

void UiPainter::CardArt(const std::string&, Box b, float u, const Tint& tone, bool pressed) {
    using namespace palette;
    float r = 26 * u;
    // Despite the name, a positive value moves the card down, since y grows downwards. It is added
    // to the emblem's centre too, so the whole card moves as one.
    float lift = pressed ? 6 * u : 0;
    p_.RoundRect(b.x - 5 * u, b.y - 5 * u + lift, b.w + 10 * u, b.h + 10 * u, r + 5 * u, tone(kPanelEdge));
    p_.RoundRect(b.x, b.y + lift, b.w, b.h, r, tone(Shade(kCard, -0.25f)));
    p_.RoundRect(b.x + 10 * u, b.y + 10 * u + lift, b.w - 20 * u, b.h * 0.62f, r * 0.7f, tone(kCard));
    // An emblem: a star in a ring.
    Vec2 c{b.x + b.w / 2, b.y + b.h * 0.36f + lift};
    float rr = std::min(b.w, b.h) * 0.22f;
    p_.Ring(c, rr, 6 * u, tone(kPanelEdge));
    // Five points 72 degrees apart, the first straight up. Each is two triangles from the centre,
    // with shoulders 0.6 radians (about 34 degrees) to either side, so those of neighbouring
    // points nearly meet at the 36 degree halfway line.
    for (int i = 0; i < 5; ++i) {
        float a0 = -kPi / 2 + 2 * kPi * static_cast<float>(i) / 5;
        Vec2 tip{c.x + std::cos(a0) * rr * 0.8f, c.y + std::sin(a0) * rr * 0.8f};
        Vec2 l{c.x + std::cos(a0 - 0.6f) * rr * 0.32f, c.y + std::sin(a0 - 0.6f) * rr * 0.32f};
        Vec2 rgt{c.x + std::cos(a0 + 0.6f) * rr * 0.32f, c.y + std::sin(a0 + 0.6f) * rr * 0.32f};
        p_.Tri(c, l, tip, tone(kCoin));
        p_.Tri(c, tip, rgt, tone(kCoin));
    }
}

void UiPainter::ExpBackArt(const std::string&, Box b, float u, const Tint& tone, bool) {
    using namespace palette;
    p_.RoundRect(b.x - 4 * u, b.y - 4 * u, b.w + 8 * u, b.h + 8 * u, b.h / 2 + 4 * u,
                 tone(Rgb(20, 18, 30, 200)));
    p_.RoundRect(b.x, b.y, b.w, b.h, b.h / 2, tone(Rgb(60, 56, 80)));
}

void UiPainter::ExpFillArt(const std::string&, Box b, float u, const Tint& tone, bool) {
    using namespace palette;
    if (b.w < 2) return;
    // The radius is held to half the width, so a short fill keeps valid round ends: 10 wide and 40
    // high gives a radius of 5, not 20.
    p_.RoundRect(b.x, b.y, b.w, b.h, std::min(b.h / 2, b.w / 2), tone(Rgb(70, 200, 255)));
    // The side margins take 8 units, which can be more than a short fill has, so the width is kept
    // from going negative.
    p_.RoundRect(b.x + 4 * u, b.y + 4 * u, std::max(0.0f, b.w - 8 * u), b.h * 0.3f, b.h * 0.15f,
                 tone(Rgb(200, 240, 255, 160)));
}

void UiPainter::RailArt(const std::string&, Box b, float, const Tint& tone, bool) {
    using namespace palette;
    p_.RoundRect(b.x, b.y, b.w, b.h, b.h / 2, tone(Rgb(30, 26, 40, 200)));
    p_.Rect(b.x, b.y + b.h * 0.35f, b.w, b.h * 0.3f, tone(kRail));
}

void UiPainter::CheckpointArt(const std::string&, Box b, float, const Tint& tone, bool) {
    using namespace palette;
    Vec2 c{b.x + b.w / 2, b.y + b.h / 2};
    p_.Circle(c, b.w / 2, tone(Rgb(30, 26, 40)));
    p_.Circle(c, b.w * 0.34f, tone(kPanelEdge));
}

void UiPainter::FlagArt(const std::string&, Box b, float, const Tint& tone, bool) {
    using namespace palette;
    p_.Rect(b.x + b.w * 0.2f, b.y, b.w * 0.1f, b.h, tone(Rgb(240, 240, 240)));
    Vec2 f[] = {
        {b.x + b.w * 0.3f, b.y}, {b.x + b.w, b.y + b.h * 0.22f}, {b.x + b.w * 0.3f, b.y + b.h * 0.45f}};
    p_.Poly(f, 3, tone(Rgb(230, 60, 60)));
}

void UiPainter::TrainMarkerArt(const std::string&, Box b, float u, const Tint& tone, bool) {
    using namespace palette;
    // The installed train's own figure, small, its rails on the marker's bottom edge.
    const TrainController* train = world_ ? world_->FindObjectOfType<TrainController>() : nullptr;
    // A train whose dataAsset is empty also falls through to the plain engine below.
    if (train && !train->currentInfo.dataAsset.empty()) {
        Frame f;
        // The smaller scale makes the figure fit both ways. The figure's rails lie one unit below
        // its origin, so the origin is raised by one scaled unit: a 108 by 45 marker gives min(20,
        // 15) = 15 and an origin 15 pixels above the bottom edge.
        f.sx = f.sy = std::min(b.w / kTrainFigureWidth, b.h / kTrainFigureHeight);
        f.origin = {b.x + b.w / 2, b.y + b.h - f.sy * kTrainFigureRails};
        // The figure takes just the opacity from the tone; the image's colour and grey state are
        // not passed on.
        figures_.Train(train->currentInfo.dataAsset, f, Pose{}, time_, tone.alpha);
        return;
    }
    // No train in this world: a plain little engine.
    p_.RoundRect(b.x, b.y + b.h * 0.15f, b.w * 0.8f, b.h * 0.6f, 5 * u, tone(kTrainBody));
    p_.Rect(b.x + b.w * 0.12f, b.y - b.h * 0.1f, b.w * 0.14f, b.h * 0.3f, tone(kTrainDark));
    Vec2 nose[] = {{b.x + b.w * 0.8f, b.y + b.h * 0.3f},
                   {b.x + b.w, b.y + b.h * 0.75f},
                   {b.x + b.w * 0.8f, b.y + b.h * 0.75f}};
    p_.Poly(nose, 3, tone(kTrainDark));
    for (float wx : {0.2f, 0.5f, 0.75f})
        p_.Circle({b.x + b.w * wx, b.y + b.h * 0.82f}, b.h * 0.16f, tone(kWheel));
}

void UiPainter::CapsuleArt(const std::string&, Box b, float, const Tint& tone, bool) {
    using namespace palette;
    p_.RoundRect(b.x, b.y, b.w, b.h, b.h / 2, tone(Rgb(20, 18, 30, 150)));
}

void UiPainter::WaveSegmentArt(const std::string& s, Box b, float u, const Tint& tone, bool) {
    using namespace palette;
    SDL_Color c = s == "wave_passed"    ? Rgb(90, 210, 110)
                  : s == "wave_playing" ? Rgb(255, 210, 70)
                                        : Rgb(120, 116, 130);
    if (s == "wave_playing") {
        // Runs between 0 and 1, so the halo's opacity peaks at 0.35. It is drawn under the
        // segment, which leaves a rim 4 units wide showing.
        float glow = 0.5f + 0.5f * std::sin(time_ * 6);
        p_.RoundRect(b.x - 4 * u, b.y - 4 * u, b.w + 8 * u, b.h + 8 * u, 8 * u,
                     tone(WithAlpha(c, 0.35f * glow)));
    }
    p_.RoundRect(b.x, b.y, b.w, b.h, 6 * u, tone(c));
}

void UiPainter::ThunderArt(const std::string&, Box b, float, const Tint& tone, bool) {
    using namespace palette;
    float x = b.x, y = b.y, w = b.w, h = b.h;
    Vec2 bolt1[] = {{x + w * 0.55f, y}, {x + w * 0.2f, y + h * 0.55f}, {x + w * 0.5f, y + h * 0.55f}};
    Vec2 bolt2[] = {{x + w * 0.5f, y + h * 0.45f}, {x + w * 0.8f, y + h * 0.45f}, {x + w * 0.4f, y + h}};
    p_.Poly(bolt1, 3, tone(kCoin));
    p_.Poly(bolt2, 3, tone(kCoin));
    // The two triangles overlap just between 45% and 55% of the height; this bar, from 42% to 58%,
    // joins them into one bolt.
    p_.Rect(x + w * 0.35f, y + h * 0.42f, w * 0.35f, h * 0.16f, tone(kCoin));
}

void UiPainter::BossIconArt(const std::string&, Box b, float, const Tint& tone, bool) {
    using namespace palette;
    Vec2 c{b.x + b.w / 2, b.y + b.h * 0.45f};
    p_.Circle(c, b.w * 0.4f, tone(Rgb(240, 230, 220)));
    p_.Rect(c.x - b.w * 0.22f, c.y + b.h * 0.2f, b.w * 0.44f, b.h * 0.25f, tone(Rgb(240, 230, 220)));
    p_.Circle({c.x - b.w * 0.15f, c.y}, b.w * 0.1f, tone(Rgb(200, 30, 40)));
    p_.Circle({c.x + b.w * 0.15f, c.y}, b.w * 0.1f, tone(Rgb(200, 30, 40)));
}

void UiPainter::ArrowArt(const std::string&, Box b, float, const Tint& tone, bool) {
    using namespace palette;
    Vec2 t[] = {{b.x, b.y}, {b.x + b.w, b.y}, {b.x + b.w / 2, b.y + b.h}};
    p_.Poly(t, 3, tone(Rgb(255, 255, 255)));
}

void UiPainter::WarningArt(const std::string&, Box b, float u, const Tint& tone, bool) {
    using namespace palette;
    // Swings between 0.5 and 1, which takes the red from 0.425 to 0.85 opacity. The stripes do not
    // use it and stay steady.
    float pulse = 0.75f + 0.25f * std::sin(time_ * 10);
    p_.Rect(b.x, b.y, b.w, b.h, tone(WithAlpha(Rgb(170, 20, 30), 0.85f * pulse)));
    // Stripes 30 units wide repeat every 60, so u must be above zero for the loop to advance. The
    // lower row leans the opposite way to the upper one. Slanted ends may reach past the sides of
    // the box: 15 units on the left and less than 30 on the right.
    for (float x = b.x; x < b.x + b.w; x += 60 * u) {
        Vec2 stripe[] = {{x, b.y}, {x + 30 * u, b.y}, {x + 15 * u, b.y + 14 * u}, {x - 15 * u, b.y + 14 * u}};
        p_.Poly(stripe, 4, tone(kGateStripe));
        Vec2 low[] = {{x - 15 * u, b.y + b.h - 14 * u},
                      {x + 15 * u, b.y + b.h - 14 * u},
                      {x + 30 * u, b.y + b.h},
                      {x, b.y + b.h}};
        p_.Poly(low, 4, tone(kGateStripe));
    }
}

void UiPainter::ReelFrameArt(const std::string& s, Box b, float u, const Tint& tone, bool) {
    using namespace palette;
    // An ability reel's frame, in its group's colour.
    SDL_Color c = s == "frame_bullets"     ? Rgb(255, 170, 60)
                  : s == "frame_boosts"    ? Rgb(240, 80, 70)
                  : s == "frame_healths"   ? Rgb(90, 210, 110)
                  : s == "frame_explosive" ? Rgb(190, 90, 240)
                                           : Rgb(90, 170, 255);
    float r = 24 * u;
    p_.RoundRect(b.x, b.y, b.w, b.h, r, tone(c));
    p_.RoundRect(b.x + 10 * u, b.y + 10 * u, b.w - 20 * u, b.h - 20 * u, r * 0.7f,
                 tone(Shade(kCard, -0.35f)));
}

void UiPainter::AbilityArt(const std::string& s, Box b, float, const Tint& tone, bool) {
    // Adapts AbilityIcon to the signature that FindArt's table needs; the unit scale and pressed
    // state have no effect on these icons.
    AbilityIcon(s, b, tone);
}

void UiPainter::AdsMarkArt(const std::string&, Box b, float u, const Tint& tone, bool) {
    using namespace palette;
    p_.RoundRect(b.x, b.y, b.w, b.h, 10 * u, tone(Rgb(250, 200, 60)));
    Vec2 t[] = {{b.x + b.w * 0.38f, b.y + b.h * 0.25f},
                {b.x + b.w * 0.38f, b.y + b.h * 0.75f},
                {b.x + b.w * 0.72f, b.y + b.h * 0.5f}};
    p_.Poly(t, 3, tone(Rgb(60, 40, 20)));
}

// The tutorial's darkness: everything but a round opening, the backdrop's parent, with a bright rim.
void UiPainter::TutorialBackdropArt(const std::string&, Box b, float u, const Tint& tone, bool) {
    using namespace palette;
    const SDL_Color dark = tone(Rgb(8, 10, 20, 190));
    // The fallback is an empty hole in the middle. With no parent rectangle the radius is 0, the
    // upper and lower strips meet, and the whole box is dark.
    Box hole{b.x + b.w / 2, b.y + b.h / 2, 0, 0};
    const Transform* parent = item_ ? item_->component->gameObject().transform().parent() : nullptr;
    if (const RectTransform* r = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr)
        hole = ToBox(r->screenRect());
    const float radius = std::min(hole.w, hole.h) / 2;
    const float cx = hole.x + hole.w / 2, cy = hole.y + hole.h / 2;
    const float left = cx - radius, right = cx + radius, top = cy - radius, bottom = cy + radius;
    // Four strips surround the square around the opening without overlapping, which matters
    // because the dark colour is translucent and would show darker where drawn twice. In a 1000 by
    // 600 box with a radius of 100 at the centre, the upper strip ends at y 200, the lower starts
    // at 400, and the side strips fill the rows between.
    p_.Rect(b.x, b.y, b.w, top - b.y, dark);
    p_.Rect(b.x, bottom, b.w, b.y + b.h - bottom, dark);
    p_.Rect(b.x, top, left - b.x, bottom - top, dark);
    p_.Rect(right, top, b.x + b.w - right, bottom - top, dark);
    // With no real opening there are no corners to fill and no rim to draw, and the clip has not
    // been touched yet.
    if (radius < 1) return;
    // The square's corners outside the circle: a thick ring, kept inside the square.
    p_.Flush();
    SDL_Rect square{static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
                    static_cast<int>(std::ceil(2 * radius)), static_cast<int>(std::ceil(2 * radius))};
    SDL_RenderSetClipRect(p_.sdl(), &square);
    // Half the ring's width lies on either side of its radius: 1.45 - 0.45 = 1.0 reaches the
    // opening's edge, and 1.45 + 0.45 = 1.9 passes the square's corners at 1.414. The clip cuts
    // off what would darken the strips a second time.
    p_.Ring({cx, cy}, radius * 1.45f, radius * 0.9f, dark);
    // The ring has to go out while the square clip is still set.
    p_.Flush();
    // Puts the item's clip back by hand. clipOn_ and clip_ were not changed above, so ApplyClip
    // would see nothing to do and leave the square clip in place.
    if (clipOn_) {
        Box c = ToBox(clip_);
        SDL_Rect r{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
                   static_cast<int>(std::ceil(c.w)), static_cast<int>(std::ceil(c.h))};
        SDL_RenderSetClipRect(p_.sdl(), &r);
    } else {
        SDL_RenderSetClipRect(p_.sdl(), nullptr);
    }
    // Drawn after the clip is restored, since the outer part of the rim reaches beyond the square.
    p_.Ring({cx, cy}, radius, 5 * u, tone(Rgb(255, 230, 150, 200)));
}

void UiPainter::SettingButtonArt(const std::string& s, Box b, float u, const Tint& tone, bool pressed) {
    using namespace palette;
    ButtonArt(s, b, u, tone, pressed);
    // Sinks by the same 6 units as the face in ButtonArt, so the gear stays in place on a pressed
    // button.
    Vec2 c{b.x + b.w / 2, b.y + b.h * 0.45f + (pressed ? 6 * u : 0)};
    float r = std::min(b.w, b.h) * 0.24f;
    // Eight thick spokes from the centre, 45 degrees apart. The disc drawn next hides their inner
    // parts and leaves the ends as teeth; the last disc, in the panel colour, looks like a hole.
    for (int i = 0; i < 8; ++i) {
        float a = static_cast<float>(i) * kPi / 4;
        p_.Line(c, {c.x + std::cos(a) * r * 1.35f, c.y + std::sin(a) * r * 1.35f}, r * 0.45f,
                tone(Rgb(235, 235, 245)));
    }
    p_.Circle(c, r, tone(Rgb(235, 235, 245)));
    p_.Circle(c, r * 0.45f, tone(kPanel));
}

void UiPainter::ToggleArt(const std::string& s, Box b, float u, const Tint& tone, bool) {
    using namespace palette;
    const bool on = s == "ui_toggle_on";
    p_.RoundRect(b.x - 4 * u, b.y - 4 * u, b.w + 8 * u, b.h + 8 * u, b.h / 2 + 4 * u,
                 tone(Rgb(20, 18, 30, 200)));
    p_.RoundRect(b.x, b.y, b.w, b.h, b.h / 2, tone(on ? kButtonGreen : Rgb(110, 106, 120)));
    // Without a text cache the track is still drawn, just without its word.
    if (!text_) return;
    const char* word = on ? "开" : "关";
    int px = std::max(10, static_cast<int>(b.h * 0.42f));
    Vec2 m = text_->Measure(word, px);
    // The word, Chinese for on or off, is centred at 28% of the width when on and 72% when off.
    // With a track 200 wide and a word 40 wide, x is 36 or 124 from the left edge.
    float x = on ? b.x + b.w * 0.28f - m.x / 2 : b.x + b.w * 0.72f - m.x / 2;
    text_->Draw(p_, word, px, {x, b.y + (b.h - m.y) / 2}, tone(Rgb(255, 255, 255)));
}

void UiPainter::KnobArt(const std::string&, Box b, float u, const Tint& tone, bool) {
    using namespace palette;
    Vec2 c{b.x + b.w / 2, b.y + b.h / 2};
    float r = std::min(b.w, b.h) / 2;
    // The shadow goes first and 3 units lower, so that just its lower edge shows beneath the knob.
    p_.Circle({c.x, c.y + 3 * u}, r, tone(Rgb(0, 0, 0, 90)));
    p_.Circle(c, r, tone(Rgb(250, 250, 252)));
    p_.Circle({c.x - r * 0.25f, c.y - r * 0.25f}, r * 0.3f, tone(Rgb(255, 255, 255)));
}

// Splits the runs into lines, shrinks the font until they fit, then places the lines by the
// alignment. It needs text_ for measuring as well as drawing, so without one it draws nothing,
// sprites included.
void UiPainter::Label(const UiDrawItem& item, const Text& text) {
    if (!text_ || text.runs().empty()) return;
    SDL_Color col = palette::FromColor(item.color);
    if (item.grey) col = palette::Grey(col);
    if (col.a == 0) return;
    Box b = ToBox(item.rect);
    float px = text.fontSize * item.pixelsPerUnit.y;
    // Lines of runs; a run's text may hold line breaks.
    struct Piece {
        // Points into text.runs(), so the pieces must not outlive this call or a change to the
        // text.
        const Text::Run* run;
        std::string part;
    };
    // Starts with one empty line, so lines.back() is valid from the first run on.
    std::vector<std::vector<Piece>> lines(1);
    for (const Text::Run& r : text.runs()) {
        if (r.kind == Text::Run::Kind::Sprite) {
            lines.back().push_back({&r, {}});
            continue;
        }
        size_t start = 0;
        // Cuts the run at its line breaks. The last piece joins the line that the next run
        // continues. "a\n\nb" gives "a", an empty piece and "b", and the empty line still takes
        // its full height.
        while (true) {
            size_t nl = r.text.find('\n', start);
            lines.back().push_back(
                {&r, r.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start)});
            if (nl == std::string::npos) break;
            lines.emplace_back();
            start = nl + 1;
        }
    }
    // A sprite counts as 1.05 times the font size, which must match the advance in the drawing
    // loop below, or centred and right-aligned lines would be off.
    auto widthOf = [&](const std::vector<Piece>& line, int size) {
        float w = 0;
        for (const Piece& p : line)
            w += p.run->kind == Text::Run::Kind::Sprite ? static_cast<float>(size) * 1.05f
                                                        : text_->Measure(p.part, size).x;
        return w;
    };
    // Shrink to fit the rectangle rather than spill out of it.
    int size = std::max(8, static_cast<int>(px));
    // Each try cuts the size to 88%, rounded down, until the text fits or the size is 10 or less:
    // 40 goes 35, 30, 26 and so on to 10. Twelve tries bound the measuring, so a start at 100
    // stops at 19 even if that is still too large. The height may exceed the box by a quarter
    // before it counts as too tall.
    for (int tries = 0; tries < 12; ++tries) {
        float widest = 0;
        for (const auto& line : lines)
            widest = std::max(widest, widthOf(line, size));
        float tall = static_cast<float>(size) * 1.2f * static_cast<float>(lines.size());
        if ((widest <= b.w + 1 && tall <= b.h * 1.25f + 1) || size <= 10) break;
        size = std::max(10, static_cast<int>(static_cast<float>(size) * 0.88f));
    }
    float lineH = static_cast<float>(size) * 1.2f;
    float totalH = lineH * static_cast<float>(lines.size());
    using A = Text::Alignment;
    A a = text.alignment;
    bool top = a == A::TopLeft || a == A::Top || a == A::TopRight;
    bool bottom = a == A::BottomLeft || a == A::Bottom || a == A::BottomRight;
    bool left = a == A::TopLeft || a == A::Left || a == A::BottomLeft;
    bool right = a == A::TopRight || a == A::Right || a == A::BottomRight;
    // Text that is neither top nor bottom aligned is centred. If the block is taller than the box,
    // the offset turns negative and it spills equally above and below.
    float y = top ? b.y : bottom ? b.y + b.h - totalH : b.y + (b.h - totalH) / 2;
    for (const auto& line : lines) {
        // Measured again at the final size, since each line is aligned by its own width.
        float w = widthOf(line, size);
        float x = left ? b.x : right ? b.x + b.w - w : b.x + (b.w - w) / 2;
        for (const Piece& p : line) {
            if (p.run->kind == Text::Run::Kind::Sprite) {
                // The centre lies 0.52 of the size in, about half of the 1.05 advance. The icon
                // takes the item's opacity but not its colour, so coins and eggs keep their own
                // colours inside tinted or greyed text.
                Icon(text.spriteSheet, p.run->spriteIndex,
                     {x + static_cast<float>(size) * 0.52f, y + lineH / 2}, static_cast<float>(size),
                     item.color.a);
                x += static_cast<float>(size) * 1.05f;
                continue;
            }
            Vec2 m = text_->Measure(p.part, size);
            text_->Draw(p_, p.part, size, {x, y + (lineH - m.y) / 2}, col);
            x += m.x;
        }
        y += lineH;
    }
}

}  // namespace rg
