#include "app/BotPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "bosses/BaseBoss.h"
#include "bosses/CratoBoss.h"
#include "bosses/CratoMiniBoss.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemyPooling.h"
#include "level/LevelManager.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiSystem.h"
#include "platform/world/Camera.h"
#include "platform/world/World.h"
#include "train/TrainController.h"
#include "ui/InGamePopup.h"
#include "ui/Popup.h"
#include "ui/PopupMessages.h"
#include "ui/UiManager.h"
#include "weapons/BaseGun.h"

namespace rg {

namespace {

// How far from the stick's centre the finger holds, in pixels.
constexpr float kDragPixels = 220;

// The bosses on the field: the current boss while it stands and fights, and the halves of a Crato that
// has split.
std::vector<const BaseBoss*> BossTargets() {
    std::vector<const BaseBoss*> out;
    LevelManager* level = LevelManager::Instance();
    BaseBoss* boss = level ? level->currentBoss.get() : nullptr;
    if (!boss) return out;
    if (boss->gameObject().activeInHierarchy() && !boss->IsDeath()) out.push_back(boss);
    if (auto* crato = dynamic_cast<CratoBoss*>(boss); crato && crato->cratoMiniBosses)
        for (const Ref<CratoMiniBoss>& half : *crato->cratoMiniBosses)
            if (half && half->gameObject().activeInHierarchy() && !half->IsDeath()) out.push_back(half.get());
    return out;
}

// Where bullets hurt a boss: the middle of its hit box.
Vec3 BossAimPoint(const BaseBoss& boss) {
    if (const auto* box = dynamic_cast<const BoxCollider2D*>(boss.collider2D.get()))
        return boss.transform().TransformPoint({box->offset.x, box->offset.y, 0});
    return boss.transform().position();
}

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// Which of several tappable buttons a player goes for first: what moves the game on, a reward before the
// way past it.
int Preference(const std::string& name) {
    static const char* kOrder[] = {"Reel",         "WatchAdsButton",       "MoreRewardButton",
                                   "ClaimButton",  "NextCheckpointButton", "ContinueNormalButton",
                                   "ReplayButton", "NoThankButton",        "ContinueClaimButton",
                                   "CloseButton",  "ContinueButton",       "StartLevelButton"};
    for (int i = 0; i < static_cast<int>(std::size(kOrder)); ++i)
        if (StartsWith(name, kOrder[i])) return i;
    return static_cast<int>(std::size(kOrder));
}

// On the way out: pause, exit, then the confirmation's "退出本关" (its cancel button).
int LeavingPreference(const std::string& name) {
    static const char* kOrder[] = {"CancelButton", "ExitLevelButton", "PauseButton"};
    for (int i = 0; i < static_cast<int>(std::size(kOrder)); ++i)
        if (name == kOrder[i]) return i;
    return static_cast<int>(std::size(kOrder)) + Preference(name);
}

}  // namespace

namespace {

struct KindInfo {
    const char* name;
    BotPlayer::Kind kind;
    const BotAimStyle* style;
};
constexpr KindInfo kKinds[] = {
    {"nearest", BotPlayer::Kind::Nearest, &bot_styles::kNearest},
    {"still", BotPlayer::Kind::Still, &bot_styles::kNearest},
    {"leaver", BotPlayer::Kind::Leaver, &bot_styles::kNearest},
    {"careful", BotPlayer::Kind::Careful, &bot_styles::kCareful},
    {"sloppy", BotPlayer::Kind::Sloppy, &bot_styles::kSloppy},
};

const KindInfo& InfoOf(BotPlayer::Kind kind) {
    for (const KindInfo& k : kKinds)
        if (k.kind == kind) return k;
    return kKinds[0];
}

}  // namespace

bool BotPlayer::ParseKind(const std::string& name, Kind& out) {
    for (const KindInfo& k : kKinds)
        if (name == k.name) {
            out = k.kind;
            return true;
        }
    return false;
}

const char* BotPlayer::KindName(Kind kind) {
    return InfoOf(kind).name;
}

BotPlayer::BotPlayer(Kind kind, uint64_t seed) : BotPlayer(kind, seed, *InfoOf(kind).style) {}

BotPlayer::BotPlayer(Kind kind, uint64_t seed, const BotAimStyle& style)
    : kind_(kind), style_(&style), random_(seed ^ 0x9e3779b97f4a7c15ull) {}

void BotPlayer::Think(World& world) {
    NoteVideoRefusal();
    if (kind_ == Kind::Leaver) ThinkOfLeaving(world);
    Tap(world);
    if (kind_ != Kind::Still)
        Aim(world);
    else
        ReleaseAim(world);
}

void BotPlayer::ReleaseAim(World& world) {
    if (!aiming_) return;
    world.input().Post(PointerEvent{PointerEvent::Type::Up, kAimPointer, aimDrag_});
    aiming_ = false;
}

void BotPlayer::Aim(World& world) {
    TrainController* train = TrainController::Instance();
    Camera* camera = Camera::Main(world);
    if (!train || !train->gun || !camera || world.time().timeScale() == 0) {
        ReleaseAim(world);
        return;
    }
    Vec3 gun = train->gun->transform().position();

    if (Lapsing(world)) {
        ReleaseAim(world);
        return;
    }

    // The threat nearest to the gun: a living regular enemy or boss in front of the train.
    const double now = world.time().time();
    std::erase_if(ignored_, [now](const Ignored& i) { return i.until <= now; });
    const Component* found = nullptr;
    const BaseEnemy* foundEnemy = nullptr;  // the found threat when it is a regular enemy, not a boss
    Vec3 target;
    float best = 0;
    auto consider = [&](const Component& c, const BaseEnemy* asEnemy, Vec3 p) {
        float d = (p - gun).SqrLength();
        int id = c.gameObject().GetInstanceID();
        if (style_->sticky && id == steerTarget_) d = -1;  // a sticky hand stays on its threat
        bool ignored =
            std::any_of(ignored_.begin(), ignored_.end(), [id](const Ignored& i) { return i.id == id; });
        if (ignored || p.x <= gun.x || (found && d >= best)) return;
        found = &c;
        foundEnemy = asEnemy;
        best = d;
        target = p;
    };
    // What is on the field, as the pools and the level know it (a player sees the same).
    if (EnemyPooling* pool = EnemyPooling::Instance())
        for (const Ref<BaseEnemy>& enemy : pool->enemies)
            if (enemy && enemy->gameObject().activeInHierarchy() && !enemy->isDeath)
                consider(*enemy, enemy.get(), enemy->transform().position());
    for (const BaseBoss* boss : BossTargets())
        consider(*boss, nullptr, BossAimPoint(*boss));
    // A threat that takes no damage for a while is out of the gun's reach: look at the others for a time.
    if (const BaseEnemy* enemy = foundEnemy) {
        int id = enemy->gameObject().GetInstanceID();
        if (id != watched_ || enemy->currentHp < watchedHp_) {
            watched_ = id;
            watchedHp_ = enemy->currentHp;
            watchedSince_ = now;
        } else if (now - watchedSince_ > kGiveUpSeconds) {
            ignored_.push_back({id, now + kIgnoreSeconds});
            watched_ = 0;
        }
    }
    if (!stick_) stick_ = world.FindObjectOfType<Joystick>();
    Joystick* stick = stick_.get();
    if (!found || (stick && !stick->receivesTouches())) {
        ReleaseAim(world);
        return;
    }

    int id = found->gameObject().GetInstanceID();
    float error = 0;
    if (!Steer(world, id, gun, target, error)) return;  // not yet turned to it: the hand stays as it is

    // The finger goes down on the threat, then holds the stick from its centre towards the threat: a stick
    // that puts its centre under the finger and one that puts it on the gun's side both read the aim from
    // the centre to the finger.
    Vec2 screen = world.screenSize();
    Vec3 g = camera->WorldToScreenPoint(gun), t = camera->WorldToScreenPoint(target);
    Vec2 at{std::clamp(t.x, 24.0f, screen.x - 24), std::clamp(t.y, 24.0f, screen.y - 24)};
    Vec2 dir{at.x - g.x, at.y - g.y};
    float len = std::sqrt(dir.SqrLength());
    if (len < 1e-3f) return;
    dir = dir / len;
    if (error != 0) {
        const float c = std::cos(error * math::kDeg2Rad), s = std::sin(error * math::kDeg2Rad);
        dir = Vec2{c * dir.x - s * dir.y, s * dir.x + c * dir.y};
    }
    Vec2 drag = at + dir * kDragPixels;
    if (aiming_ && stick && stick->background) {
        // The stick's centre, read once it shows after the press (it stays put while the finger is down).
        if (!stickCentreKnown_ && stick->background->gameObject().activeInHierarchy()) {
            stickCentre_ = stick->background->screenRect().center();
            stickCentreKnown_ = true;
        }
        if (stickCentreKnown_) drag = stickCentre_ + dir * kDragPixels;
    }

    if (aiming_ && id != aimTarget_) {
        if (!style_->keepsFinger) {
            ReleaseAim(world);  // a new threat: lift the finger, put it down on the new one next frame
            return;
        }
        aimTarget_ = id;  // slide over to it
    }
    if (!aiming_) {
        // Only where no UI element takes the press, as a finger on the play field.
        if (UiSystem::Of(world).Raycast(at) != nullptr) return;
        world.input().Post(PointerEvent{PointerEvent::Type::Down, kAimPointer, at});
        aiming_ = true;
        stickCentreKnown_ = false;
        aimTarget_ = id;
        aimDrag_ = at;
    }
    if (std::abs(drag.x - aimDrag_.x) > 0.5f || std::abs(drag.y - aimDrag_.y) > 0.5f) {
        world.input().Post(PointerEvent{PointerEvent::Type::Drag, kAimPointer, drag});
        aimDrag_ = drag;
    }
}

bool BotPlayer::Steer(World& world, int id, Vec3 gun, Vec3& target, float& errorDegrees) {
    const double now = world.time().time();
    const BotAimStyle& s = *style_;
    if (id != steerTarget_) {
        steerTarget_ = id;
        steerError_ = s.errorDegrees > 0 ? random_.Range(-s.errorDegrees, s.errorDegrees) : 0.0f;
        const double reaction = s.maxReactionSeconds > 0
                                    ? random_.Range(static_cast<float>(s.minReactionSeconds),
                                                    static_cast<float>(s.maxReactionSeconds))
                                    : 0.0;
        steerFrom_ = now + reaction;
        lastSeenAt_ = -1;
    }
    const Vec3 seen = target;
    if (s.leads && lastSeenAt_ >= 0 && now > lastSeenAt_) {
        const Vec3 velocity = (seen - lastSeen_) * static_cast<float>(1.0 / (now - lastSeenAt_));
        const float flight = std::sqrt((seen - gun).SqrLength()) / kBotLeadBulletSpeed;
        target = seen + velocity * flight;
    }
    lastSeen_ = seen;
    lastSeenAt_ = now;
    errorDegrees = steerError_;
    return now >= steerFrom_;
}

// A hand that looks away now and then: once a second of a fight it may, for a moment.
bool BotPlayer::Lapsing(World& world) {
    const BotAimStyle& s = *style_;
    if (s.lapseChancePerSecond <= 0) return false;
    const double now = world.time().time();
    if (now < lapseUntil_) return true;
    if (now < nextLapseCheck_) return false;
    nextLapseCheck_ = now + 1;
    if (random_.Value() < s.lapseChancePerSecond)
        lapseUntil_ =
            now + random_.Range(static_cast<float>(s.minLapseSeconds), static_cast<float>(s.maxLapseSeconds));
    return now < lapseUntil_;
}

// In a fight (time running, the in-game screen up, no popup over it) the leaver decides, now and then,
// to go; it is back to playing once the home screen shows.
void BotPlayer::ThinkOfLeaving(World& world) {
    UiManager* ui = UiManager::Instance();
    if (!ui) return;
    if (leaving_) {
        if (ui->homePage && ui->homePage->activeInHierarchy()) {
            leaving_ = false;
            ++leaves_;
        }
        return;
    }
    const double now = world.time().time();
    if (now < nextLeaveCheck_) return;
    nextLeaveCheck_ = now + 1;
    LevelManager* level = LevelManager::Instance();
    const bool fighting = world.time().timeScale() > 0 && ui->inGamePopup &&
                          ui->inGamePopup->gameObject().activeInHierarchy() && level &&
                          level->enemySpawnedCount > 0;
    if (fighting && random_.Value() < leaveChance_) leaving_ = true;
}

bool BotPlayer::AsksForVideo(const Button& button) {
    const Transform& t = button.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        const GameObject& child = t.GetChild(i)->gameObject();
        if (child.activeSelf() && (child.name() == "VideoBadge" || child.name() == "VideoMark")) return true;
    }
    return false;
}

