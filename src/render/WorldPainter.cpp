/*
 * Paints one frame of the world from its live components. Draw takes the view from the main
 * camera, sorts the enabled components into lists by kind and paints these back to front: scenery,
 * stations, the tunnel's inside, figures, guns, pickups, bullets and effects, then the tunnel's
 * front, bars, texts and the low-health glow. The helpers rely on the view, frame number and time
 * that Draw sets first, so they make sense only within it. Seed trails, watched hit points and the
 * lift of floating texts outlive a frame; they are keyed by instance id and dropped after 120
 * frames unseen.
 */
#include "render/WorldPainter.h"

#include <algorithm>
#include <cmath>

#include "bosses/BaseBoss.h"
#include "core/Egg.h"
#include "enemies/ExpSeed.h"
#include "enemies/RangedFlyEnemy.h"
#include "level/Paralax.h"
#include "level/Station.h"
#include "level/Tunnel.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"
#include "platform/world/ParticleEffect.h"
#include "platform/world/World.h"
#include "pooling/FloatingText.h"
#include "render/GunPainter.h"
#include "render/LabelLayout.h"
#include "render/Palette.h"
#include "render/TextCache.h"
#include "train/TrainController.h"
#include "ui/HealBar.h"
#include "weapons/BaseBullet.h"
#include "weapons/BaseGun.h"
#include "weapons/BulletDef.h"
#include "weapons/CharacterController.h"

namespace rg {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDeg = kPi / 180.0f;

// A fixed pseudo-random value in [0, 1) for feature i of a layer (the scenery repeats exactly).
float H(int i, int salt) {
    // Hashes the index and the salt together and keeps the low 24 bits, so the result stays below
    // 1. Unsigned arithmetic wraps harmlessly, so any int works as a salt, including an instance
    // id. Different salts give one feature unrelated values for its place, height and size.
    uint32_t x = static_cast<uint32_t>(i) * 73856093u ^ static_cast<uint32_t>(salt) * 19349663u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    return static_cast<float>(x & 0xffffff) / 16777216.0f;
}

// Case-sensitive, and matches anywhere in the name. Callers test several words in turn and take
// the first hit, so the order of their tests matters.
bool Contains(const std::string& s, const char* word) {
    return s.find(word) != std::string::npos;
}

// A figure in the "Fx" sorting layer (a flier over a gate).
constexpr float kHitFlashSeconds = 0.12f;
constexpr float kBoothPastGate = 1.9f;    // the checkpoint booth's centre, from the right gate
constexpr float kLabelGap = 2;            // pixels between lifted texts
constexpr float kLabelGapBeside = 0.5f;   // the room beside a text, as a share of its height
constexpr float kLabelSettle = 3;         // pixels a lifted text sinks back per frame once it has room
constexpr float kLabelMinShare = 0.026f;  // the least text size, as a share of the screen's short side

// Looks up through the parents, so a skeleton below its flier's object is recognised too. Anything
// without such a flier counts as not in front.
bool InFrontLayer(const Component& figure) {
    const auto* flier = figure.gameObject().GetComponentInParent<RangedFlyEnemy>();
    return flier && flier->sortingGroup == "Fx";
}

}  // namespace

// Turns a world point into painter pixels. The camera measures y from the bottom and the painter
// from the top, so y is flipped: in a 720-high view, 100 becomes 620. From here on, adding to y
// means moving down.
Vec2 WorldPainter::S(Vec3 world) const {
    Vec3 s = v_.camera->WorldToScreenPoint(world);
    return {s.x, v_.height - s.y};
}

// Builds the local frame a figure is drawn in. Scales become pixels per local unit and keep their
// signs, so a negative one mirrors the figure; degrees become radians.
Frame WorldPainter::FrameOf(const Transform& t, float extraSx, float extraSy) const {
    Frame f;
    f.origin = S(t.position());
    Vec3 scale = t.lossyScale();
    f.sx = v_.ppu * scale.x * extraSx;
    f.sy = v_.ppu * scale.y * extraSy;
    f.angle = t.eulerAngles().z * kDeg;
    return f;
}

