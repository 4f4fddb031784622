/*
 * Brings the gunner to the train, aims it at enemies and bosses, and takes it off and back on at
 * stations. It has an egg form and a gun form, which use different animations and routes. Each
 * trip is a chain of walks and jumps in which a completion callback starts the next leg, and world
 * points are converted into the parent's space before they are used as tween targets. The walk to
 * the train can be broken off by a boss and started again, so its tweens carry an id by which
 * `KillWalk` finds them.
 */
#include "weapons/Gunner.h"

#include "audio/SoundManager.h"
#include "bosses/BaseBoss.h"
#include "bosses/CratoMiniBoss.h"
#include "core/CharacterMoves.h"
#include "core/SaveKeyName.h"
#include "core/TweenID.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemyPooling.h"
#include "level/LevelManager.h"
#include "level/TrainMovement.h"
#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"
#include "platform/tween/TweenEngine.h"
#include "platform/world/GameObject.h"
#include "platform/world/World.h"
#include "pooling/MultiEffectFxPooling.h"
#include "pooling/ObjectPooling.h"
#include "services/FirebaseAnalyticEvent.h"
#include "train/TrainController.h"
#include "weapons/CharacterController.h"

namespace rg {

namespace {

constexpr float kGunJumpDownPower = 3;  // times jumpPower: the gun form leaps off the roof
constexpr float kGunJumpDownDuration = 0.7f;

// Where the train stands while it travels.
Vec3 TrainTravelPosition() {
    TrainController* train = TrainController::Instance();
    if (!train) return {};
    Vec3 p = train->transform().position();
    // Takes the x the train is heading for instead of its present one, so a walk begun while the
    // train is still rolling in ends beside its travelling place.
    if (train->movement && train->movement->def) p.x = train->movement->def->trainTargetX;
    return {p.x, p.y, 0};
}

// A point authored in the train's space, in world space.
Vec3 OnTrain(Vec3 local) {
    TrainController* train = TrainController::Instance();
    return train ? train->transform().TransformPoint(local) : local;
}

// Null when there is no rider or the rider has no parent.
Transform* RiderParent() {
    CharacterController* rider = CharacterController::Instance();
    return rider ? rider->transform().parent() : nullptr;
}

}  // namespace

void Gunner::Awake() {
    ClassInstance<Gunner>::Set(this);
    // Built once and kept, so that the same callback is used for registering and for removing.
    _OnHasBoss = EventCallback::Of(this, &Gunner::OnHasBoss);
}

// Registered on every enable rather than only on the first, so a gunner shown again still hears bosses.
void Gunner::OnEnable() {
    // Removing first keeps a repeated enable from registering the callback twice.
    EventDispatcher::RemoveListener(this, EventID::HasBoss, _OnHasBoss);
    EventDispatcher::RegisterListener(this, EventID::HasBoss, _OnHasBoss);
}

void Gunner::OnDisable() {
    EventDispatcher::RemoveListener(this, EventID::HasBoss, _OnHasBoss);
}

void Gunner::Update() {
    if (!isCanShoot) return;
    if (!enemyTarget || !enemyTarget->gameObject().activeInHierarchy()) {
        EnemyPooling* pool = EnemyPooling::Instance();
        enemyTarget = pool ? pool->FindOneEnemyPossible() : nullptr;
    }
    // Enemies come before bosses: the boss code below is reached only when the pool offers no
    // enemy.
    if (BaseEnemy* enemy = enemyTarget.get()) {
        if (ikControl) ikControl->transform().SetPosition(enemy->transform().position());
        return;
    }
    LevelManager* level = LevelManager::Instance();
    if (!bossTarget && level) bossTarget = level->currentBoss;
    const BaseBoss* boss = bossTarget.get();
    // The level's current boss is tried first; once the held one is missing, inactive or dead, a
    // mini boss takes its place, or none.
    if (!boss || !boss->gameObject().activeInHierarchy() || boss->IsDeath())
        bossTarget = level ? level->FindBossMini() : nullptr;
    if (!bossTarget || !ikControl) return;
    const GameObject* head = bossTarget->headPos.get();
    ikControl->transform().SetPosition(head ? head->transform().position()
                                            : bossTarget->transform().position());
}

void Gunner::ShowImpactFx(Vec3 pos) {
    ObjectPooling* pools = ObjectPooling::Instance();
    if (pools && pools->impostorImpactPooling && def)
        pools->impostorImpactPooling->Show(static_cast<int>(def->gunInfo.gunType), pos);
}

// The handle holds only the walk. The jump that follows it is not stored but carries the same id,
// so the kill by id is needed to stop that too.
void Gunner::KillWalk() {
    moveToTrainTweener.Kill();
    world().tweens().Kill(TweenId(TweenID::GunnerMoveToTrain));
}

void Gunner::KillAll() {
    KillWalk();
    SetAnim(def->idleAnim, false);
}

void Gunner::MoveToTrainStartPos(bool isNormal) {
    // An earlier walk is stopped first, or two tweens would move the gunner at once.
    if (moveToTrainTweener.IsActive()) KillWalk();
    Log::Message("Move to train start pos");
    SetAnim(def->moveWithEggAnim, true);
    Flip(-1);
    const Vec3 start =
        CharacterMoves::ToParentSpace(transform(), TrainTravelPosition() + gunnerDef->jumpPosWithTrain);
    // The first approach uses the normal speed; `OnHasBoss` passes false, so the gunner hurries
    // after its fright.
    const float speed = isNormal ? def->speedNormalMove : def->speedBoostMove;
    moveToTrainTweener =
        CharacterMoves::Walk(transform(), start, speed)
            .SetId(TweenId(TweenID::GunnerMoveToTrain))
            .OnComplete([this] {
                // Saved when the walk ends, before the jump, so the flag stays set even if the
                // jump is cut short.
                world().store().SetInt(SaveKeyName::ReceiveGunnerYellow, 1);
                if (FirebaseAnalyticEvent* analytics = FirebaseAnalyticEvent::Instance())
                    analytics->PushEvent(FireBaseEventID::LEVEL_START_AI_, "");
                // The stand point is converted only now, when the walk has ended, so the jump aims
                // at where it is at take-off.
                JumpTo(CharacterMoves::ToParentSpace(transform(), StandPoint(0)), def->jumpUpWithEggAnim,
                       def->jumpDownWithEggAnim, gunnerDef->jumpPower, gunnerDef->jumpDuration)
                    .SetId(TweenId(TweenID::GunnerMoveToTrain))
                    .OnComplete([this] { LandedOnTrain(); });
            });
}

void Gunner::LandedOnTrain() {
    Flip(1);
    SetAnim(def->scareEggAnim, true);
    // The gunner becomes a sibling of the rider and moves with the same parent. Later calls to
    // ToParentSpace therefore work in that parent's space.
    transform().SetParent(RiderParent(), true);
    Log::Message("SetParen");
}

void Gunner::OnHasBoss() {
    // A boss startles the gunner only on its way to the train; at other times the event changes
    // nothing.
    if (!MovingToTrain()) return;
    KillWalk();
    Flip(1);
    TrackEntryRef surprise = SetAnim(def->surpriseEggAnim, false);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySingleSoundFx(surpriseSound, false);
    // The walk resumes from where the gunner stopped, once the surprise animation has ended.
    if (surprise) surprise->onComplete = [this](TrackEntry&) { MoveToTrainStartPos(false); };
}

void Gunner::JumpDownDelayUpgrade(bool isImmediate) {
    if (!GunnerReceived(world())) return;
    const GunnerDef& d = *gunnerDef;
    // Worked out once for all branches. The egg form's callback captures it by value, because it
    // runs after this method has returned.
    const Vec3 down = CharacterMoves::ToParentSpace(transform(), OnTrain(d.jumpDownPos));
    if (IsEggForm()) {
        if (isImmediate) {
            transform().SetLocalPosition(down);
            Flip(-1);
            SetIdleEgg();
            return;
        }
        SetAnim(d.moveWithEggAnim, true);
        // The egg form walks to the edge before it jumps; the gun form further down leaps from
        // where it stands.
        CharacterMoves::Walk(transform(), CharacterMoves::ToParentSpace(transform(), OnTrain(d.moveToJump)),
                             d.speedMove)
            .OnComplete([this, down] {
                const GunnerDef& g = *gunnerDef;
                JumpTo(down, g.jumpUpWithEggAnim, g.jumpDownWithEggAnim, g.jumpPower, g.jumpDuration)
                    .OnComplete([this] {
                        Flip(-1);
                        SetIdleEgg();
                    });
            });
        return;
    }
    if (isImmediate) {
        transform().SetLocalPosition(down);
        Flip(-1);
        SetAnim(d.idleAnim, true);
        return;
    }
    // The higher arc makes up for the missing walk: a jumpPower of 2 gives 6 here, over 0.7
    // seconds instead of jumpDuration.
    JumpTo(down, d.jumpUpAnim, d.jumpDownAnim, kGunJumpDownPower * d.jumpPower, kGunJumpDownDuration)
        .OnComplete([this] {
            Flip(-1);
            SetAnim(def->idleAnim, true);
        });
}

void Gunner::JumpUpToTrain() {
    if (!GunnerReceived(world())) return;
    const GunnerDef& d = *gunnerDef;
    // The way back lands on the point from which the egg form jumps down. Both forms then walk to
    // stand point 0, where the egg form stops and the gun form goes on to climb.
    const Vec3 landing = CharacterMoves::ToParentSpace(transform(), OnTrain(d.moveToJump));
    if (IsEggForm()) {
        JumpTo(landing, d.jumpUpWithEggAnim, d.jumpDownWithEggAnim, d.jumpPower, d.jumpDuration)
            .OnComplete([this] {
                SetAnim(def->moveWithEggAnim, true);
                CharacterMoves::Walk(transform(), CharacterMoves::ToParentSpace(transform(), StandPoint(0)),
                                     gunnerDef->speedMove)
                    .OnComplete([this] {
                        SetIdleEgg();
                        Flip(1);
                    });
            });
        return;
    }
    JumpTo(landing, d.jumpUpAnim, d.jumpDownAnim, d.jumpPower, d.jumpDuration).OnComplete([this] {
        SetAnim(def->moveAnim, true);
        CharacterMoves::Walk(transform(), CharacterMoves::ToParentSpace(transform(), StandPoint(0)),
                             gunnerDef->speedMove)
            .OnComplete([this] { ClimbToStandPoint(); });
    });
}

// Runs from stand point 0 by a jump to 4, a jump to 2 and a walk to 1, where the gunner idles. The
// indices are not in route order, so reordering the stand points would change the climb.
void Gunner::ClimbToStandPoint() {
    const GunnerDef& d = *gunnerDef;
    // Converts a point when its leg starts, not when the climb begins. The nested callbacks hold
    // copies of this lambda, since the local one is gone by the time they run.
    auto to = [this](int index) { return CharacterMoves::ToParentSpace(transform(), StandPoint(index)); };
    JumpTo(to(4), d.jumpUpAnim, d.jumpDownAnim, d.jumpPower, d.jumpDuration).OnComplete([this, to] {
        const GunnerDef& g = *gunnerDef;
        // The gunner turns to face right only here, after the first jump of the climb.
        Flip(1);
        JumpTo(to(2), g.jumpUpAnim, g.jumpDownAnim, g.jumpPower, g.jumpDuration).OnComplete([this, to] {
            SetAnim(def->moveAnim, true);
            CharacterMoves::Walk(transform(), to(1), gunnerDef->speedMove).OnComplete([this] {
                SetAnim(def->idleAnim, true);
            });
        });
    });
}

}  // namespace rg