void BotPlayer::NoteVideoRefusal() {
    if (refusedFrames_ > 0 && --refusedFrames_ == 0) refused_.clear();
    UiManager* ui = UiManager::Instance();
    Popup* popup = ui ? ui->confirmPopup.get() : nullptr;
    const bool notice = popup && popup->gameObject().activeInHierarchy() && popup->contentText &&
                        (popup->contentText->text() == PopupMessages::HaveNotVideoAds ||
                         popup->contentText->text() == PopupMessages::NotConnectInternet);
    if (notice && !noticeSeen_ && !lastTap_.empty()) {
        refused_ = lastTap_;
        refusedFrames_ = kRefusedFrames;
    }
    noticeSeen_ = notice;
}

bool BotPlayer::MayTap(World& world, Button& button, Vec2& center) {
    if (!button.IsInteractable()) return false;
    const RectTransform* r = button.gameObject().GetComponent<RectTransform>();
    if (!r) return false;
    if (UiSystem::Of(world).barrierActive()) return false;
    center = r->screenRect().center();
    return true;
}

bool BotPlayer::Tappable(World& world, Button& button, Vec2& center) {
    if (!MayTap(world, button, center)) return false;
    GameObject* hit = UiSystem::Of(world).Raycast(center);
    return hit && UiInput::TargetFor(hit) == &button;
}