// The frame counter advances even when there is no camera and nothing is painted, because the kept
// trails, hit points and labels measure their age in frames.
void WorldPainter::Draw(const World& world, int width, int height) {
    ++frame_;
    drawnFigures_ = 0;
    const Camera* camera = Camera::Main(world);
    if (!camera) return;
    v_.camera = camera;
    v_.width = static_cast<float>(width);
    v_.height = static_cast<float>(height);
    // Pixels per world unit: a view 10 units high on 720 pixels gives 72. World-sized art is
    // multiplied by this.
    v_.ppu = v_.height / camera->viewHeight();
    Vec3 bl = camera->ScreenToWorldPoint({0, 0, 10}),
         tr = camera->ScreenToWorldPoint({v_.width, v_.height, 10});
    v_.left = bl.x;
    v_.bottom = bl.y;
    v_.right = tr.x;
    v_.top = tr.y;
    time_ = static_cast<float>(world.time().time());

    // The lists hold plain pointers found in this frame, so they are emptied before refilling;
    // keeping them could leave pointers to destroyed components.
    for (auto* list : {&layers_, &skeletons_, &guns_, &riders_, &bullets_, &seeds_, &eggs_, &effects_, &bars_,
                       &texts_, &stations_, &tunnels_})
        list->clear();
    train_ = nullptr;
    // A component joins the list of the first type it matches, so a type that could match two
    // tests must come before the broader one.
    for (Component* c : world.FindObjectsOfType<Component>()) {
        if (!c->enabled()) continue;
        if (dynamic_cast<Paralax*>(c))
            layers_.push_back(c);
        else if (auto* s = dynamic_cast<SkeletonAnimation*>(c)) {
            // A screen-space skeleton is caught by this branch and dropped, so it is not painted
            // as part of the world.
            if (!s->isScreenSpace() && s->valid()) skeletons_.push_back(c);
        } else if (dynamic_cast<BaseGun*>(c))
            guns_.push_back(c);
        else if (dynamic_cast<CharacterController*>(c))
            riders_.push_back(c);
        else if (dynamic_cast<BaseBullet*>(c))
            bullets_.push_back(c);
        else if (dynamic_cast<ExpSeed*>(c))
            seeds_.push_back(c);
        else if (dynamic_cast<rg::Egg*>(c))
            eggs_.push_back(c);
        else if (dynamic_cast<ParticleEffect*>(c) && !c->gameObject().GetComponent<RectTransform>())
            effects_.push_back(c);
        else if (dynamic_cast<HealBar*>(c))
            bars_.push_back(c);
        else if (dynamic_cast<FloatingText*>(c))
            texts_.push_back(c);
        else if (dynamic_cast<rg::Station*>(c))
            stations_.push_back(c);
        else if (dynamic_cast<rg::Tunnel*>(c))
            tunnels_.push_back(c);
        else if (dynamic_cast<TrainController*>(c))
            train_ = c;
    }

    // Farthest first, by larger z. The sort is not stable, so layers need different z values for a
    // fixed order. Scenery also relies on this order to tell what lies behind the ground.
    std::sort(layers_.begin(), layers_.end(), [](const Component* a, const Component* b) {
        return a->transform().position().z > b->transform().position().z;
    });
    // Inside a tunnel its rock and bore hide a wide band of the screen: the sky and scenery are painted
    // only above and below it (the software renderer's fills are most of a frame).
    int hiddenTop = 0, hiddenBottom = 0;
    // With rows 150 to 500 hidden on a 720-high screen, the scenery is painted in strips of 150
    // and 220 rows. The rows between keep their old pixels until the two Tunnel passes cover them,
    // so both passes must follow.
    if (HiddenByTunnel(hiddenTop, hiddenBottom)) {
        const int w = static_cast<int>(v_.width), h = static_cast<int>(v_.height);
        for (SDL_Rect clip : {SDL_Rect{0, 0, w, hiddenTop}, SDL_Rect{0, hiddenBottom, w, h - hiddenBottom}})
            if (clip.h > 0) Scenery(clip);
    } else {
        Scenery(
            SDL_Rect{0, 0, static_cast<int>(std::ceil(v_.width)), static_cast<int>(std::ceil(v_.height))});
    }
    // Scenery leaves its last clip set; without this reset everything after it would be cut to
    // that strip.
    p_.Clip(nullptr);
    for (const Component* s : stations_)
        StationBuilding(*s);
    // First pass, the tunnel's inside only. The second pass comes after the figures, so the train
    // ends up between the back wall and the front.
    for (const Component* t : tunnels_)
        Tunnel(*t, false);

    // Figures back to front: farther (higher z, then higher on the field) first; a flier passing over a
    // gate is drawn in front of everything.
    std::stable_sort(skeletons_.begin(), skeletons_.end(), [](const Component* a, const Component* b) {
        // When just one of the two is in front, returning fb puts the other first. The stable sort
        // keeps figures of equal depth and height in their list order, so they do not swap from
        // this step.
        bool fa = InFrontLayer(*a), fb = InFrontLayer(*b);
        if (fa != fb) return fb;
        Vec3 pa = a->transform().position(), pb = b->transform().position();
        if (pa.z != pb.z) return pa.z > pb.z;
        return pa.y > pb.y;
    });
    for (const Component* s : skeletons_)
        Figure(*s, time_);
    // A rider with a skeleton was already painted as a figure. One without gets a rider in the
    // default pose so that it still shows.
    for (const Component* r : riders_) {
        const GameObject& o = r->gameObject();
        if (o.GetComponentInChildren<SkeletonAnimation>()) continue;
        figures_.Rider(FrameOf(o.transform()), Pose{}, time_, 1);
        ++drawnFigures_;
    }
    for (const Component* g : guns_)
        GunAt(*g, time_);
    for (const Component* e : eggs_)
        Egg(*e);
    for (const Component* s : seeds_)
        Seed(*s);
    for (const Component* b : bullets_)
        Bullet(*b);
    for (const Component* e : effects_)
        Effect(*e);
    // Second pass: rock, portals and shade go over the figures, bullets and effects. Bars and
    // texts follow, so the tunnel does not cover them.
    for (const Component* t : tunnels_)
        Tunnel(*t, true);
    for (const Component* b : bars_)
        Bar(*b);
    FloatingLabels();
    LowHealthGlow();
    // Forget the trails of seeds, the hit points of figures and the texts gone for a while.
    if (frame_ % 120 == 0) {
        // A seed has an entry in two maps, so both are erased together; dropping just the frame
        // number would leave its trail behind for good.
        std::erase_if(trailFrame_, [&](const auto& kv) {
            if (frame_ - kv.second < 120) return false;
            trails_.erase(kv.first);
            return true;
        });
        std::erase_if(hits_, [&](const auto& kv) { return frame_ - kv.second.seen >= 120; });
        std::erase_if(labels_, [&](const auto& kv) { return frame_ - kv.second.seen >= 120; });
    }
}

// Paints sky and layers inside one strip of the screen. It expects layers_ to be sorted far to
// near, since "before the ground in the list" is taken to mean "behind the ground", and it leaves
// the clip changed for the caller to reset.
void WorldPainter::Scenery(const SDL_Rect& clip) {
    // The ground's field is opaque from its top down to the bottom of the screen: the sky and the layers
    // behind it are painted only above it (a pixel of overlap), where they show.
    auto ground = std::find_if(layers_.begin(), layers_.end(),
                               [](const Component* c) { return Contains(c->gameObject().name(), "Ground"); });
    SDL_Rect back = clip;
    if (ground != layers_.end()) {
        // The extra row keeps the background under a partly covered row: a field top at 410.6
        // gives 411, so row 410 still gets its sky.
        const int top =
            static_cast<int>(std::floor(S({0, GroundFieldTop((*ground)->gameObject()), 0}).y)) + 1;
        // Cuts the background at the field's top but never below zero height. For a strip from 500
        // to 720 with the field top at 300, the result is 0 and no sky is painted there.
        back.h = std::max(0, std::min(clip.y + clip.h, top) - clip.y);
    }
    p_.Clip(&back);
    if (back.h > 0) Sky();
    for (auto it = layers_.begin(); it != layers_.end(); ++it) {
        // From the ground on, the whole strip is open again, because the ground and the layers
        // nearer than it reach below the field's top. Without a ground layer this does not happen
        // and the background clip already equals the strip.
        if (it == ground) p_.Clip(&clip);
        if (it < ground && back.h <= 0) continue;
        auto* layer = static_cast<const Paralax*>(*it);
        Layer(layer->gameObject(), layer->length, layer->transform().position().z);
    }
}

// Shared by Scenery, which cuts the sky here, and Layer, which starts the field here. If the two
// used different heights, a bare or doubly painted band would appear.
float WorldPainter::GroundFieldTop(const GameObject& layer) {
    return layer.transform().position().y + 3.5f;
}

// Looks for a tunnel that spans the whole screen width with at least a pixel to spare on each
// side, and reports the rows its rock and bore cover. The two results are meaningful only when it
// returns true. The bore's top moves with the tunnel, while its end is a fixed world height.
bool WorldPainter::HiddenByTunnel(int& top, int& bottom) const {
    for (const Component* c : tunnels_) {
        const auto& tunnel = static_cast<const rg::Tunnel&>(*c);
        float x0 = tunnel.EntranceWorldX(), x1 = tunnel.ExitWorldX();
        if (x1 < x0) std::swap(x0, x1);
        const float boreTop = tunnel.transform().position().y + kTunnelBoreTop;
        Vec2 a = S({x0, boreTop + kTunnelRock, 0}), b = S({x1, kTunnelBoreEnd, 0});
        // Whole rows only, a pixel inside the opaque rock and bore on each side.
        if (a.x > -1 || b.x < v_.width + 1) continue;
        // Rounds inward on both sides so that only fully covered rows are skipped: edges at 150.3
        // and 500.7 give 152 and 499.
        top = static_cast<int>(std::ceil(a.y)) + 1;
        bottom = static_cast<int>(std::floor(b.y)) - 1;
        if (bottom > top) return true;
    }
    return false;
}

