/*
 * Draws gunners, riders and train crew as simple jointed figures, built from capsules, polygons
 * and circles. Draw sorts a skeleton by its name and components and hands it to Gunner, Rider or
 * Crew. Each of these reads a stance from the animation, moves and tilts the base frame by it, has
 * Body paint legs, torso and head, and then adds arms and whatever they hold. Later shapes cover
 * earlier ones, so the order of the calls matters. Movement comes from the pose's phase and the
 * running time alone, with nothing kept between frames. WorkEffect stands apart and paints sparks
 * or foam directly in screen coordinates.
 */
#include "render/AllyPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/world/GameObject.h"
#include "render/Palette.h"
#include "weapons/CharacterController.h"
#include "weapons/ImpostorAIBase.h"

namespace rg {

namespace {

constexpr float kPi = 3.14159265f;

bool Has(std::string_view text, std::string_view word) {
    return FigurePainter::NameHas(text, word);
}

SDL_Color A(SDL_Color c, float alpha) {
    return palette::WithAlpha(c, alpha);
}

// How the whole figure stands, read from the animation's name and phase.
struct Stance {
    bool walking = false;
    bool jumping = false;
    bool dying = false;
    float crouch = 0;  // 0 upright .. 1 squatting
    float tilt = 0;    // radians, leaning back
    float hop = 0;     // units above the feet
    float shake = 0;   // sideways tremble
};

// Walking and dying come from the pose's kind, the rest from words in the animation's name. The
// first matching word wins, so a name holding both "Scare" and "Win" gets the frightened squat and
// no hop. A name with none of the words stands upright.
Stance StanceOf(const Pose& pose, float time) {
    Stance s;
    const std::string_view a = pose.animation;
    const float p = pose.phase;
    s.walking = pose.kind == Pose::Kind::Move;
    s.dying = pose.kind == Pose::Kind::Die;
    if (Has(a, "JumpUp")) {
        s.jumping = true;
        // Starts squatting at 0.6 and straightens to 0 as the phase reaches 1.
        s.crouch = 0.6f * (1 - p);
    } else if (Has(a, "JumpDown")) {
        s.jumping = true;
        // The factors come down to p * (1 - p): no crouch at either end and a dip of 0.25 at the
        // middle of the phase.
        s.crouch = 0.5f * p * (1 - p) * 4 * 0.5f;
    } else if (Has(a, "Scare")) {
        s.crouch = 0.55f;
        s.shake = 0.025f * std::sin(time * 55.0f);
    } else if (Has(a, "Fall")) {
        // The lean peaks near phase 0.36 and is back to upright near 0.71, where the min holds it
        // for the rest of the animation.
        s.tilt = 0.9f * std::sin(std::min(1.0f, p * 1.4f) * kPi);
        s.crouch = 0.3f * std::sin(p * kPi);
    } else if (Has(a, "Surprise")) {
        // A single hop, highest at phase 0.2 and finished by 0.4.
        s.hop = 0.25f * std::sin(std::min(1.0f, p * 2.5f) * kPi);
    } else if (Has(a, "Win")) {
        // The absolute value turns one sine wave into two hops per cycle, both upward.
        s.hop = 0.18f * std::abs(std::sin(p * 2 * kPi));
    } else if (Has(a, "Reload") || Has(a, "UpgradeTake")) {
        s.crouch = 0.15f;
    }
    return s;
}

}  // namespace

// The outfit that Body paints. The four colours share one type and are filled by position in the
// brace lists below, so reordering them would swap colours without any compile error.
struct AllyPainter::Look {
    SDL_Color suit, dark, skin, hat;
    enum class Head { Helmet, HardHat, Mask, FireHelmet, Cap } head = Head::Cap;
};

bool AllyPainter::IsAlly(std::string_view n) {
    return Has(n, "gunner") || Has(n, "driver") || Has(n, "rider");
}

bool AllyPainter::IsCrew(std::string_view n) {
    return Has(n, "staff");
}

// Returns false, with nothing drawn, when the name is neither crew nor ally. Crew is tested first,
// so a name that matches both is drawn as crew. Among allies the component decides and not the
// name: an ImpostorAIBase makes a gunner, anything else is drawn as a rider.
bool AllyPainter::Draw(const SkeletonAnimation& skeleton, const Frame& f, const Pose& pose, float time) {
    const std::string& name = skeleton.skeletonDataName();
    const GameObject& o = skeleton.gameObject();
    if (IsCrew(name)) {
        Crew(name, f, pose, time);
        return true;
    }
    if (!IsAlly(name)) return false;
    if (const ImpostorAIBase* ally = o.GetComponent<ImpostorAIBase>()) {
        // The arm is the muzzle's parent; its turn is the aim in the ally's own space.
        const Transform* arm = ally->spawnBulletTran ? ally->spawnBulletTran->transform().parent() : nullptr;
        // With no muzzle, or a muzzle without a parent, the shoulder falls back to half a unit up
        // and the aim to level.
        const Vec3 at = arm ? arm->localPosition() : Vec3{0, 0.5f, 0};
        const float aim = arm ? arm->localEulerAngles().z * kPi / 180 : 0.0f;
        // An ally without a def is drawn with the ordinary gun.
        const bool bazooka = ally->def && ally->def->gunInfo.gunType == ImpostorGunType::Bazooka;
        Gunner(f, pose, {at.x, at.y}, aim, bazooka, time);
        return true;
    }
    Vec2 hands[4];
    int count = 0;
    if (const CharacterController* rider = o.GetComponent<CharacterController>()) {
        const Transform& t = skeleton.transform();
        for (const Ref<GameObject>& hand : rider->hands) {
            // Unset and hidden hands are passed over, and the count check keeps a fifth hand from
            // writing past the array.
            if (!hand || !hand->activeInHierarchy() || count == 4) continue;
            const Vec3 local = t.InverseTransformPoint(hand->transform().position());
            // The transform's inverse does not cover the skeleton's own scale, so that is divided
            // out here to reach the figure's units. With a scaleX of -1, a local x of 0.4 becomes
            // -0.4.
            hands[count++] = {local.x / skeleton.scaleX, local.y / skeleton.scaleY};
        }
    }
    // With no usable hand the count stays 0, and Rider poses free arms instead of gripping ones.
    Rider(f, pose, hands, count, time);
    return true;
}

// Both points are in the units of f. The hand is painted last so that it lies over the end of the
// sleeve.
void AllyPainter::Arm(const Frame& f, Vec2 shoulder, Vec2 hand, SDL_Color sleeve, SDL_Color skin) {
    // An elbow that bends down, so arms reaching far still read as arms.
    const Vec2 mid{(shoulder.x + hand.x) / 2, (shoulder.y + hand.y) / 2 - 0.06f};
    p_.Capsule(f.P(shoulder), f.P(mid), f.L(0.075f), sleeve);
    p_.Capsule(f.P(mid), f.P(hand), f.L(0.065f), sleeve);
    p_.Circle(f.P(hand), f.L(0.055f), skin);
}

// Paints from the legs up to the hat and returns the shoulder point in the units of f, for the
// caller to hang arms on. Upright, the hips are at 0.32, the torso's top at 0.68 and the shoulder
// at 0.63; a full crouch lowers all three by 0.14.
Vec2 AllyPainter::Body(const Frame& f, const Look& look, const Pose& pose, float time, float alpha) {
    const Stance s = StanceOf(pose, time);
    const float hipY = 0.32f - 0.14f * s.crouch;
    const SDL_Color suit = A(look.suit, alpha), dark = A(look.dark, alpha);
    // Legs: a stride while walking, tucked in a jump.
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? 1.0f : -1.0f;
        // The opposite signs put the two feet half a stride apart. A standing figure keeps them
        // 0.06 to either side.
        const float foot = s.walking ? sign * 0.12f * std::sin(pose.phase * 2 * kPi) : sign * 0.06f;
        const Vec2 hip{sign * 0.05f, hipY};
        // The knee sits halfway between hip and foot, pushed forward by the crouch and lifted in a
        // jump.
        const Vec2 knee{hip.x + foot * 0.5f + 0.05f * s.crouch, hipY * 0.5f + (s.jumping ? 0.05f : 0)};
        const Vec2 toe{foot, s.jumping ? 0.08f : 0.0f};
        const SDL_Color leg =
            side == 0 ? dark : A(palette::Mix(look.dark, palette::Rgb(0, 0, 0), 0.25f), alpha);
        p_.Capsule(f.P(hip), f.P(knee), f.L(0.085f), leg);
        p_.Capsule(f.P(knee), f.P(toe), f.L(0.08f), leg);
        // Points passed through f.P turn with the figure by themselves, but an ellipse needs the
        // turn handed to it. It is negated because the figure's y runs up and the screen's runs
        // down.
        p_.Ellipse(f.P(toe.x + 0.04f, toe.y + 0.02f), f.L(0.08f), f.L(0.04f), -f.angle,
                   A(palette::kTrainDark, alpha));
    }
    // Torso and head.
    const float top = hipY + 0.36f;
    Vec2 torso[] = {f.P(-0.15f, hipY - 0.02f), f.P(0.15f, hipY - 0.02f), f.P(0.13f, top), f.P(-0.13f, top)};
    p_.Poly(torso, 4, suit);
    p_.Ellipse(f.P(0, top), f.L(0.14f), f.L(0.07f), -f.angle, suit);
    p_.Line(f.P(-0.13f, hipY + 0.06f), f.P(0.13f, hipY + 0.06f), f.L(0.04f), dark);
    const Vec2 head{0.02f, top + 0.15f};
    p_.Circle(f.P(head), f.L(0.14f), A(look.skin, alpha));
    p_.Circle(f.P(head.x + 0.07f, head.y + 0.02f), f.L(0.022f), A(palette::kTrainDark, alpha));
    const SDL_Color hat = A(look.hat, alpha);
    // Headgear is placed relative to the head's centre, so it follows the crouch; visors and brims
    // reach toward positive x, the way the figure faces.
    switch (look.head) {
        case Look::Head::Helmet:
            // A round helmet with a dark visor.
            p_.Pie(f.P(head.x, head.y + 0.02f), f.L(0.17f), kPi, 2 * kPi, hat);
            p_.Line(f.P(head.x - 0.02f, head.y + 0.02f), f.P(head.x + 0.16f, head.y + 0.02f), f.L(0.05f),
                    A(palette::Rgb(40, 60, 90), alpha));
            break;
        case Look::Head::HardHat:
            p_.Pie(f.P(head.x, head.y + 0.04f), f.L(0.16f), kPi, 2 * kPi, hat);
            p_.Line(f.P(head.x - 0.19f, head.y + 0.04f), f.P(head.x + 0.2f, head.y + 0.04f), f.L(0.035f),
                    hat);
            break;
        case Look::Head::Mask:
            p_.Pie(f.P(head.x, head.y + 0.02f), f.L(0.16f), kPi, 2 * kPi, hat);
            p_.Quad(f.P(head.x + 0.02f, head.y + 0.1f), f.P(head.x + 0.17f, head.y + 0.08f),
                    f.P(head.x + 0.17f, head.y - 0.1f), f.P(head.x + 0.02f, head.y - 0.12f), hat);
            p_.Line(f.P(head.x + 0.1f, head.y + 0.03f), f.P(head.x + 0.17f, head.y + 0.03f), f.L(0.04f),
                    A(palette::Rgb(60, 200, 120), alpha));
            break;
        case Look::Head::FireHelmet:
            p_.Pie(f.P(head.x, head.y + 0.03f), f.L(0.17f), kPi, 2 * kPi, hat);
            p_.Quad(f.P(head.x - 0.22f, head.y + 0.05f), f.P(head.x - 0.1f, head.y + 0.05f),
                    f.P(head.x - 0.1f, head.y - 0.04f), f.P(head.x - 0.24f, head.y - 0.02f), hat);
            p_.Circle(f.P(head.x, head.y + 0.14f), f.L(0.035f), A(palette::kCoin, alpha));
            break;
        case Look::Head::Cap:
            p_.Pie(f.P(head.x, head.y + 0.03f), f.L(0.15f), kPi, 2 * kPi, hat);
            p_.Line(f.P(head.x + 0.02f, head.y + 0.04f), f.P(head.x + 0.2f, head.y + 0.03f), f.L(0.035f),
                    hat);
            break;
    }
    return {0.03f, top - 0.05f};
}

