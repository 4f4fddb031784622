#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/BotAimStyle.h"
#include "platform/math/Vec.h"
#include "platform/random/Random.h"
#include "platform/world/Ref.h"

namespace rg {

class Button;
class GameObject;
class Joystick;
class World;

// A player for the headless simulator. It has the player's means only: pointer events posted to the
// world's input, in screen pixels. It aims by holding a press where the joystick takes touches and
// dragging toward the threat it judges nearest to the gun, and it taps a button (a reel card, the gift
// panel's, the results', the revival's, the home screen's) once it has been tappable for a moment:
// active, interactable and on top where the finger goes. Its own choices draw from its own seeded
// generator, so a seed gives one run.
class BotPlayer {
public:
    enum class Kind {
        Nearest,  // aims at the nearest threat, takes a random card, watches every video offered
        Still,    // never aims; takes a random card, declines every video (and so the revival)
        Leaver,   // plays like Nearest, but now and then leaves the fight through pause, exit and confirm
        Careful,  // a careful hand: quick, close, leading moving threats (bot_styles::kCareful)
        Sloppy,   // a sloppy hand: slow, well off, sticky and now and then inattentive (bot_styles::kSloppy)
    };
    static bool ParseKind(const std::string& name, Kind& out);
    static const char* KindName(Kind kind);
    static const char* KindNames() { return "nearest, still, leaver, careful, sloppy"; }

    BotPlayer(Kind kind, uint64_t seed);
    // A bot that taps as `kind` does and aims with `style` (which must outlive it).
    BotPlayer(Kind kind, uint64_t seed, const BotAimStyle& style);

    // Looks at the world and posts this frame's pointer events (call before the world's step).
    void Think(World& world);

    // Lifts the aiming finger, as when the bot hands the game to a player.
    void ReleaseAim(World& world);

    int taps() const { return taps_; }
    // Levels the leaver has walked out of.
    int leaves() const { return leaves_; }
    // The leaver's chance, each game second of a fight, to decide to leave.
    static constexpr double kLeaveChancePerSecond = 1.0 / 40;
    // Another chance for the leaver (a long session that should still finish most levels).
    void SetLeaveChancePerSecond(double chance) { leaveChance_ = chance; }
    // The object name of the last button tapped.
    const std::string& lastTap() const { return lastTap_; }

    // Pointer ids: one finger on the stick, another for taps.
    static constexpr int kAimPointer = 1;
    static constexpr int kTapPointer = 2;
    // Frames a button must stay tappable before the bot taps it.
    static constexpr int kReactionFrames = 12;
    // Frames between two looks for a button to tap.
    static constexpr int kLookFrames = 12;
    // Game seconds a threat may go unhurt before the bot turns to others, and for how long.
    static constexpr double kGiveUpSeconds = 3;
    static constexpr double kIgnoreSeconds = 6;
    // Frames a button that led to "no video" is passed over, as a player who was told so would.
    static constexpr int kRefusedFrames = 60 * 60;

private:
    void Aim(World& world);
    void Tap(World& world);
    Button* ChooseButton(World& world);
    void ThinkOfLeaving(World& world);
    // Remembers the button tapped last when the screen says no video can be shown.
    void NoteVideoRefusal();
    static bool Tappable(World& world, Button& button, Vec2& center);
    // Tappable short of the raycast: interactable, laid out, no barrier; `center` is where to tap.
    static bool MayTap(World& world, Button& button, Vec2& center);
    // The button shows a video badge: tapping it plays a rewarded video.
    static bool AsksForVideo(const Button& button);

    // The style's part of aiming at `target` (a threat with instance id `id`): the point the hand aims at
    // and the turn it adds; false while it has not yet turned to that threat.
    bool Steer(World& world, int id, Vec3 gun, Vec3& target, float& errorDegrees);
    bool Lapsing(World& world);

    Kind kind_;
    const BotAimStyle* style_;
    Random random_;
    bool aiming_ = false;
    int aimTarget_ = 0;    // instance id of the threat aimed at
    int steerTarget_ = 0;  // the threat the style last looked at, with its turn and reaction
    float steerError_ = 0;
    double steerFrom_ = 0;  // game time at which the hand has turned to it
    Vec3 lastSeen_;         // where it was last frame, and when
    double lastSeenAt_ = -1;
    double lapseUntil_ = 0;
    double nextLapseCheck_ = 0;
    struct Ignored {
        int id;
        double until;
    };
    std::vector<Ignored> ignored_;
    int watched_ = 0;  // the threat whose hit points are watched, and since when they last fell
    int watchedHp_ = 0;
    double watchedSince_ = 0;
    Vec2 aimDrag_;
    Ref<Button> candidate_;
    int lookFrames_ = 0;
    Ref<Joystick> stick_;
    Vec2 stickCentre_;
    bool stickCentreKnown_ = false;
    int candidateFrames_ = 0;
    bool tapHeld_ = false;
    Vec2 tapAt_;
    int taps_ = 0;
    bool leaving_ = false;  // on its way out: pause, exit, confirm
    int leaves_ = 0;
    double nextLeaveCheck_ = 0;
    double leaveChance_ = kLeaveChancePerSecond;
    std::string lastTap_;
    std::string refused_;  // the button passed over for now
    int refusedFrames_ = 0;
    bool noticeSeen_ = false;
    std::vector<Button*> scratch_;
    std::vector<Button*> lookButtons_;  // ChooseButton's candidates, their centres and what is under them
    std::vector<Vec2> lookCenters_;
    std::vector<GameObject*> lookHits_;
};

}  // namespace rg