void WorldPainter::Sky() {
    using namespace palette;
    p_.Gradient(0, 0, v_.width, v_.height * 0.72f, kSkyTop, kSkyBottom);
    // Flat colour below the gradient, one pixel taller than needed so that rounding leaves no open
    // row at the bottom.
    p_.Rect(0, v_.height * 0.72f, v_.width, v_.height * 0.28f + 1, kSkyBottom);
    Vec2 sun{v_.width * 0.78f, v_.height * 0.3f};
    p_.Glow(sun, v_.height * 0.22f, WithAlpha(kSun, 0.55f), WithAlpha(kSun, 0));
    p_.Circle(sun, v_.height * 0.06f, kSun);
}

// Picks the scenery by a word in the object's name, first match wins, and repeats it every length
// units across the view. Features depend on their index and not on the tile number, so all tiles
// look alike and a layer shifted by one whole length shows no jump.
void WorldPainter::Layer(const GameObject& layer, float length, float) {
    using namespace palette;
    // The tile range divides by length; a tiny or zero length would give an enormous or undefined
    // number of tiles.
    if (length <= 0.5f) return;
    const std::string& name = layer.name();
    const float x = layer.transform().position().x;
    const float y = layer.transform().position().y;
    // Tiles needed to cover the view, plus one on either side for features that stick out of their
    // tile. With length 20, x = -3 and a view from -10 to 10, this gives tiles -2 to 1.
    const int k0 = static_cast<int>(std::floor((v_.left - x) / length)) - 1;
    const int k1 = static_cast<int>(std::floor((v_.right - x) / length)) + 1;
    auto W = [&](float wx, float wy) { return S({wx, wy, 0}); };

    if (Contains(name, "Sky")) {
        for (int k = k0; k <= k1; ++k)
            for (int i = 0; i < 6; ++i) {
                float cx =
                    x + length * static_cast<float>(k) + length * (static_cast<float>(i) + H(i, 1)) / 6;
                float cy = y + 2.4f * H(i, 2);
                float s = 0.6f + 0.7f * H(i, 3);
                // A cloud is four overlapping puffs in a row, with the middle two raised to make a
                // rounded top.
                for (int b = 0; b < 4; ++b) {
                    float bx = cx + (static_cast<float>(b) - 1.5f) * 0.55f * s;
                    float by = cy + (b == 1 || b == 2 ? 0.25f * s : 0.0f);
                    p_.Ellipse(W(bx, by), v_.ppu * 0.55f * s, v_.ppu * 0.36f * s, 0, kCloud);
                }
            }
        return;
    }
    if (Contains(name, "Mountain")) {
        float base = y - 1.2f;
        for (int k = k0; k <= k1; ++k)
            for (int i = 0; i < 7; ++i) {
                float cx =
                    x + length * static_cast<float>(k) + length * (static_cast<float>(i) + H(i, 4)) / 7;
                float h = 1.8f + 1.6f * H(i, 5), w = 3.2f + 2.5f * H(i, 6);
                Vec2 pts[] = {W(cx - w, base), W(cx, base + h), W(cx + w, base)};
                p_.Poly(pts, 3, Mix(kMountainFar, kSkyBottom, 0.15f * H(i, 7)));
                float c = 0.26f;
                // The snow cap reuses the mountain's slopes: at 26 percent below the peak the
                // half-width is 26 percent of w, so its corners lie on the edges. For h = 2 and w
                // = 4 they sit 1.48 above the base and 1.04 from the middle.
                Vec2 cap[] = {W(cx - w * c, base + h * (1 - c)), W(cx, base + h),
                              W(cx + w * c, base + h * (1 - c))};
                p_.Poly(cap, 3, kMountainSnow);
            }
        // Fills everything under the peaks, starting one pixel higher so that no gap shows along
        // the base. The hills do the same, which also hides the lower halves of their ellipses.
        p_.Rect(0, W(0, base).y - 1, v_.width, v_.height - W(0, base).y + 1, kMountainFar);
        return;
    }
    if (Contains(name, "Hill")) {
        float base = y + 0.8f;
        for (int k = k0; k <= k1; ++k)
            for (int i = 0; i < 9; ++i) {
                float cx =
                    x + length * static_cast<float>(k) + length * (static_cast<float>(i) + H(i, 8)) / 9;
                float rx = 2.2f + 1.5f * H(i, 9), ry = 0.7f + 0.7f * H(i, 10);
                p_.Ellipse(W(cx, base), v_.ppu * rx, v_.ppu * ry, 0, i % 2 ? kHill : kHillDark);
                if (H(i, 11) > 0.4f) {
                    // The trunk stands at most half the hill's half-width from its middle. The
                    // ellipse is still 0.87 of its height there, above the trunk's foot at 0.6, so
                    // a tree does not float.
                    float tx = cx + (H(i, 12) - 0.5f) * rx;
                    float ty = base + ry * 0.6f;
                    p_.Line(W(tx, ty), W(tx, ty + 0.5f), v_.ppu * 0.08f, kTreeTrunk);
                    p_.Circle(W(tx, ty + 0.7f), v_.ppu * 0.3f, kTreeLeaf);
                    p_.Circle(W(tx + 0.12f, ty + 0.85f), v_.ppu * 0.22f, Mix(kTreeLeaf, kHill, 0.3f));
                }
            }
        p_.Rect(0, W(0, base).y - 1, v_.width, v_.height - W(0, base).y + 1, kHillDark);
        return;
    }
    if (Contains(name, "Ground")) {
        // The field the enemies walk on, then the earth under the track.
        float fieldTop = GroundFieldTop(layer), dirtTop = y + 0.9f;
        Vec2 a = W(0, fieldTop), b = W(0, dirtTop);
        p_.Gradient(0, a.y, v_.width, b.y - a.y, Mix(kGrass, kHill, 0.4f), kGrass);
        p_.Gradient(0, b.y, v_.width, v_.height - b.y + 1, kGround, kGroundDark);
        for (int k = k0; k <= k1; ++k)
            for (int i = 0; i < 18; ++i) {
                float gx =
                    x + length * static_cast<float>(k) + length * (static_cast<float>(i) + H(i, 13)) / 18;
                // Keeps grass tufts 0.2 away from both edges of the field: with the field from y +
                // 0.9 to y + 3.5, they grow between y + 1.1 and y + 3.3.
                float gy = dirtTop + 0.2f + (fieldTop - dirtTop - 0.4f) * H(i, 14);
                Vec2 g = W(gx, gy);
                float s = v_.ppu * (0.06f + 0.05f * H(i, 15));
                p_.Tri({g.x - s, g.y}, {g.x - s * 0.3f, g.y - s * 2.6f}, {g.x + s * 0.2f, g.y}, kHillDark);
                p_.Tri({g.x, g.y}, {g.x + s * 0.8f, g.y - s * 2.0f}, {g.x + s * 1.2f, g.y}, kHillDark);
                if (H(i, 16) > 0.6f) {
                    Vec2 st = W(gx + 0.5f, y + 0.2f + 0.5f * H(i, 17));
                    p_.Ellipse(st, s * 1.6f, s, 0, kGroundDark);
                }
            }
        return;
    }
    if (Contains(name, "Track")) {
        float rail = y - 0.05f;
        Vec2 top = W(0, rail + 0.08f), bot = W(0, rail - 0.3f);
        p_.Rect(0, top.y, v_.width, bot.y - top.y, kBallast);
        float spacing = 0.55f;
        // Rounded down: a length of 20 gives 36 sleepers, and the last gap of the tile takes what
        // remains. A length that is a multiple of the spacing keeps the gaps even.
        int n = static_cast<int>(length / spacing);
        for (int k = k0; k <= k1; ++k)
            for (int i = 0; i < n; ++i) {
                float sx = x + length * static_cast<float>(k) + spacing * static_cast<float>(i);
                Vec2 s0 = W(sx - 0.16f, rail - 0.02f), s1 = W(sx + 0.16f, rail - 0.16f);
                p_.Rect(s0.x, s0.y, s1.x - s0.x, s1.y - s0.y, kSleeper);
            }
        Vec2 r0 = W(0, rail + 0.04f), r1 = W(0, rail - 0.04f);
        p_.Rect(0, r0.y, v_.width, r1.y - r0.y, kRail);
        p_.Rect(0, r0.y, v_.width, (r1.y - r0.y) * 0.35f, Mix(kRail, Rgb(255, 255, 255), 0.6f));
        return;
    }
    // A layer this painter has no art for: a soft band so it is still seen.
    Vec2 a = W(0, y + 0.5f), b = W(0, y - 0.5f);
    p_.Rect(0, a.y, v_.width, b.y - a.y, WithAlpha(kHill, 0.6f));
}