// The shoulder comes from the ally's real arm, so that the drawn gun lines up with it; the
// shoulder Body returns is not used here.
void AllyPainter::Gunner(const Frame& base, const Pose& pose, Vec2 shoulder, float aim, bool bazooka,
                         float time) {
    using namespace palette;
    const Stance s = StanceOf(pose, time);
    const std::string_view a = pose.animation;
    const bool egg = Has(a, "Egg");
    const float alpha = 1;
    // The small sine on the height is a breathing motion that runs on time, so it carries on
    // whatever the animation's phase does.
    Frame f = base.At(s.shake, s.hop + 0.015f * std::sin(time * 4.0f), s.tilt);
    // Dying replaces the stance's frame altogether: the figure slides 0.15 and turns through a
    // right angle, lying flat from phase 2/3 onward.
    if (s.dying) f = base.At(0.15f * pose.phase, 0, kPi / 2 * std::min(1.0f, pose.phase * 1.5f));
    Look look{bazooka ? Rgb(110, 140, 80) : Rgb(250, 200, 40), bazooka ? Rgb(70, 90, 50) : Rgb(200, 140, 20),
              kRiderSkin, bazooka ? Rgb(80, 100, 60) : Rgb(255, 226, 90), Look::Head::Helmet};
    Body(f, look, pose, time, alpha);
    // The arm's transform knows nothing of the drawn crouch, so the shoulder is lowered by the
    // same 0.14 that Body takes off the hips. The two numbers must change together, or the arms
    // come away from the torso.
    const float drop = 0.14f * s.crouch;
    const Vec2 sh{shoulder.x, shoulder.y - drop};
    const SDL_Color sleeve = A(look.suit, alpha), skin = A(look.skin, alpha);

    if (egg) {
        // Both arms round a big spotted egg; raised high in a cheer.
        const bool cheer = Has(a, "Win");
        const Vec2 eggAt =
            cheer ? Vec2{0.05f, sh.y + 0.45f + 0.05f * std::sin(time * 9.0f)} : Vec2{0.24f, sh.y - 0.14f};
        // A frightened gunner's egg is drawn a tenth smaller.
        const float scared = Has(a, "Scare") ? 0.9f : 1.0f;
        p_.Ellipse(f.P(eggAt), f.L(0.17f * scared), f.L(0.22f * scared), -f.angle, A(kEgg, alpha));
        p_.Circle(f.P(eggAt.x + 0.05f, eggAt.y + 0.07f), f.L(0.035f), A(Rgb(120, 190, 110), alpha));
        p_.Circle(f.P(eggAt.x - 0.06f, eggAt.y - 0.04f), f.L(0.028f), A(Rgb(120, 190, 110), alpha));
        p_.Circle(f.P(eggAt.x + 0.02f, eggAt.y - 0.11f), f.L(0.022f), A(Rgb(120, 190, 110), alpha));
        // The hands land at 0.12 and 0.13 either side of the egg's centre, inside its 0.17
        // half-width, and are painted after it so they seem to hold it.
        Arm(f, sh, {eggAt.x - 0.12f, eggAt.y - 0.02f}, sleeve, skin);
        Arm(f, {sh.x + 0.04f, sh.y}, {eggAt.x + 0.13f, eggAt.y + 0.01f}, sleeve, skin);
        if (Has(a, "Surprise")) {
            // A startled mark over the head.
            const Vec2 m = f.P(0.05f, sh.y + 0.55f);
            p_.Line(m, f.P(0.05f, sh.y + 0.37f), f.L(0.06f), A(Rgb(255, 80, 60), alpha));
            p_.Circle(f.P(0.05f, sh.y + 0.31f), f.L(0.035f), A(Rgb(255, 80, 60), alpha));
        }
        // An animation with an egg shows no gun, and the aim is ignored.
        return;
    }

    // The gun along the aim, kicked back while firing, lowered while reloading.
    float angle = aim;
    float kick = 0;
    // The recoil is greatest as the shot starts and fades evenly: 0.08 at phase 0, 0.04 at phase
    // 0.5.
    if (pose.kind == Pose::Kind::Attack) kick = 0.08f * (1 - pose.phase);
    // Reloading drops the aim and rocks the gun three times around -0.7 radians, by 0.15 each way.
    if (Has(a, "Reload")) angle = -0.7f + 0.15f * std::sin(pose.phase * 6 * kPi);
    // Tested last, so that dying overrides both the aim and the reload.
    if (s.dying) angle = -0.3f;
    // In this frame x runs along the barrel from the shoulder, so taking kick off each x slides
    // the whole gun backward whatever the angle.
    const Frame g = f.At(sh.x, sh.y, angle);
    const SDL_Color metal = A(kGunMetal, alpha), light = A(kGunLight, alpha), dark = A(kTrainDark, alpha);
    if (bazooka) {
        p_.Quad(g.P(-0.3f - kick, -0.07f), g.P(0.72f - kick, -0.07f), g.P(0.72f - kick, 0.09f),
                g.P(-0.3f - kick, 0.09f), A(Rgb(90, 110, 70), alpha));
        p_.Circle(g.P(0.74f - kick, 0.01f), g.L(0.09f), dark);
    } else {
        p_.Quad(g.P(-0.12f - kick, -0.05f), g.P(0.62f - kick, -0.03f), g.P(0.62f - kick, 0.02f),
                g.P(-0.12f - kick, 0.05f), metal);
        p_.Quad(g.P(0.05f - kick, -0.05f), g.P(0.14f - kick, -0.05f), g.P(0.12f - kick, -0.2f),
                g.P(0.04f - kick, -0.2f), dark);
        p_.Line(g.P(-0.1f - kick, 0.03f), g.P(0.4f - kick, 0.03f), g.L(0.02f), light);
    }
    // The hands on the gun.
    const Vec2 grip = {sh.x + std::cos(angle) * (0.05f - kick),
                       sh.y + std::sin(angle) * (0.05f - kick) - 0.05f};
    // The hands are worked out in f and not in g, because Arm takes its points in f. At angle 0
    // without recoil this one is 0.34 ahead of the shoulder and 0.02 below it.
    const Vec2 fore = {sh.x + std::cos(angle) * (0.34f - kick),
                       sh.y + std::sin(angle) * (0.34f - kick) - 0.02f};
    Arm(f, sh, grip, sleeve, skin);
    Arm(f, {sh.x + 0.03f, sh.y}, fore, sleeve, skin);
    // The flash lasts for the first 35% of the shot and moves back with the muzzle.
    if (pose.kind == Pose::Kind::Attack && pose.phase < 0.35f)
        p_.Glow(g.P(0.66f - kick, 0), g.L(0.2f), A(kMuzzle, 0.9f), A(kMuzzle, 0));
}

