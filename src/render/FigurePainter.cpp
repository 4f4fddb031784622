/*
 * Turns a skeleton's animation state and name into a figure drawn with simple shapes. Pose::Of
 * reduces the tracks to one kind, a phase from 0 to 1 and a few flags; FamilyOf sorts the name
 * into a family; Draw sends both to the family's painter. Trains, guns and bosses go on to
 * painters made for the single call, the rest is drawn here. Movement comes from the pose's phase
 * and the running time, not from stored state, and later shapes cover earlier ones.
 */
#include "render/FigurePainter.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/skeleton/SkeletonAnimation.h"
#include "render/BossPainter.h"
#include "render/GunPainter.h"
#include "render/Palette.h"
#include "render/TextCache.h"
#include "render/TrainPainter.h"

namespace rg {

namespace {

constexpr float kPi = 3.14159265f;

// Finds a word inside a text without regard to case. An empty word is found in every text, even an
// empty one.
bool Has(std::string_view text, std::string_view word) {
    if (word.size() > text.size()) return false;
    for (size_t i = 0; i + word.size() <= text.size(); ++i) {
        bool same = true;
        // The casts to unsigned char are needed because tolower is undefined for negative values,
        // which a plain char can hold for letters outside ASCII.
        for (size_t j = 0; j < word.size() && same; ++j)
            same = std::tolower(static_cast<unsigned char>(text[i + j])) ==
                   std::tolower(static_cast<unsigned char>(word[j]));
        if (same) return true;
    }
    return false;
}

// A flash mixes in 55% white before the alpha is set, so a fading figure can still flash. Eyes and
// fangs pass false for `flash` and keep their colour while the body turns pale.
SDL_Color Tint(SDL_Color c, float alpha, bool flash) {
    if (flash) c = palette::Mix(c, palette::Rgb(255, 255, 255), 0.55f);
    return palette::WithAlpha(c, alpha);
}

}  // namespace

bool FigurePainter::NameHas(std::string_view text, std::string_view word) {
    return Has(text, word);
}

// The first match wins, so the order ranks the kinds: a name with both "attack" and "hit" is an
// attack, and one with "die" is a death whatever else it holds. Names without a known word, empty
// ones included, become Other.
Pose::Kind Pose::KindOf(std::string_view a) {
    if (Has(a, "die") || Has(a, "death") || Has(a, "dead")) return Kind::Die;
    if (Has(a, "attack") || Has(a, "fire") || Has(a, "shoot") || Has(a, "skill")) return Kind::Attack;
    if (Has(a, "hit") || Has(a, "hurt") || Has(a, "damage")) return Kind::Hit;
    if (Has(a, "open")) return Kind::Open;
    if (Has(a, "close")) return Kind::Close;
    if (Has(a, "move") || Has(a, "walk") || Has(a, "run") || Has(a, "fly")) return Kind::Move;
    if (Has(a, "idle")) return Kind::Idle;
    return Kind::Other;
}

// The lowest track that holds an animation is the main one and gives the pose its name and time.
// Tracks above it can only add a flash, an attack or the damaged look. An attack from above takes
// over kind, attack and phase, but `animation` and `time` still describe the main track.
Pose Pose::Of(const SkeletonAnimation& skeleton) {
    Pose pose;
    const AnimationState& state = skeleton.state();
    const TrackEntry* main = nullptr;
    for (int t = 0; t < state.trackCount(); ++t) {
        const TrackEntry* e = state.current(t);
        // Tracks may be unset or hold an empty entry. Skipping these means the main animation need
        // not be on track 0.
        if (!e || e->isEmpty()) continue;
        if (!main) {
            main = e;
            continue;
        }
        Kind k = KindOf(e->name());
        float d = e->duration();
        // A hit or an attack on an upper track shows over the main one while it plays.
        if (k == Kind::Hit && (d <= 0 || e->trackTime() < d)) pose.flash = e->animationTime() < 0.15f;
        if (k == Kind::Attack && (d <= 0 || e->trackTime() < d)) {
            pose.kind = Kind::Attack;
            pose.attack = e->name();
            // The phase is the share of the animation played, held between 0 and 1: time 0.3 of
            // 1.2 gives 0.25. Without a duration it is 0, which avoids dividing by zero.
            pose.phase = d > 0 ? std::clamp(e->animationTime() / d, 0.0f, 1.0f) : 0;
        }
        if (Has(e->name(), "TrangThai2") || Has(e->name(), "Half")) pose.damaged = true;
    }
    // With no main track the default pose is returned unchanged.
    if (!main) return pose;
    pose.animation = main->name();
    pose.time = main->animationTime();
    Kind k = KindOf(pose.animation);
    // An attack found on an upper track is kept over the main animation, so a walking figure can
    // strike. Death is the exception: it replaces the attack, or a dying figure would go on
    // striking.
    if (pose.kind != Kind::Attack || k == Kind::Die) {
        pose.kind = k;
        pose.attack = k == Kind::Attack ? pose.animation : std::string_view();
        float d = main->duration();
        pose.phase = d > 0 ? std::clamp(pose.time / d, 0.0f, 1.0f) : 0;
    }
    // A flash already set by an upper track is kept; the main track can add one but not clear it.
    if (k == Kind::Hit) pose.flash = pose.flash || pose.time < 0.15f;
    if (Has(pose.animation, "TrangThai2") || Has(pose.animation, "Half")) pose.damaged = true;
    return pose;
}

// The tests run from special to general, because the words overlap. "gunner" must come before
// "gun", which it contains, and the boss words before "train", or a boss train would be drawn as
// an ordinary one. Check a new word or skeleton name against the tests above it: "TrainGun" would
// be a Train.
FigurePainter::Family FigurePainter::FamilyOf(std::string_view n) {
    // The only exact test, case included. As a substring, "hand" would also catch names such as
    // "Handle".
    if (n == "Hand") return Family::Hand;
    if (Has(n, "gate") || Has(n, "barrier")) return Family::Gate;
    if (Has(n, "boss") || Has(n, "gobbo") || Has(n, "crato")) return Family::Boss;
    if (Has(n, "train")) return Family::Train;
    if (Has(n, "bat")) return Family::Bat;
    // A spider needs a second mark, "2", "shoot" or "range", to be the shooter; the next line
    // takes the other spiders.
    if (Has(n, "spider") && (Has(n, "2") || Has(n, "shoot") || Has(n, "range"))) return Family::SpiderShooter;
    if (Has(n, "spider") || Has(n, "creep") || Has(n, "melee")) return Family::SpiderWalker;
    if (Has(n, "gunner") || Has(n, "impostor") || Has(n, "rider") || Has(n, "character") || Has(n, "crew") ||
        Has(n, "staff"))
        return Family::Rider;
    if (Has(n, "gun") || Has(n, "cannon") || Has(n, "af1") || Has(n, "barret") || Has(n, "lazer") ||
        Has(n, "bazooka"))
        return Family::Gun;
    return Family::Unknown;
}

// Picks the painter from the name alone; the pose only changes how the figure is drawn. Bosses and
// trains receive the name again, because their painters choose between several figures.
void FigurePainter::Draw(std::string_view name, const Frame& f, const Pose& pose, float time, float alpha) {
    switch (FamilyOf(name)) {
        case Family::Train:
            Train(name, f, pose, time, alpha);
            break;
        case Family::Gate:
            Gate(f, pose, alpha);
            break;
        case Family::SpiderWalker:
            SpiderWalker(f, pose, time, alpha, false);
            break;
        case Family::SpiderShooter:
            SpiderWalker(f, pose, time, alpha, true);
            break;
        case Family::Bat:
            Bat(f, pose, time, alpha);
            break;
        case Family::Boss:
            BossPainter(p_).Draw(name, f, pose, time, alpha);
            break;
        case Family::Rider:
            // Names with "Results" get the celebrating or slumped gunner; the rest of the family
            // shares one plain figure.
            if (NameHas(name, "Results"))
                ResultsGunner(name, f, pose, time, alpha);
            else
                Rider(f, pose, time, alpha);
            break;
        case Family::Gun:
            // Recoil is strongest as the shot starts and runs out with the animation: phase 0
            // gives 1, phase 0.75 gives 0.25. A gun that is not attacking gets 0.
            Gun(name, f, pose.kind == Pose::Kind::Attack ? 1 - pose.phase : 0,
                pose.kind == Pose::Kind::Attack, time, alpha);
            break;
        case Family::Hand:
            Hand(f, pose, alpha);
            break;
        case Family::Unknown:
            Fallback(name, f, pose, alpha);
            break;
    }
}

void FigurePainter::Train(std::string_view name, const Frame& f, const Pose& pose, float time, float alpha) {
    TrainPainter(p_, alpha).Draw(TrainPainter::LookOf(name), f, pose, time);
}

// Draws a looping plume from the chimney's position, given in the frame's space. Moving doubles
// the rate and stretches the drift from 0.4 to 2.2 towards -x; damage or death only darkens the
// smoke.
void FigurePainter::TrainSmoke(const Frame& f, Vec2 chimney, const Pose& pose, float time, float alpha) {
    using namespace palette;
    const bool moving = pose.kind == Pose::Kind::Move;
    const bool damaged = pose.damaged || pose.kind == Pose::Kind::Die;
    const int puffs = 7;
    for (int i = 0; i < puffs; ++i) {
        // The seven puffs are spaced a seventh of a cycle apart, so they form a steady stream. The
        // age wraps to 0 at 1 and needs a time that is not negative, as fmod keeps the sign.
        float age = std::fmod(time * (moving ? 1.4f : 0.7f) + static_cast<float>(i) / puffs, 1.0f);
        float drift = moving ? -2.2f : -0.4f;
        Vec2 at{chimney.x + drift * age + 0.08f * std::sin(time * 3 + static_cast<float>(i)),
                chimney.y + 1.3f * age};
        float r = 0.16f + 0.42f * age;
        SDL_Color c = damaged ? kSmokeDark : kSmoke;
        // A puff grows from 0.16 to 0.58 while it fades to nothing, so its jump back to the
        // chimney goes unseen.
        p_.Circle(f.P(at), f.L(r), WithAlpha(c, alpha * (1 - age) * 0.85f));
    }
}

// The opening is the phase of an Open pose, or what is left of a Close pose; with other kinds the
// gate is drawn shut. The door is drawn before the posts and the header, which cover its edges.
void FigurePainter::Gate(const Frame& f, const Pose& pose, float alpha) {
    using namespace palette;
    float open = 0;
    if (pose.kind == Pose::Kind::Open) open = pose.phase;
    if (pose.kind == Pose::Kind::Close) open = 1 - pose.phase;
    auto quad = [&](float x0, float y0, float x1, float y1, SDL_Color c) {
        p_.Quad(f.P(x0, y0), f.P(x1, y0), f.P(x1, y1), f.P(x0, y1), WithAlpha(c, alpha));
    };
    const float ground = -2.4f, top = 1.5f;
    // Door: a striped shutter rising into the header as the gate opens.
    float bottom = ground + open * (top - ground);
    // Just short of fully open, less than 0.02 of door is left and the shutter is skipped.
    if (bottom < top - 0.02f) {
        quad(-0.32f, bottom, 0.32f, top, kGate);
        int stripes = 8;
        for (int i = 0; i < stripes; ++i) {
            // The stripes rise with the door, at a spacing of 3.9 / 8 = 0.49 and half that in
            // height. Half open, the shift is 1.95: stripe 4 would start at 1.5, right at the top,
            // so only stripes 0 to 3 are drawn.
            float y0 = ground + (top - ground) * static_cast<float>(i) / stripes + open * (top - ground);
            float y1 = y0 + (top - ground) / stripes * 0.5f;
            y0 = std::max(y0, bottom);
            y1 = std::min(y1, top);
            if (y1 > y0) quad(-0.32f, y0, 0.32f, y1, kGateStripe);
        }
    }
    quad(-0.52f, ground, -0.32f, top + 0.3f, kTrainDark);
    quad(0.32f, ground, 0.52f, top + 0.3f, kTrainDark);
    quad(-0.62f, top + 0.2f, 0.62f, top + 0.5f, kGate);
    // The lamp turns green once the door is more than half open, not when it starts to move.
    SDL_Color light = open > 0.5f ? Rgb(90, 240, 110) : Rgb(240, 70, 60);
    p_.Glow(f.P(0, top + 0.35f), f.L(0.22f), WithAlpha(light, alpha), WithAlpha(light, 0));
    p_.Circle(f.P(0, top + 0.35f), f.L(0.08f), WithAlpha(light, alpha));
}

// Draws both spiders; the shooter differs in its colours and the cannon on its back. Attack
// movements use sin(phase * pi), which is 0 at both ends and 1 in the middle, so lunge, fangs and
// recoil start and end at rest without a jump.
void FigurePainter::SpiderWalker(const Frame& base, const Pose& pose, float time, float alpha, bool shooter) {
    using namespace palette;
    const bool dying = pose.kind == Pose::Kind::Die;
    const bool attacking = pose.kind == Pose::Kind::Attack;
    const bool walking = pose.kind == Pose::Kind::Move;
    const bool flash = pose.flash || pose.kind == Pose::Kind::Hit;
    SDL_Color bodyC = shooter ? kSpiderShooter : kSpider;
    SDL_Color darkC = shooter ? kSpiderShooterDark : kSpiderDark;
    // The corpse keeps 30% of the alpha at the end of the death.
    float a = dying ? alpha * (1 - 0.7f * pose.phase) : alpha;
    SDL_Color body = Tint(bodyC, a, flash), dark = Tint(darkC, a, flash);

    // Forward is -x (toward the train). A lunge on attack, a roll onto the back on death.
    float lunge = attacking ? 0.18f * std::sin(pose.phase * kPi) : 0.0f;
    float bob = walking ? 0.04f * std::sin(time * 18.0f) : 0.02f * std::sin(time * 4.0f);
    // Dying replaces this frame, lunge and bob included. The two shifts there cancel out at phase
    // 0, so the roll starts from the standing place and turns about (0.1, 0.5) rather than about
    // the feet. The half turn is complete at phase 0.625.
    Frame f = base.At(-lunge, bob);
    // Dying: it rolls onto its back about its body and lies there.
    if (dying)
        f = base.At(0.1f, 0.5f, kPi * std::min(1.0f, pose.phase * 1.6f))
                .At(-0.1f, -0.5f + 0.08f * pose.phase);

    const float hipY = 0.5f;
    // Draws four legs of one side. The foot is placed first, by walking, attack or death, and the
    // knee is derived from it, so a new pose needs only a foot position.
    auto legs = [&](bool far) {
        SDL_Color c = far ? Tint(Mix(darkC, Rgb(0, 0, 0), 0.3f), a, flash) : dark;
        for (int i = 0; i < 4; ++i) {
            float fi = static_cast<float>(i);
            float root = -0.2f + 0.14f * fi;
            // Roots are 0.14 apart but the feet 0.56, which fans the legs out: the first foot
            // stands at -0.82 and the last at 0.86.
            float spread = -0.62f + 0.42f * fi;
            // Each leg is a quarter cycle from the next, and the far side is half a cycle from the
            // near side.
            float phase = time * 16.0f + fi * kPi / 2 + (far ? kPi : 0.0f);
            float step = walking ? 0.13f * std::sin(phase) : 0.0f;
            float lift = walking ? std::max(0.0f, std::cos(phase)) * 0.1f : 0.0f;
            Vec2 foot{root + spread + step + (far ? 0.06f : 0.0f), lift};
            // The front pair leaves the ground for the strike, rising from 0.35 to 0.7 at
            // mid-attack.
            if (attacking && i == 0) foot = {-0.78f, 0.35f + 0.35f * std::sin(pose.phase * kPi)};
            // Death comes last so that it overrides the other foot positions. The feet draw in to
            // 40% of their spread.
            if (dying) foot = {root + spread * (1 - 0.6f * pose.phase), hipY + 0.35f * pose.phase};
            Vec2 hip{root, hipY};
            // The knee lies above the hip and 0.08 beyond the midpoint, on the side where the foot
            // is, so front legs bend forward and back legs backward.
            Vec2 knee{(hip.x + foot.x) / 2 + (foot.x < hip.x ? -0.08f : 0.08f), hipY + 0.32f};
            p_.Capsule(f.P(hip), f.P(knee), f.L(0.07f), c);
            p_.Capsule(f.P(knee), f.P(foot), f.L(0.055f), c);
        }
    };
    // The far legs come before the body and the near ones after everything else, which puts the
    // body between them.
    legs(true);
    // Abdomen, thorax, head, eyes and fangs.
    p_.Ellipse(f.P(0.32f, 0.62f), f.L(0.44f), f.L(0.33f), -f.angle, body);
    p_.Ellipse(f.P(0.38f, 0.72f), f.L(0.26f), f.L(0.14f), -f.angle,
               Tint(Mix(bodyC, Rgb(255, 255, 255), 0.18f), a, flash));
    p_.Circle(f.P(-0.16f, 0.52f), f.L(0.24f), dark);
    p_.Circle(f.P(-0.36f, 0.5f), f.L(0.15f), body);
    SDL_Color eye = Tint(kEye, a, false);
    p_.Circle(f.P(-0.44f, 0.56f), f.L(0.045f), eye);
    p_.Circle(f.P(-0.38f, 0.6f), f.L(0.04f), eye);
    p_.Circle(f.P(-0.46f, 0.47f), f.L(0.035f), eye);
    float fang = attacking ? 0.08f * std::sin(pose.phase * kPi) : 0.0f;
    p_.Line(f.P(-0.46f, 0.42f), f.P(-0.52f - fang, 0.3f), f.L(0.04f), Tint(Rgb(240, 230, 220), a, false));
    if (shooter) {
        // The cannon on its back, recoiling and glowing as it fires.
        float recoil = attacking ? 0.12f * std::sin(pose.phase * kPi) : 0.0f;
        // The cannon has its own tilted frame, so barrel, mount and muzzle glow recoil together.
        // Its muzzle points to -x, and the negative tilt raises it.
        Frame gun = f.At(0.3f + recoil, 0.9f, -0.35f);
        p_.Quad(gun.P(-0.5f, -0.09f), gun.P(0.15f, -0.09f), gun.P(0.15f, 0.09f), gun.P(-0.5f, 0.09f),
                Tint(kGunMetal, a, flash));
        p_.Circle(gun.P(0.1f, 0), gun.L(0.16f), Tint(kSpiderShooterDark, a, flash));
        // The muzzle glow covers only the part of the attack around the greatest recoil, which
        // falls at phase 0.5.
        if (attacking && pose.phase > 0.25f && pose.phase < 0.6f)
            p_.Glow(gun.P(-0.55f, 0), gun.L(0.3f), WithAlpha(kEnemyBullet, a), WithAlpha(kEnemyBullet, 0));
    }
    legs(false);
}

// Draws the far wing, the body and face, then the near wing, so the body hangs between the wings.
// The attack is a dive forward and down that returns to its starting place, as `swoop` is 0 at
// both ends.
void FigurePainter::Bat(const Frame& base, const Pose& pose, float time, float alpha) {
    using namespace palette;
    const bool dying = pose.kind == Pose::Kind::Die;
    const bool attacking = pose.kind == Pose::Kind::Attack;
    const bool flash = pose.flash || pose.kind == Pose::Kind::Hit;
    float a = dying ? alpha * (1 - 0.7f * pose.phase) : alpha;
    float swoop = attacking ? std::sin(pose.phase * kPi) : 0.0f;
    Frame f = base.At(-0.3f * swoop, 0.06f * std::sin(time * 6.0f) - 0.2f * swoop, 0.35f * swoop);
    // The fall grows with the square of the phase, like a dropped body: 0.2 down at half time, 0.8
    // at the end. The spin is even and reaches 4 radians.
    if (dying) f = base.At(0, -0.8f * pose.phase * pose.phase, 4.0f * pose.phase);
    // Wing beat: up and back, then down; folded back in a dive.
    float beat = dying ? 0.3f : attacking ? 0.9f : 0.75f * std::sin(time * 15.0f) + 0.1f;
    SDL_Color body = Tint(kBat, a, flash);
    // A wing: a membrane between three long fingers, hinged at the shoulder.
    static const Vec2 kWing[] = {{0.0f, 0.0f},   {-0.08f, 0.3f}, {0.04f, 0.66f}, {0.2f, 0.5f},
                                 {0.3f, 0.58f},  {0.38f, 0.38f}, {0.55f, 0.44f}, {0.54f, 0.22f},
                                 {0.68f, 0.14f}, {0.3f, -0.02f}};
    // Draws one wing turned about its shoulder. The ten outline points are placed through the
    // wing's frame once and then shared by the membrane and the finger lines, so the two cannot
    // drift apart.
    auto wing = [&](float lift, SDL_Color col) {
        Frame w = f.At(0.04f, 0.08f, lift - 0.35f);
        Vec2 pts[std::size(kWing)];
        for (size_t i = 0; i < std::size(kWing); ++i)
            pts[i] = w.P(kWing[i]);
        // Fan from the shoulder: the outline is star-shaped around it.
        for (size_t i = 1; i + 1 < std::size(kWing); ++i)
            p_.Tri(pts[0], pts[i], pts[i + 1], col);
        // These are the outer points of the outline, with the notches between them. The indices
        // depend on the order of kWing and must change with it.
        for (int k : {2, 4, 6, 8})
            p_.Line(pts[0], pts[static_cast<size_t>(k)], w.L(0.025f), Tint(kBat, a, flash));
    };
    // The far wing beats through a smaller arc and sits 0.25 higher, so both wings can be told
    // apart when seen from the side.
    wing(beat * 0.8f + 0.25f, Tint(Mix(kBatWing, Rgb(0, 0, 0), 0.4f), a, flash));
    p_.Ellipse(f.P(0.06f, 0), f.L(0.21f), f.L(0.26f), -f.angle, body);
    p_.Ellipse(f.P(0.1f, -0.05f), f.L(0.11f), f.L(0.15f), -f.angle,
               Tint(Mix(kBat, kBatWing, 0.5f), a, flash));
    p_.Circle(f.P(-0.14f, 0.18f), f.L(0.15f), body);
    Vec2 ear1[] = {f.P(-0.22f, 0.28f), f.P(-0.27f, 0.5f), f.P(-0.12f, 0.32f)};
    Vec2 ear2[] = {f.P(-0.09f, 0.3f), f.P(-0.04f, 0.5f), f.P(0.0f, 0.27f)};
    p_.Poly(ear1, 3, body);
    p_.Poly(ear2, 3, body);
    p_.Circle(f.P(-0.21f, 0.2f), f.L(0.035f), Tint(kEye, a, false));
    p_.Circle(f.P(-0.12f, 0.21f), f.L(0.03f), Tint(kEye, a, false));
    p_.Line(f.P(-0.22f, 0.08f), f.P(-0.25f, 0.0f), f.L(0.025f), Tint(Rgb(240, 230, 220), a, false));
    p_.Line(f.P(0.12f, -0.24f), f.P(0.16f, -0.34f), f.L(0.03f), body);
    p_.Line(f.P(0.02f, -0.24f), f.P(0.02f, -0.34f), f.L(0.03f), body);
    wing(beat, Tint(kBatWing, a, flash));
}

void FigurePainter::Rider(const Frame& base, const Pose& pose, float time, float alpha) {
    using namespace palette;
    const bool flash = pose.flash || pose.kind == Pose::Kind::Hit;
    Frame f = base.At(0, 0.02f * std::sin(time * 5.0f));
    SDL_Color suit = Tint(kRiderSuit, alpha, flash), skin = Tint(kRiderSkin, alpha, flash);
    SDL_Color dark = Tint(kTrainDark, alpha, flash);
    p_.Capsule(f.P(-0.06f, 0), f.P(-0.06f, 0.25f), f.L(0.09f), dark);
    p_.Capsule(f.P(0.06f, 0), f.P(0.06f, 0.25f), f.L(0.09f), dark);
    Vec2 torso[] = {f.P(-0.14f, 0.22f), f.P(0.14f, 0.22f), f.P(0.12f, 0.56f), f.P(-0.12f, 0.56f)};
    p_.Poly(torso, 4, suit);
    p_.Circle(f.P(0, 0.68f), f.L(0.13f), skin);
    p_.Pie(f.P(0, 0.7f), f.L(0.15f), kPi, 2 * kPi, Tint(kGunMetal, alpha, flash));
    p_.Circle(f.P(0.07f, 0.68f), f.L(0.025f), dark);
    // The hand moves back by at most 0.05 at mid-attack and returns by the end.
    float aim = pose.kind == Pose::Kind::Attack ? 0.05f * std::sin(pose.phase * kPi) : 0.0f;
    p_.Capsule(f.P(0.05f, 0.48f), f.P(0.3f - aim, 0.42f), f.L(0.07f), suit);
    p_.Circle(f.P(0.3f - aim, 0.42f), f.L(0.05f), skin);
}

// The mood comes from the words "Win" and "Lose" in the animation's name, not from the pose's
// kind, which has no value for either. Without them the figure stands, or runs when the kind is
// Move.
void FigurePainter::ResultsGunner(std::string_view name, const Frame& base, const Pose& pose, float time,
                                  float alpha) {
    using namespace palette;
    const bool yellow = NameHas(name, "Yellow");
    const bool win = NameHas(pose.animation, "Win");
    const bool lose = NameHas(pose.animation, "Lose");
    const SDL_Color suit = WithAlpha(yellow ? Rgb(250, 200, 40) : Rgb(70, 130, 230), alpha);
    const SDL_Color dark = WithAlpha(yellow ? Rgb(190, 130, 20) : Rgb(40, 70, 150), alpha);
    const SDL_Color skin = WithAlpha(kRiderSkin, alpha), boot = WithAlpha(kTrainDark, alpha);
    // A win hops on every beat; a loss sits slumped, rocking slowly.
    const float hop = win ? 0.16f * std::abs(std::sin(pose.phase * kPi)) : 0.0f;
    // The slump lowers the hips from 0.3 to 0.12. Torso, head and hands are measured from the
    // hips, so they sink too, while the feet stay on the ground.
    const float slump = lose ? 0.18f : 0.0f;
    Frame f = base.At(0, hop, lose ? 0.12f * std::sin(time * 1.5f) : 0);
    const float hip = 0.3f - slump;
    const bool run = pose.kind == Pose::Kind::Move;
    for (float side : {-1.0f, 1.0f}) {
        // The side's sign moves the feet opposite ways, and a full sine over the phase gives one
        // complete stride per run of the animation, so the loop closes without a jump.
        const float stride = run ? side * 0.14f * std::sin(pose.phase * 2 * kPi) : 0.0f;
        const Vec2 foot{side * (lose ? 0.2f : 0.08f) + stride, 0};
        p_.Capsule(f.P(side * 0.05f, hip), f.P(foot), f.L(0.09f), dark);
        p_.Ellipse(f.P(foot.x + 0.03f, 0.02f), f.L(0.08f), f.L(0.04f), -f.angle, boot);
    }
    const float top = hip + 0.36f;
    Vec2 torso[] = {f.P(-0.15f, hip - 0.02f), f.P(0.15f, hip - 0.02f), f.P(0.13f, top), f.P(-0.13f, top)};
    p_.Poly(torso, 4, suit);
    const Vec2 head{lose ? 0.06f : 0.0f, top + (lose ? 0.08f : 0.14f)};
    p_.Circle(f.P(head), f.L(0.14f), skin);
    p_.Pie(f.P(head.x, head.y + 0.02f), f.L(0.16f), kPi, 2 * kPi, suit);  // the helmet
    if (!lose) p_.Circle(f.P(head.x + 0.06f, head.y), f.L(0.025f), boot);
    // Arms: both raised with the gun above the head on a win, hanging down on a loss.
    const float wave = win ? 0.06f * std::sin(time * 9.0f) : 0.0f;
    const Vec2 shoulderL{-0.12f, top - 0.04f}, shoulderR{0.12f, top - 0.04f};
    const Vec2 handL = win ? Vec2{-0.22f, top + 0.34f + wave} : Vec2{-0.2f, hip + 0.02f};
    const Vec2 handR = win ? Vec2{0.22f, top + 0.34f - wave} : Vec2{0.2f, hip + 0.02f};
    p_.Capsule(f.P(shoulderL), f.P(handL), f.L(0.07f), suit);
    p_.Capsule(f.P(shoulderR), f.P(handR), f.L(0.07f), suit);
    const SDL_Color metal = WithAlpha(kGunMetal, alpha);
    if (win)
        p_.Capsule(f.P(handL.x - 0.05f, handL.y + 0.03f), f.P(handR.x + 0.12f, handR.y + 0.03f), f.L(0.07f),
                   metal);
    else
        p_.Capsule(f.P(0.24f, 0.04f), f.P(0.62f, 0.02f), f.L(0.06f), metal);  // the gun dropped beside
    // The hands come after the gun, so they appear to grip it.
    p_.Circle(f.P(handL), f.L(0.05f), skin);
    p_.Circle(f.P(handR), f.L(0.05f), skin);
}

void FigurePainter::Gun(std::string_view name, const Frame& f, float recoil, bool firing, float time,
                        float alpha) {
    GunPainter(p_, alpha).Draw(GunPainter::LookOf(name), f, recoil, firing, time);
}

// Draws a pointing hand for a press. The fingertip is the origin of the drawing frame, and the
// rest of the hand hangs below it.
void FigurePainter::Hand(const Frame& frame, const Pose& pose, float alpha) {
    using namespace palette;
    // A press squeezes the hand towards its fingertip.
    float press = pose.animation == "Touch" ? 0.12f * std::sin(std::min(1.0f, pose.phase) * kPi) : 0.0f;
    Frame f = frame;
    // The origin moves to the fingertip before the scaling, using the unscaled frame, so the tip
    // stays in place while the hand shrinks around it. At the middle of a press the scale is 1 -
    // 0.12 = 0.88.
    f.origin = frame.P(0, 0.9f);
    f = f.Scaled(1 - press);
    const SDL_Color skin = WithAlpha(Rgb(255, 224, 196), alpha), edge = WithAlpha(Rgb(90, 60, 50), alpha);
    // The ring marks the touch; it exists only during a press and widens as the press deepens.
    if (press > 0)
        p_.Ring(f.P(0, 0), f.L(0.28f + press), f.L(0.05f), WithAlpha(Rgb(255, 255, 255), alpha * 0.8f));
    // Finger, then the fist below it, each with a dark edge.
    p_.Line(f.P(0, -0.02f), f.P(0.02f, -0.72f), f.L(0.3f), edge);
    // The same line again, narrower and in the skin colour, leaves the dark one showing as an
    // edge. The fist below is built the same way.
    p_.Line(f.P(0, -0.02f), f.P(0.02f, -0.72f), f.L(0.22f), skin);
    // The fist passes 0 as its angle and the cuff is a plain rectangle placed by one corner, so
    // neither follows a turn of the frame.
    p_.Ellipse(f.P(0.2f, -1.05f), f.L(0.48f), f.L(0.42f), 0, edge);
    p_.Ellipse(f.P(0.2f, -1.05f), f.L(0.43f), f.L(0.37f), 0, skin);
    for (float x : {0.25f, 0.5f})
        p_.Line(f.P(x, -0.85f), f.P(x, -1.15f), f.L(0.03f), edge);
    p_.Rect(f.P(0.0f, -1.45f).x, f.P(0, -1.45f).y, f.L(0.5f), f.L(0.35f),
            WithAlpha(Rgb(70, 120, 200), alpha));
}

// Stands in for names that FamilyOf does not know: a crossed box one unit wide that swells in an
// attack, so the object can still be seen and its animation followed.
void FigurePainter::Fallback(std::string_view name, const Frame& f, const Pose& pose, float alpha) {
    using namespace palette;
    float pulse = pose.kind == Pose::Kind::Attack ? 0.1f * std::sin(pose.phase * kPi) : 0.0f;
    Vec2 pts[] = {f.P(-0.5f - pulse, 0), f.P(0.5f + pulse, 0), f.P(0.5f + pulse, 1.0f + pulse),
                  f.P(-0.5f - pulse, 1.0f + pulse)};
    p_.Poly(pts, 4, WithAlpha(Rgb(200, 60, 160), alpha * 0.85f));
    p_.Line(pts[0], pts[2], f.L(0.05f), WithAlpha(Rgb(255, 255, 255), alpha));
    p_.Line(pts[1], pts[3], f.L(0.05f), WithAlpha(Rgb(255, 255, 255), alpha));
    // The text cache may be null; the box is then drawn without its label.
    if (text_) {
        std::string label(name);
        if (!pose.animation.empty()) label += " " + std::string(pose.animation);
        // The size follows the frame's scale but does not go below 10 pixels, so the label stays
        // readable on small figures.
        int px = std::max(10, static_cast<int>(f.L(0.25f)));
        Vec2 size = text_->Measure(label, px);
        Vec2 at = f.P(0, 1.15f);
        // Centred over the box. Screen y grows downwards, so subtracting the height puts the text
        // above the anchor. Its own alpha of 230 is fixed and does not follow the figure's fade.
        text_->Draw(p_, label, px, {at.x - size.x / 2, at.y - size.y}, Rgb(255, 255, 255, 230));
    }
}

}  // namespace rg