// Laid out in the station's local units and mapped through its frame, so the building follows the
// object's position, scale and rotation. Later shapes cover earlier ones.
void WorldPainter::StationBuilding(const Component& c) {
    using namespace palette;
    const auto& station = static_cast<const rg::Station&>(c);
    Frame f = FrameOf(station.transform());
    auto quad = [&](float x0, float y0, float x1, float y1, SDL_Color col) {
        p_.Quad(f.P(x0, y0), f.P(x1, y0), f.P(x1, y1), f.P(x0, y1), col);
    };
    if (station.isCheckpointLook) {
        // A checkpoint: a watch booth just past the right gate, where the train standing between the
        // gates does not hide it.
        const float bx = station.offset + kBoothPastGate;
        // The booth is 1.8 wide around bx. With an offset of 3 the centre is 4.9 and the walls run
        // from 4.0 to 5.8.
        quad(bx - 0.9f, -2.3f, bx + 0.9f, -0.2f, Mix(kStationWall, kGate, 0.4f));
        Vec2 roof[] = {f.P(bx - 1.2f, -0.2f), f.P(bx, 0.6f), f.P(bx + 1.2f, -0.2f)};
        p_.Poly(roof, 3, kStationRoof);
        quad(bx - 0.45f, -1.2f, bx + 0.45f, -0.6f, kTrainWindow);
        return;
    }
    quad(-5.2f, -2.35f, 5.2f, -2.05f, kStationPlatform);
    quad(-4.6f, -2.05f, 4.6f, 1.7f, kStationWall);
    Vec2 roof[] = {f.P(-5.2f, 1.6f), f.P(-4.0f, 2.7f), f.P(4.0f, 2.7f), f.P(5.2f, 1.6f)};
    p_.Poly(roof, 4, kStationRoof);
    for (int i = 0; i < 5; ++i) {
        float wx = -3.8f + 1.9f * static_cast<float>(i);
        quad(wx - 0.45f, -0.2f, wx + 0.45f, 1.1f, Mix(kTrainWindow, kSkyTop, 0.3f));
        quad(wx - 0.5f, -0.28f, wx + 0.5f, -0.2f, kGate);
    }
    quad(-0.55f, -2.05f, 0.55f, -0.6f, kStationRoof);
    // The station's sign.
    quad(-1.6f, 1.8f, 1.6f, 2.45f, kPanel);
    if (text_) WorldText("车站", f.P(0, 2.12f), v_.ppu * 0.5f, kTrainTrim);
}

// Called twice per frame. With front false it paints the bore and lamps behind the figures; with
// front true it paints rock, hill, shade and portals over them.
void WorldPainter::Tunnel(const Component& c, bool front) {
    using namespace palette;
    const auto& tunnel = static_cast<const rg::Tunnel&>(c);
    float x0 = tunnel.EntranceWorldX(), x1 = tunnel.ExitWorldX();
    // The exit may lie left of the entrance, and what follows needs x0 to be the left end. The
    // margin of 3 in the next test covers the hill and portals, which reach past the ends.
    if (x1 < x0) std::swap(x0, x1);
    if (x1 < v_.left - 3 || x0 > v_.right + 3) return;
    const float ground = -3.75f, top = tunnel.transform().position().y + kTunnelBoreTop;
    Vec2 a = S({x0, top, 0}), b = S({x1, ground, 0});
    if (!front) {
        b = S({x1, kTunnelBoreEnd, 0});  // the bore ends at the track, which stays in sight
        // The bore: dark walls with lamps along them, scrolling with the tunnel.
        p_.Gradient(a.x, a.y, b.x - a.x, b.y - a.y, kTunnelDark, Mix(kTunnelDark, kTunnelStone, 0.45f));
        // Lamps are placed from the tunnel's left end and not from the screen, so they scroll with
        // it. A tunnel from 0 to 12 has them at 2, 6 and 10; those out of view are skipped.
        for (float lx = x0 + 2; lx < x1 - 1; lx += 4) {
            if (lx < v_.left - 1 || lx > v_.right + 1) continue;
            Vec2 l = S({lx, top - 1.2f, 0});
            p_.Glow(l, v_.ppu * 0.9f, WithAlpha(Rgb(255, 200, 120), 0.35f), WithAlpha(Rgb(255, 200, 120), 0));
            p_.Circle(l, v_.ppu * 0.1f, Rgb(255, 230, 170));
        }
        return;
    }
    // The hill the tunnel runs through: rock over the bore, grass on top, a stone portal at each end.
    Vec2 rockTop = S({x0, top + kTunnelRock, 0});
    p_.Rect(a.x, rockTop.y, b.x - a.x, a.y - rockTop.y, kTunnelStone);
    Vec2 hill[] = {S({x0 - 0.6f, top + 0.8f, 0}), S({x0 + 1.2f, top + 1.7f, 0}),
                   S({x1 - 1.2f, top + 1.7f, 0}), S({x1 + 0.6f, top + 0.8f, 0})};
    p_.Poly(hill, 4, kHillDark);
    // A faint dark wash over the opening. Coming after the figures, it shades whatever is inside
    // the tunnel.
    p_.Rect(a.x, a.y, b.x - a.x, b.y - a.y, WithAlpha(kTunnelDark, 0.18f));
    for (float ex : {x0, x1}) {
        Vec2 e0 = S({ex - 0.45f, top + 0.8f, 0}), e1 = S({ex + 0.45f, ground, 0});
        p_.Rect(e0.x, e0.y, e1.x - e0.x, e1.y - e0.y, Mix(kTunnelStone, kStationWall, 0.25f));
        for (int i = 1; i < 8; ++i) {
            Vec2 s0 = S({ex - 0.45f, top + 0.8f - 0.8f * static_cast<float>(i), 0});
            p_.Rect(e0.x, s0.y, e1.x - e0.x, 3, Mix(kTunnelStone, kTunnelDark, 0.5f));
        }
    }
}