// The hands array must hold at least handCount points in the figure's units; a count of 0 selects
// the free-arm poses. The tremble of a scare is not applied to riders.
void AllyPainter::Rider(const Frame& base, const Pose& pose, const Vec2* hands, int handCount, float time) {
    using namespace palette;
    const Stance s = StanceOf(pose, time);
    const std::string_view a = pose.animation;
    Frame f = base.At(0, s.hop + 0.015f * std::sin(time * 5.0f), s.tilt);
    if (s.dying) f = base.At(0.1f * pose.phase, 0, kPi / 2 * std::min(1.0f, pose.phase * 1.4f));
    const Look look{kRiderSuit, Rgb(40, 70, 130), kRiderSkin, kGunMetal, Look::Head::Cap};
    const Vec2 sh = Body(f, look, pose, time, 1);
    const SDL_Color sleeve = look.suit, skin = look.skin;
    if (handCount > 0) {
        // Gripping the gun's handles; the shot's kick runs up the arms.
        const float kick = pose.kind == Pose::Kind::Attack ? 0.03f * (1 - pose.phase) : 0;
        // Runs backward so that the first hand's arm is painted last and ends up in front.
        for (int i = handCount - 1; i >= 0; --i)
            Arm(f, {sh.x + 0.03f * static_cast<float>(i), sh.y}, {hands[i].x - kick, hands[i].y}, sleeve,
                skin);
        return;
    }
    if (Has(a, "UpgradeTake") || Has(a, "UpgradeIdle")) {
        // Thumbs up for the crew while they work.
        const float wave =
            Has(a, "UpgradeTake") ? std::sin(pose.phase * kPi) : 0.2f + 0.1f * std::sin(time * 3.0f);
        // The hand rises by 0.2 times wave: one raise and return over "UpgradeTake", and a slow
        // drift between 0.1 and 0.3 of that in "UpgradeIdle".
        Arm(f, sh, {sh.x + 0.22f, sh.y + 0.1f + 0.2f * wave}, sleeve, skin);
        Arm(f, {sh.x - 0.02f, sh.y}, {sh.x - 0.06f, sh.y - 0.3f}, sleeve, skin);
        return;
    }
    // The swing is added to one arm and taken from the other, so they move in opposition; it is 0
    // when standing.
    const float swing = s.walking ? 0.12f * std::sin(pose.phase * 2 * kPi) : 0;
    Arm(f, sh, {sh.x + 0.08f + swing, sh.y - 0.3f}, sleeve, skin);
    Arm(f, {sh.x - 0.02f, sh.y}, {sh.x - 0.06f - swing, sh.y - 0.3f}, sleeve, skin);
}

