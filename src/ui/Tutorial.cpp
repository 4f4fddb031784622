/*
 * Plays the aiming lesson by feeding the stick a touch that follows the hand. Start lays out the
 * opening and backdrop, hooks the tap, turns the stick's own clicks off and launches Demonstrate.
 * Once kDeadTime has passed, isInTutorial goes true, which lets FixedUpdate drag the stick and
 * lets End accept the tap. End saves that the lesson was shown, removes the object, starts the
 * level and gives the stick back to the player.
 */
#include "ui/Tutorial.h"

#include "core/SaveKeyName.h"
#include "level/LevelManager.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/store/SettingsStore.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/Camera.h"
#include "platform/world/World.h"
#include "services/FirebaseAnalyticEvent.h"
#include "train/TrainController.h"
#include "ui/FloatingJoystick.h"
#include "ui/UiManager.h"
#include "weapons/BaseGun.h"

namespace rg {

namespace {

// Without an analytics instance the event is dropped and the lesson goes on.
void Push(FireBaseEventID id, const std::string& suffix) {
    if (FirebaseAnalyticEvent* analytics = FirebaseAnalyticEvent::Instance())
        analytics->PushEvent(id, suffix);
}

// The centre of a rectangle on the screen, in pixels.
Vec2 ScreenCentre(const RectTransform& r) {
    // A rectangle at (100, 200) sized 50 by 80 gives (125, 240).
    UiRect s = r.screenRect();
    return {s.x + s.width / 2, s.y + s.height / 2};
}

}  // namespace

RectTransform* Tutorial::Hand() const {
    return handSkeleton ? handSkeleton->gameObject().GetComponent<RectTransform>() : nullptr;
}

// Goes through screen pixels, so the hand and `top` need not share a parent or anchors.
void Tutorial::PutHandAtTop() {
    RectTransform* hand = Hand();
    if (hand && top) hand->SetAnchoredPosition(hand->ScreenToAnchoredPosition(ScreenCentre(*top)));
}

void Tutorial::Start() {
    // The opening sits over the gun; the backdrop, its child, stays over the whole screen.
    Transform* openingTransform = bgRect ? bgRect->transform().parent() : nullptr;
    RectTransform* opening =
        openingTransform ? openingTransform->gameObject().GetComponent<RectTransform>() : nullptr;
    TrainController* train = TrainController::Instance();
    Camera* camera = Camera::Main(world());
    RectTransform* canvas = gameObject().GetComponent<RectTransform>();
    // The gun lives in the scene and the opening on the canvas, so the position goes from world to
    // screen to the opening's anchored space.
    if (opening && train && train->gun && camera) {
        Vec3 gun = camera->WorldToScreenPoint(train->gun->transform().position());
        opening->SetAnchoredPosition(opening->ScreenToAnchoredPosition({gun.x, gun.y}));
    }
    // Must follow the move of the opening: the backdrop is its child and would be carried off
    // centre if placed first.
    if (opening && bgRect && canvas) {
        bgRect->SetAnchoredPosition(bgRect->ScreenToAnchoredPosition(canvas->screenRect().center()));
        bgRect->SetSizeDelta(canvas->rect().size() + Vec2{0, kBackdropExtraHeight});
    }
    // Grows from nothing to kOpeningSize on both axes. The lambdas hold a bare pointer to the
    // opening, so the tween is linked to this component's life.
    if (opening) {
        opening->SetSizeDelta({0, 0});
        world()
            .tweens()
            .To([opening] { return opening->sizeDelta(); }, [opening](Vec2 v) { opening->SetSizeDelta(v); },
                Vec2{kOpeningSize, kOpeningSize}, kOpeningGrowTime)
            .SetLink(life());
    }
    Push(FireBaseEventID::TUTORIAL_START_, "");
    // Hooked at once, but End returns early until Demonstrate sets isInTutorial.
    if (myButton) myButton->onClick.AddListener([this] { End(); });
    if (handAnim) handAnim->Play("Idle");
    PutHandAtTop();
    UiManager* ui = UiManager::Instance();
    if (ui) joystick = ui->joystick;
    if (joystick) joystick->SetStateClick(false);
    StartRoutine(Demonstrate());
}

Routine Tutorial::Demonstrate() {
    co_await Seconds(kDeadTime);
    isInTutorial = true;
    // Placed again because the press below is taken from wherever the hand is at this moment.
    PutHandAtTop();
    // The press lands where the hand is, in the stick's own space (the screen canvas's world is in pixels).
    RectTransform* hand = Hand();
    if (joystick && hand) joystick->OnPointerDownCustom(hand->transform().position().xy());
    if (handSkeleton) {
        TrackEntryRef touch = handSkeleton->state().SetAnimation(0, "Touch", false);
        Animator* anim = handAnim.get();
        // "Move" waits for the one-shot "Touch" to complete, so the hand presses before it drags.
        // A TutorialHandPath wired to this animator carries the hand during that state.
        if (touch && anim) touch->onComplete = [anim](TrackEntry&) { anim->Play("Move"); };
    }
}

// The stick follows the hand, and so the gun aims along with it.
void Tutorial::FixedUpdate() {
    if (!isInTutorial || !joystick) return;
    if (RectTransform* hand = Hand()) joystick->OnDrag(ScreenCentre(*hand));
}

void Tutorial::End() {
    if (!isInTutorial) return;
    // Cleared before anything else: a second tap then does nothing, and FixedUpdate cannot drag
    // the stick again after the OnPointerUp below.
    isInTutorial = false;
    world().store().SetInt(SaveKeyName::TutorialShowed, 1);
    world().Destroy(&gameObject());
    Push(FireBaseEventID::TUTORIAL_STEP_, "");
    Push(FireBaseEventID::TUTORIAL_COMPLETE_, "");
    FloatingJoystick* stick = joystick.get();
    if (stick) stick->transform().SetAsFirstSibling();
    if (LevelManager* level = LevelManager::Instance()) level->StartMoveAndSpawnEnemy(true);
    if (stick) {
        stick->SetStateClick(true);
        stick->OnPointerUp();  // the press the hand made ends; the background hides until the next touch
    }
}

}  // namespace rg