// Paints one skeleton by its family. Figures more than 6 units outside the view are skipped before
// the hit check, so their stored hit points grow stale; on return they count as newly seen and do
// not flash for damage taken out of view.
void WorldPainter::Figure(const Component& c, float time) {
    const auto& s = static_cast<const SkeletonAnimation&>(c);
    const Transform& t = s.transform();
    Vec3 p = t.position();
    if (p.x < v_.left - 6 || p.x > v_.right + 6) return;
    Frame f = FrameOf(t, s.scaleX, s.scaleY);
    Pose pose = Pose::Of(s);
    if (HitFlash(s)) pose.flash = true;
    const std::string& name = s.skeletonDataName();
    ++drawnFigures_;
    FigurePainter::Family family = FigurePainter::FamilyOf(name);
    if (family == FigurePainter::Family::Train) {
        figures_.Train(name, f, pose, time, 1);
        // The funnel puffs of itself, unless the train's travel smoke plays (drawn as an effect).
        const TrainController* train = s.gameObject().GetComponentInParent<TrainController>();
        const ParticleEffect* travelSmoke = train ? train->smokeTrainFx.get() : nullptr;
        // Both rise from the funnel where the train's catalogue entry places its smoke.
        if (travelSmoke && (!travelSmoke->isPlaying() || !travelSmoke->gameObject().activeInHierarchy())) {
            // Reached when the train has a travel smoke that is stopped or inactive. Its position
            // is converted to the figure's own units so that the puffs rise from the same point as
            // the effect would.
            const Vec3 local = t.InverseTransformPoint(travelSmoke->transform().position());
            figures_.TrainSmoke(f, {local.x, local.y}, pose, time, 1);
        }
        return;
    }
    if (family == FigurePainter::Family::Gun) {
        // The barrel follows the gun's aim, whatever part of the gun turns.
        if (const BaseGun* gun = s.gameObject().GetComponent<BaseGun>()) {
            if (const Transform* pivot = AimPivot(*gun)) f.origin = S(pivot->position());
            // A mirrored gun has a negative horizontal scale. It is turned into a positive scale
            // with the angle negated: an aim of 30 degrees at scale -72 becomes -30 degrees at 72.
            f.angle = AimAngle(*gun) * kDeg * (f.sx < 0 ? -1.0f : 1.0f);
            if (f.sx < 0) f.sx = -f.sx;
        }
        const bool firing = pose.kind == Pose::Kind::Attack;
        // The recoil is strongest as the attack begins (phase 0 gives 1) and eases to 0 as the
        // phase reaches 1.
        figures_.Gun(name, f, firing ? 1 - pose.phase : 0, firing, time, 1);
        return;
    }
    // The ally painter gets the first try and reports whether it drew the figure; the general
    // drawing is the fallback.
    if (allies_.Draw(s, f, pose, time)) return;
    figures_.Draw(name, f, pose, time, 1);
}

// The aim: the aim pivot's angle, else the gun's own.
float WorldPainter::AimAngle(const BaseGun& gun) {
    if (const Transform* pivot = AimPivot(gun)) return pivot->eulerAngles().z;
    return gun.transform().eulerAngles().z;
}

// The transform the barrel turns with: the arm point's parent.
const Transform* WorldPainter::AimPivot(const BaseGun& gun) {
    return gun.ikMove ? gun.ikMove->transform().parent() : nullptr;
}

// Paints guns that have no skeleton. One with a skeleton is handled by Figure, and painting it
// here too would show it twice.
void WorldPainter::GunAt(const Component& c, float time) {
    const auto& gun = static_cast<const BaseGun&>(c);
    // A gun with a skeleton of its own is drawn with the figures.
    if (gun.skeleton || gun.gameObject().GetComponent<SkeletonAnimation>()) return;
    const Transform& t = gun.transform();
    float angle = AimAngle(gun);
    Frame f;
    const Transform* pivot = AimPivot(gun);
    f.origin = S(pivot ? pivot->position() : t.position());
    f.sx = f.sy = v_.ppu;
    f.angle = angle * kDeg;
    // Kicks back about 6.4 times a second while shooting. The negative half of the sine is cut
    // off, so the gun rests between kicks. The rhythm comes from the world clock, not from single
    // shots.
    float recoil = gun.isShooting() ? std::max(0.0f, std::sin(time * 40.0f)) : 0.0f;
    figures_.Gun(gun.gunInfo.dataAsset, f, recoil, gun.isShooting(), time, 1);
    ++drawnFigures_;
}

void WorldPainter::Bullet(const Component& c) {
    using namespace palette;
    const auto& bullet = static_cast<const BaseBullet&>(c);
    const Transform& t = bullet.transform();
    Vec3 p = t.position();
    if (p.x < v_.left - 1 || p.x > v_.right + 1) return;
    Vec2 at = S(p);
    Vec3 dir = t.right();
    // The world's y points up and the screen's down, so the vertical part of the direction is
    // negated; otherwise streaks would tilt the wrong way.
    Vec2 d{dir.x, -dir.y};
    bool player = bullet.gameObject().CompareTag("CharacterBullet");
    if (player) {
        // Each gun's bullet looks its own (the catalogue names the bullet after its gun), its streak
        // behind it whichever way along its axis it flies.
        const Vec2 flight = bullet.def && bullet.def->dirBullet < 0 ? d * -1.0f : d;
        GunPainter(p_, 1).Bullet(GunPainter::LookOf(bullet.def ? bullet.def->name : ""), at, flight, v_.ppu);
    } else {
        p_.Glow(at, v_.ppu * 0.3f, WithAlpha(kEnemyBullet, 0.6f), WithAlpha(kEnemyBullet, 0));
        p_.Circle(at, v_.ppu * 0.12f, kEnemyBullet);
        p_.Circle(at, v_.ppu * 0.06f, Rgb(240, 255, 230));
    }
}

// Paints a falling or flying seed with a trail of its recent positions, kept per instance id. It
// must run once per frame for a seed, as the call also records the position.
void WorldPainter::Seed(const Component& c) {
    using namespace palette;
    int id = c.gameObject().GetInstanceID();
    Vec3 p = c.transform().position();
    auto& trail = trails_[id];
    int64_t& last = trailFrame_[id];
    // Pooled objects keep their id, so a gap of more than two frames means a new life. Filling the
    // trail with the current position stops a streak from running across the screen from where the
    // old seed ended.
    if (frame_ - last > 2) trail.fill(p);  // a new life: no trail from the last one
    last = frame_;
    // Shifts from the old end towards the front, so that a slot is read before it is overwritten;
    // the other direction would copy one position into the whole trail.
    for (size_t i = trail.size() - 1; i > 0; --i)
        trail[i] = trail[i - 1];
    trail[0] = p;
    // The trail: the last positions, no longer than a short streak however fast the seed flies.
    float left = 1.2f;
    // Spends a budget of 1.2 world units on the trail. With steps of 0.5 it takes two whole ones
    // and cuts the third to 0.2. A resting seed has steps of 0, which skip the division below.
    for (size_t i = 1; i < trail.size() && left > 0; ++i) {
        Vec3 a = trail[i - 1], b = trail[i];
        float seg = std::sqrt((b - a).SqrLength());
        if (seg > left) b = a + (b - a) * (left / seg);
        left -= seg;
        float k = 1 - static_cast<float>(i) / static_cast<float>(trail.size());
        p_.Capsule(S(a), S(b), v_.ppu * 0.12f * k, WithAlpha(kSeed, 0.45f * k));
    }
    Vec2 at = S(p);
    // The id shifts the phase so that a group of seeds does not pulse in step.
    float pulse = 1 + 0.15f * std::sin(time_ * 10 + static_cast<float>(id));
    p_.Glow(at, v_.ppu * 0.32f * pulse, WithAlpha(kSeed, 0.65f), WithAlpha(kSeed, 0));
    Vec2 leaf[] = {{at.x, at.y - v_.ppu * 0.16f},
                   {at.x + v_.ppu * 0.1f, at.y},
                   {at.x, at.y + v_.ppu * 0.14f},
                   {at.x - v_.ppu * 0.1f, at.y}};
    p_.Poly(leaf, 4, Rgb(210, 255, 220));
}