// The name settles the outfit and tool, the animation what is done with them. Waving is tested
// before working, and a figure doing neither lets its arms hang or swing.
void AllyPainter::Crew(std::string_view name, const Frame& base, const Pose& pose, float time) {
    using namespace palette;
    const Stance s = StanceOf(pose, time);
    const std::string_view a = pose.animation;
    const bool working = Has(a, "Fix");
    const bool waving = Has(a, "Wave");
    Frame f = base.At(0, s.hop, s.tilt);
    // The hard hat and hammer are the fallback for a crew name that matches none of the words
    // below; the branches change only what differs from it.
    Look look{Rgb(230, 120, 40), Rgb(60, 70, 110), kRiderSkin, Rgb(250, 210, 40), Look::Head::HardHat};
    enum class Tool { Hammer, Wrench, Torch, Hose } tool = Tool::Hammer;
    if (Has(name, "wrench")) {
        look.suit = Rgb(70, 140, 210);
        look.hat = Rgb(240, 240, 240);
        tool = Tool::Wrench;
    } else if (Has(name, "weld")) {
        look.suit = Rgb(120, 110, 100);
        look.hat = Rgb(60, 60, 66);
        look.head = Look::Head::Mask;
        tool = Tool::Torch;
    } else if (Has(name, "fire")) {
        look.suit = Rgb(200, 50, 40);
        look.dark = Rgb(60, 50, 50);
        look.hat = Rgb(240, 200, 40);
        look.head = Look::Head::FireHelmet;
        tool = Tool::Hose;
    }
    const Vec2 sh = Body(f, look, pose, time, 1);
    const SDL_Color sleeve = look.suit, skin = look.skin;
    const SDL_Color steel = Rgb(170, 176, 186), wood = Rgb(150, 100, 60);
    const float p = pose.phase;
    if (waving) {
        const float w = 0.5f * std::sin(time * 9.0f);
        Arm(f, sh, {sh.x + 0.12f + 0.08f * w, sh.y + 0.34f}, sleeve, skin);
        Arm(f, {sh.x - 0.02f, sh.y}, {sh.x - 0.05f, sh.y - 0.3f}, sleeve, skin);
        return;
    }
    if (!working) {
        const float swing = s.walking ? 0.12f * std::sin(p * 2 * kPi) : 0;
        Arm(f, sh, {sh.x + 0.08f + swing, sh.y - 0.3f}, sleeve, skin);
        Arm(f, {sh.x - 0.02f, sh.y}, {sh.x - 0.06f - swing, sh.y - 0.3f}, sleeve, skin);
        // When idle, the extinguisher is drawn behind the shoulder line instead of in the hands;
        // the other tools are not shown.
        if (tool == Tool::Hose)
            p_.Ellipse(f.P(-0.2f, 0.45f), f.L(0.08f), f.L(0.17f), -f.angle, Rgb(200, 40, 40));
        return;
    }
    switch (tool) {
        // The arm falls from 1.9 radians to -0.7 by phase 0.53, the moment of the blow, and climbs
        // back to 1.9 at phase 1. Ending where it began lets the animation loop without a jump.
        case Tool::Hammer: {
            // Raised, then down onto the train at the blow.
            const float swingAngle =
                p < 0.53f ? 1.9f - 2.6f * (p / 0.53f) : -0.7f + 2.6f * ((p - 0.53f) / 0.47f);
            const Vec2 hand{sh.x + 0.3f * std::cos(swingAngle), sh.y + 0.3f * std::sin(swingAngle)};
            Arm(f, sh, hand, sleeve, skin);
            // Using the arm's own angle makes the handle carry on in line with the arm.
            const Frame h = f.At(hand.x, hand.y, swingAngle);
            p_.Capsule(h.P(-0.05f, 0), h.P(0.3f, 0), h.L(0.035f), wood);
            p_.Quad(h.P(0.26f, -0.1f), h.P(0.36f, -0.1f), h.P(0.36f, 0.1f), h.P(0.26f, 0.1f), steel);
            Arm(f, {sh.x - 0.02f, sh.y}, {sh.x + 0.12f, sh.y - 0.22f}, sleeve, skin);
            break;
        }
        case Tool::Wrench: {
            // One turn to and fro per loop: the wrench swings between 0.8 and 1.8 radians while
            // the hand bobs slightly with it.
            const float turn = 0.5f * std::sin(p * 2 * kPi);
            const Vec2 hand{sh.x + 0.3f, sh.y - 0.12f + 0.06f * turn};
            Arm(f, sh, hand, sleeve, skin);
            const Frame w = f.At(hand.x, hand.y, 1.3f + turn);
            p_.Capsule(w.P(0, 0), w.P(0.28f, 0), w.L(0.04f), steel);
            p_.Ring(w.P(0.31f, 0), w.L(0.06f), w.L(0.03f), steel);
            Arm(f, {sh.x - 0.02f, sh.y}, {hand.x - 0.05f, hand.y - 0.05f}, sleeve, skin);
            break;
        }
        case Tool::Torch: {
            // The tremble follows time and not phase, so it does not restart when the animation
            // loops.
            const Vec2 hand{sh.x + 0.28f, sh.y - 0.18f + 0.02f * std::sin(time * 20.0f)};
            Arm(f, sh, hand, sleeve, skin);
            const Frame t = f.At(hand.x, hand.y, -0.5f);
            p_.Capsule(t.P(-0.04f, 0), t.P(0.2f, 0), t.L(0.05f), Rgb(60, 60, 66));
            p_.Glow(t.P(0.24f, 0), t.L(0.12f), Rgb(200, 230, 255, 230), Rgb(120, 180, 255, 0));
            Arm(f, {sh.x - 0.02f, sh.y}, {hand.x - 0.06f, hand.y}, sleeve, skin);
            break;
        }
        case Tool::Hose: {
            // The extinguisher in both hands, its nozzle forward.
            const Vec2 hand{sh.x + 0.26f, sh.y - 0.1f};
            // Painted before the arms, so that both hands lie over the extinguisher.
            p_.Ellipse(f.P(hand.x - 0.05f, hand.y - 0.08f), f.L(0.08f), f.L(0.14f), -f.angle,
                       Rgb(200, 40, 40));
            p_.Capsule(f.P(hand.x, hand.y), f.P(hand.x + 0.2f, hand.y + 0.04f), f.L(0.04f), Rgb(40, 40, 40));
            Arm(f, sh, hand, sleeve, skin);
            Arm(f, {sh.x - 0.02f, sh.y}, {hand.x - 0.1f, hand.y - 0.1f}, sleeve, skin);
            break;
        }
    }
}