Button* BotPlayer::ChooseButton(World& world) {
    // Every button that may be tapped, with its centre, then one raycast for all the centres.
    lookButtons_.clear();
    lookCenters_.clear();
    UiSystem& ui = UiSystem::Of(world);
    for (Button* button : world.FindObjectsOfType<Button>()) {
        const std::string& name = button->gameObject().name();
        Vec2 center;
        if ((name == "PauseButton" && !leaving_) || name == refused_ || !MayTap(world, *button, center))
            continue;
        lookButtons_.push_back(button);
        lookCenters_.push_back(center);
        // A raycast first lays the canvases out: the centres after the first are read on that layout.
        if (lookButtons_.size() == 1) ui.RefreshCanvases();
    }
    lookHits_.resize(lookCenters_.size());
    if (!lookCenters_.empty()) ui.Raycast(lookCenters_, lookHits_);

    Button* chosen = nullptr;
    int chosenRank = 0;
    scratch_.clear();
    for (size_t i = 0; i < lookButtons_.size(); ++i) {
        Button* button = lookButtons_[i];
        if (!lookHits_[i] || UiInput::TargetFor(lookHits_[i]) != button) continue;
        const std::string& name = button->gameObject().name();
        if (kind_ == Kind::Still && AsksForVideo(*button)) continue;
        int rank = leaving_ ? LeavingPreference(name) : Preference(name);
        if (rank == 0) scratch_.push_back(button);
        if (!chosen || rank < chosenRank) {
            chosen = button;
            chosenRank = rank;
        }
    }
    // Reels: the bot has no taste, so it draws one.
    if (!scratch_.empty())
        chosen = scratch_[static_cast<size_t>(random_.Range(0, static_cast<int>(scratch_.size())))];
    return chosen;
}

void BotPlayer::Tap(World& world) {
    if (tapHeld_) {
        world.input().Post(PointerEvent{PointerEvent::Type::Up, kTapPointer, tapAt_});
        tapHeld_ = false;
        return;
    }
    Vec2 center;
    if (candidate_ && Tappable(world, *candidate_, center)) {
        if (++candidateFrames_ < kReactionFrames) return;
        world.input().Post(PointerEvent{PointerEvent::Type::Down, kTapPointer, center});
        tapHeld_ = true;
        tapAt_ = center;
        ++taps_;
        lastTap_ = candidate_->gameObject().name();
        candidate_ = Ref<Button>();
        candidateFrames_ = 0;
        return;
    }
    // Looking for something to tap a few times a second is quick enough for a player.
    if (++lookFrames_ < kLookFrames) return;
    lookFrames_ = 0;
    Button* next = ChooseButton(world);
    candidate_ = next ? Ref<Button>(next) : Ref<Button>();
    candidateFrames_ = 0;
}

}  // namespace rg