void WorldPainter::Egg(const Component& c) {
    using namespace palette;
    Vec2 at = S(c.transform().position());
    p_.Glow(at, v_.ppu * 0.6f, WithAlpha(kCoin, 0.5f), WithAlpha(kCoin, 0));
    p_.Ellipse(at, v_.ppu * 0.24f, v_.ppu * 0.32f, 0, kEgg);
    p_.Ellipse({at.x - v_.ppu * 0.07f, at.y - v_.ppu * 0.1f}, v_.ppu * 0.06f, v_.ppu * 0.09f, 0,
               Rgb(255, 255, 255));
    p_.Line({at.x - v_.ppu * 0.2f, at.y + v_.ppu * 0.05f}, {at.x + v_.ppu * 0.2f, at.y + v_.ppu * 0.05f},
            v_.ppu * 0.05f, kCoinDark);
}

// Paints a world effect by words in its kind; the tests run top to bottom and the first match
// wins, so a kind containing both "Fire" and "Death" gets the muzzle flame. Nothing is stored:
// shapes come from the progress k and the instance id, which gives an effect its own steady
// pattern.
void WorldPainter::Effect(const Component& c) {
    using namespace palette;
    const auto& fx = static_cast<const ParticleEffect&>(c);
    if (!fx.isPlaying()) return;
    float d = fx.duration > 0 ? fx.duration : 1;
    // Progress from 0 to 1. With a duration of 2 and time 3, a looping effect is at 0.5, while a
    // one-shot effect is over and leaves on the next line. A duration of 0 or less counts as 1 to
    // keep the division valid.
    float k = fx.loop ? std::fmod(fx.time(), d) / d : std::clamp(fx.time() / d, 0.0f, 1.0f);
    if (!fx.loop && fx.time() >= d) return;
    Vec2 at = S(fx.transform().position());
    SDL_Color tint = FromColor(fx.color);
    const std::string& kind = fx.kind;
    float fade = 1 - k;
    int seed = fx.gameObject().GetInstanceID();
    // Dots thrown outward: one per equal slice of the circle, shifted at random within it so that
    // they do not clump. They fly from 30 percent to full reach while shrinking and fading.
    auto burst = [&](int count, float reach, float size, SDL_Color col) {
        for (int i = 0; i < count; ++i) {
            float a = 2 * kPi * (static_cast<float>(i) + H(i, seed)) / static_cast<float>(count);
            float r = v_.ppu * reach * (0.3f + 0.7f * k) * (0.6f + 0.4f * H(i, seed + 1));
            Vec2 q{at.x + std::cos(a) * r, at.y + std::sin(a) * r};
            p_.Circle(q, v_.ppu * size * fade, WithAlpha(col, fade));
        }
    };
    if (Contains(kind, "Muzzle") || Contains(kind, "Fire")) {
        float angle = fx.transform().eulerAngles().z * kDeg;
        Vec2 d{std::cos(angle), -std::sin(angle)};
        float len = v_.ppu * 0.55f * fade;
        p_.Glow(at, v_.ppu * 0.45f * fade, WithAlpha(kMuzzle, 0.9f * fade), WithAlpha(kMuzzle, 0));
        Vec2 n{-d.y, d.x};
        Vec2 flame[] = {at + n * (v_.ppu * 0.14f), at + d * len, at - n * (v_.ppu * 0.14f)};
        p_.Poly(flame, 3, WithAlpha(kMuzzleCore, fade));
        return;
    }
    if (Contains(kind, "Death") || Contains(kind, "Die") || Contains(kind, "Explo") ||
        Contains(kind, "Bomb")) {
        p_.Glow(at, v_.ppu * (0.4f + 1.0f * k), WithAlpha(kSpark, 0.8f * fade), WithAlpha(kSpark, 0));
        burst(10, 1.1f, 0.12f, Contains(kind, "Spider") || Contains(kind, "Bat") ? kSpider : kSmokeDark);
        burst(7, 0.8f, 0.08f, kMuzzleCore);
        return;
    }
    if (Contains(kind, "Transform")) {
        // A boss coming apart: a swirl of sparks round a bright core, lightning out to the rim.
        const float t = fx.time();
        p_.Glow(at, v_.ppu * (1.6f + 0.3f * std::sin(t * 9)), WithAlpha(Rgb(255, 170, 60), 0.75f),
                WithAlpha(Rgb(190, 60, 255), 0));
        for (int i = 0; i < 14; ++i) {
            const float a = t * 5 + 2 * kPi * static_cast<float>(i) / 14;
            const float r = v_.ppu * (0.6f + 0.9f * std::fmod(k + H(i, seed), 1.0f));
            p_.Circle({at.x + std::cos(a) * r, at.y + std::sin(a) * r * 0.8f}, v_.ppu * 0.09f,
                      i % 2 ? kMuzzleCore : Rgb(200, 120, 255));
        }
        for (int i = 0; i < 5; ++i) {
            // Adding the time in twelfths of a second to the index changes the random value 12
            // times a second, which makes the bolts leap. A bolt is three joined pieces of 0.6
            // units, so it reaches up to 1.8.
            const float a = 2 * kPi * (static_cast<float>(i) + H(i + static_cast<int>(t * 12), seed)) / 5;
            Vec2 q = at;
            for (int j = 0; j < 3; ++j) {
                const Vec2 n{q.x + std::cos(a + 0.5f * (H(j, i) - 0.5f)) * v_.ppu * 0.6f,
                             q.y + std::sin(a + 0.5f * (H(j, i) - 0.5f)) * v_.ppu * 0.6f};
                p_.Line(q, n, v_.ppu * 0.05f, WithAlpha(Rgb(255, 240, 200), 0.9f));
                q = n;
            }
        }
        p_.Circle(at, v_.ppu * 0.35f, kMuzzleCore);
        return;
    }
    if (Contains(kind, "Trail")) {
        // A streak behind the bullet it rides on.
        float angle = fx.transform().eulerAngles().z * kDeg;
        Vec2 d{std::cos(angle), -std::sin(angle)};
        // Plain white is taken to mean that no colour was set, and the player's bullet colour is
        // used. The final fallback does the same with its spark colour.
        SDL_Color col = tint.r == 255 && tint.g == 255 && tint.b == 255 ? kPlayerBullet : tint;
        p_.Capsule(at - d * (v_.ppu * 0.7f), at, v_.ppu * 0.07f, WithAlpha(col, 0.45f));
        return;
    }
    if (Contains(kind, "Smoke")) {
        for (int i = 0; i < 4; ++i) {
            // Four puffs a quarter of the cycle apart. They rise, widen and fade out by age 1, so
            // the wrap is not seen. They drift one unit left over their life, plus the effect's
            // own sideways force.
            float age = std::fmod(k + static_cast<float>(i) / 4, 1.0f);
            Vec2 q{at.x + fx.forceOverLifetime.x * v_.ppu * age - v_.ppu * age,
                   at.y - v_.ppu * (0.3f + 1.1f * age)};
            p_.Circle(q, v_.ppu * (0.15f + 0.3f * age), WithAlpha(kSmoke, 0.6f * (1 - age)));
        }
        return;
    }
    if (Contains(kind, "Heal")) {
        burst(8, 0.9f, 0.1f, Rgb(120, 255, 140));
        p_.Ring(at, v_.ppu * (0.3f + 0.8f * k), v_.ppu * 0.06f, WithAlpha(Rgb(120, 255, 140), fade));
        return;
    }
    if (Contains(kind, "Level") || Contains(kind, "Upgrade") || Contains(kind, "Update") ||
        Contains(kind, "Choose")) {
        p_.Ring(at, v_.ppu * (0.4f + 1.4f * k), v_.ppu * 0.1f, WithAlpha(kCoin, fade));
        burst(12, 1.3f, 0.07f, kMuzzleCore);
        return;
    }
    // The crew's sparks and sprays face the way their member does.
    const Transform* holder = fx.transform().parent();
    const SkeletonAnimation* member =
        holder ? holder->gameObject().GetComponent<SkeletonAnimation>() : nullptr;
    // Tried after the general kinds. The call returns true when it has painted the effect;
    // otherwise the impact flash below is used.
    if (allies_.WorkEffect(kind, at, v_.ppu, k, time_, member && member->flipX() ? -1.0f : 1.0f, seed))
        return;
    // Impacts, melee hits and anything else: a flash and sparks in its colour.
    SDL_Color col = tint.r == 255 && tint.g == 255 && tint.b == 255 ? kSpark : tint;
    p_.Glow(at, v_.ppu * 0.35f * fade, WithAlpha(kMuzzleCore, fade), WithAlpha(col, 0));
    burst(6, 0.6f, 0.06f, col);
}