// Works in screen coordinates, with y growing downward and ppu turning units into screen lengths.
// A dir of 1 or -1 picks the side it flies to, k drives the fade, and seed only shifts the sparks'
// timing. Returns false, painting nothing, for a kind with neither word.
bool AllyPainter::WorkEffect(std::string_view kind, Vec2 at, float ppu, float k, float time, float dir,
                             int seed) {
    using namespace palette;
    const bool sparks = Has(kind, "Sparks");
    const bool spray = Has(kind, "Spray");
    if (!sparks && !spray) return false;
    // Welding sparks keep full strength throughout; the other sparks fade as k grows, for example
    // to 0.75 at k 0.25. The foam does not read this value.
    const float fade = Has(kind, "Weld") || spray ? 1.0f : 1 - k;
    if (sparks) {
        // Hot sparks thrown up and falling away.
        const int count = Has(kind, "Weld") ? 9 : 6;
        p_.Glow(at, ppu * 0.22f * fade, WithAlpha(kMuzzleCore, 0.9f * fade), WithAlpha(kSpark, 0));
        for (int i = 0; i < count; ++i) {
            const float fi = static_cast<float>(i);
            // Each spark repeats its own life from 0 to 1, and its place is recomputed from time,
            // so no particles need storing. The seed offsets the whole burst: at time 0 with seed
            // 9, spark 2 is at 0.74 + 0.2 = 0.94.
            const float life =
                std::fmod(time * 2.2f + fi * 0.37f + static_cast<float>(seed % 7) * 0.1f, 1.0f);
            // Steps of 0.618, wrapped at 1, scatter the angles unevenly between 0.4 and 2.7
            // radians: the first three are about 0.4, 1.82 and 0.94.
            const float ang = 0.4f + 2.3f * std::fmod(fi * 0.618f, 1.0f);
            const float r = ppu * 0.55f * life;
            // The sine lifts the spark in proportion to its life while the squared term pulls it
            // down, so it rises first and then drops faster and faster.
            const Vec2 q{at.x + dir * std::cos(ang) * r, at.y - std::sin(ang) * r + ppu * 0.6f * life * life};
            // The extra 1 keeps a spark from shrinking to nothing before its alpha has reached 0.
            p_.Circle(q, ppu * 0.035f * (1 - life) + 1, WithAlpha(kSpark, fade * (1 - life)));
        }
        return true;
    }
    // Foam sprayed forward in a widening cone.
    for (int i = 0; i < 10; ++i) {
        const float fi = static_cast<float>(i);
        // Ten puffs a tenth of a life apart make an even, unbroken stream.
        const float life = std::fmod(time * 1.6f + fi * 0.1f, 1.0f);
        // The sideways offset grows with life, up to a quarter unit either way, which is what
        // opens the cone.
        const float spread = (std::fmod(fi * 0.618f, 1.0f) - 0.5f) * 0.5f * life;
        // A puff travels 1.1 units forward over its life and sinks by up to 0.15 on the way.
        const Vec2 q{at.x + dir * ppu * 1.1f * life, at.y + ppu * (0.15f * life * life - spread)};
        // Puffs swell from 0.05 to 0.17 units while thinning out to clear, so the jump back to the
        // nozzle is not seen.
        p_.Circle(q, ppu * (0.05f + 0.12f * life), WithAlpha(Rgb(235, 245, 255), 0.75f * (1 - life)));
    }
    return true;
}

}  // namespace rg