void WorldPainter::Bar(const Component& c) {
    using namespace palette;
    const auto& bar = static_cast<const HealBar&>(c);
    if (bar.maxHp <= 0) return;
    if (bar.gameObject().GetComponentInParent<BaseBoss>()) {
        BossBar(bar);
        return;
    }
    Vec3 p = bar.transform().position();
    // Follows the object's scale, with the sign dropped for mirrored parents, and is kept
    // readable: a scale of 0.5 gives 0.6, raised to 0.7, and a scale of 4 is cut to 3.
    float width = std::clamp(std::abs(bar.transform().lossyScale().x) * 1.2f, 0.7f, 3.0f);
    bool train = false;
    // Walks from the bar up through its parents until a train is found, so the bar gets the
    // train's colour however deep it hangs.
    for (const Transform* up = &bar.transform(); up && !train; up = up->parent())
        train = up->gameObject().GetComponent<TrainController>() != nullptr;
    Vec2 at = S(p);
    float w = v_.ppu * width, h = std::max(5.0f, v_.ppu * 0.13f);
    float x = at.x - w / 2, y = at.y - h / 2;
    p_.RoundRect(x - 2, y - 2, w + 4, h + 4, 3, kBarBack);
    // Two fills lie on top of each other. Where hpFill is longer than hpImmediateFill, the
    // difference stays visible in the lost colour: 0.8 against 0.5 shows a strip of 0.3 of the
    // width.
    p_.Rect(x, y, w * std::clamp(bar.hpFill, 0.0f, 1.0f), h, kBarLost);
    p_.Rect(x, y, w * std::clamp(bar.hpImmediateFill, 0.0f, 1.0f), h, train ? kBarTrain : kBarEnemy);
    p_.Rect(x, y, w * std::clamp(bar.hpImmediateFill, 0.0f, 1.0f), h * 0.35f,
            WithAlpha(Rgb(255, 255, 255), 0.35f));
}

// A boss's bar: long and thick in a dark frame, with a horned mark, so that it reads as the fight's.
void WorldPainter::BossBar(const HealBar& bar) {
    using namespace palette;
    const Vec2 at = S(bar.transform().position());
    const float w = v_.ppu * kBossBarWidth, h = std::max(8.0f, v_.ppu * 0.2f);
    const float x = at.x - w / 2, y = at.y - h / 2;
    p_.RoundRect(x - 4, y - 4, w + 8, h + 8, 5, kBarBack);
    p_.Rect(x, y, w * std::clamp(bar.hpFill, 0.0f, 1.0f), h, kBarLost);
    p_.Rect(x, y, w * std::clamp(bar.hpImmediateFill, 0.0f, 1.0f), h, kBoss);
    p_.Rect(x, y, w * std::clamp(bar.hpImmediateFill, 0.0f, 1.0f), h * 0.35f,
            WithAlpha(Rgb(255, 255, 255), 0.3f));
    // The mark sits 0.9 bar heights left of the bar with a disc of radius 0.95, so it slightly
    // overlaps the end and looks attached.
    const Vec2 mark{x - h * 0.9f, at.y};
    p_.Circle(mark, h * 0.95f, kBarBack);
    p_.Circle(mark, h * 0.7f, kBoss);
    Vec2 horn1[] = {{mark.x - h * 0.55f, mark.y - h * 0.2f},
                    {mark.x - h * 0.8f, mark.y - h * 1.1f},
                    {mark.x - h * 0.15f, mark.y - h * 0.5f}};
    Vec2 horn2[] = {{mark.x + h * 0.55f, mark.y - h * 0.2f},
                    {mark.x + h * 0.8f, mark.y - h * 1.1f},
                    {mark.x + h * 0.15f, mark.y - h * 0.5f}};
    p_.Poly(horn1, 3, kEgg);
    p_.Poly(horn2, 3, kEgg);
}

// The figure's owner (its own object or its parent) carries the hit-point bar; a fall of the points shown
// since the last frame starts a short flash. A rise (healing, a pooled enemy's new life) does not.
bool WorldPainter::HitFlash(const Component& figure) {
    const GameObject& o = figure.gameObject();
    const HealBar* bar = o.GetComponentInChildren<HealBar>(true);
    if (!bar && o.transform().parent())
        bar = o.transform().parent()->gameObject().GetComponentInChildren<HealBar>(true);
    if (!bar || bar->maxHp <= 0) return false;
    HitWatch& w = hits_[o.GetInstanceID()];
    // Not seen for more than two frames means a new or returning figure. Its stored points belong
    // to an earlier time, so it gets no flash and any old one is cancelled.
    const bool fresh = frame_ - w.seen > 2;
    // A fall from 30 to 22 starts a flash of 0.12 seconds, and another hit starts it anew. The
    // comparison must come before the stored value is replaced below.
    if (!fresh && bar->currentHpText < w.hp) w.flashUntil = time_ + kHitFlashSeconds;
    if (fresh) w.flashUntil = -1;
    w.hp = bar->currentHpText;
    w.seen = frame_;
    return time_ < w.flashUntil;
}

void WorldPainter::LowHealthGlow() {
    using namespace palette;
    const auto* train = static_cast<const TrainController*>(train_);
    // Shown while the train's share of hit points is at or below its critical limit; without a
    // train or its definition there is nothing to compare.
    if (!train || !train->def || train->PercentHp() > train->def->criticalPercent) return;
    const float pulse = 0.5f + 0.5f * std::sin(time_ * 5);
    const SDL_Color edge = WithAlpha(Rgb(220, 20, 20), 0.35f + 0.25f * pulse), clear = WithAlpha(edge, 0);
    const float w = v_.width, h = v_.height, d = std::min(w, h) * (0.1f + 0.03f * pulse);
    // One side of the frame as two triangles, fading from the edge colour to clear. The four bands
    // meet along the corner diagonals instead of overlapping, which would make the corners twice
    // as dark.
    auto band = [&](Vec2 a, Vec2 b, Vec2 c, Vec2 e) {  // a-b on the edge, c-e inside
        p_.Tri(a, b, c, edge, edge, clear);
        p_.Tri(a, c, e, edge, clear, clear);
    };
    band({0, 0}, {w, 0}, {w - d, d}, {d, d});
    band({w, h}, {0, h}, {d, h - d}, {w - d, h - d});
    band({0, h}, {0, 0}, {d, d}, {d, h - d});
    band({w, 0}, {w, h}, {w - d, h - d}, {w - d, d});
}

// Width of a text with its inline icons, an icon counting as a square of the text size. WorldText
// advances by the same amounts; if the two differ, texts are no longer centred. Needs text_ to be
// set, which the callers check.
float WorldPainter::TextWidth(const std::string& text, int px) {
    float total = 0;
    for (const Text::Run& r : Text::Parse(text))
        total += r.kind == Text::Run::Kind::Sprite ? static_cast<float>(px) : text_->Measure(r.text, px).x;
    return total;
}

// Paints a text centred on a point, run by run from the left. The size is held between 8 and 300
// pixels. Icons keep their coin colours and take only the alpha of the text's colour, so they fade
// along with it.
void WorldPainter::WorldText(const std::string& text, Vec2 center, float pixels, SDL_Color color,
                             bool outlined) {
    if (!text_ || text.empty()) return;
    int px = std::clamp(static_cast<int>(pixels), 8, 300);
    // Inline sprite tags become coin icons in the flow.
    std::vector<Text::Run> runs = Text::Parse(text);
    float x = center.x - TextWidth(text, px) / 2;
    for (const Text::Run& r : runs) {
        if (r.kind == Text::Run::Kind::Sprite) {
            Vec2 c{x + static_cast<float>(px) / 2, center.y};
            p_.Circle(c, static_cast<float>(px) * 0.4f,
                      palette::WithAlpha(palette::kCoinDark, color.a / 255.0f));
            p_.Circle(c, static_cast<float>(px) * 0.3f, palette::WithAlpha(palette::kCoin, color.a / 255.0f));
            x += static_cast<float>(px);
            continue;
        }
        Vec2 size = text_->Measure(r.text, px);
        const Vec2 at{x, center.y - size.y / 2};
        if (outlined)
            text_->DrawOutlined(p_, r.text, px, at, color, palette::Rgb(24, 14, 20),
                                std::max(1.5f, static_cast<float>(px) * 0.08f));
        else
            text_->Draw(p_, r.text, px, at, color);
        x += size.x;
    }
}

// Oldest first: a newer text that lands on older ones is drawn just above them, and sinks back to its own
// place once there is room.
void WorldPainter::FloatingLabels() {
    // Works in three steps: collect the visible texts with their kept tracks, sort them by age,
    // then let LiftApart find free heights and store how far each text was lifted for the next
    // frame.
    if (!text_ || texts_.empty()) return;
    struct Item {
        const FloatingText* text;
        LabelTrack* track;
        int px;
        Vec2 at;
        Color color;
    };
    std::vector<Item> items;
    items.reserve(texts_.size());
    const float least = std::min(v_.width, v_.height) * kLabelMinShare;
    for (const Component* c : texts_) {
        const auto* t = static_cast<const FloatingText*>(c);
        if (t->text.empty()) continue;
        const FloatingText::Look look = t->look();
        if (look.color.a <= 0) continue;
        const float scale = std::abs(look.scale);
        // Sets a least size, 28 pixels on a screen whose short side is 1080, so that numbers stay
        // readable when zoomed out. The limit shrinks with scales below 1 (14 at 0.5), so a text
        // can still visibly grow or shrink.
        const float pixels = std::max(v_.ppu * t->fontSize * scale, least * std::min(1.0f, scale));
        LabelTrack& track = labels_[t->gameObject().GetInstanceID()];
        // A text not seen for more than two frames starts anew, with a fresh birth frame and no
        // lift, so a reused object does not inherit its old place in the order.
        if (frame_ - track.seen > 2) track = {frame_, frame_, 0};
        track.seen = frame_;
        // Holds a pointer to the track while later turns of the loop may add entries, so labels_
        // must be a map whose elements stay put when it grows.
        items.push_back(
            {t, &track, std::clamp(static_cast<int>(pixels), 8, 300), S(look.position), look.color});
    }
    // Texts born in the same frame are ordered by id, which keeps the order equal from frame to
    // frame; otherwise they could swap heights and flicker.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.track->born != b.track->born) return a.track->born < b.track->born;
        return a.text->gameObject().GetInstanceID() < b.text->gameObject().GetInstanceID();
    });
    std::vector<LabelBox> boxes;
    boxes.reserve(items.size());
    for (const Item& i : items) {
        // Measured on a fixed digit, so texts of one size get boxes of one height whatever they
        // say.
        const float h = text_->Measure("0", i.px).y * 0.8f;
        // Starts 3 pixels closer to the text's own place than last frame. If that spot is taken,
        // LiftApart moves it up again; if free, a lift of 12 shrinks to 9, 6, 3 and 0, a smooth
        // sinking.
        const float start = std::max(0.0f, i.track->lift - kLabelSettle);
        boxes.push_back({i.at.x, i.at.y - start, TextWidth(i.text->text, i.px), h});
    }
    const std::vector<float> ys = LiftApart(boxes, kLabelGap, kLabelGapBeside);
    for (size_t k = 0; k < items.size(); ++k) {
        Item& i = items[k];
        // Results are matched to items by index, so boxes must be filled in the same order as
        // items. The lift is the distance above the text's own place, positive because y grows
        // downward.
        i.track->lift = i.at.y - ys[k];
        WorldText(i.text->text, {i.at.x, ys[k]}, static_cast<float>(i.px), palette::FromColor(i.color), true);
    }
}

}  // namespace rg
