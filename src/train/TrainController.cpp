#include "train/TrainController.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "level/LevelManager.h"
#include "level/TrainMovement.h"
#include "platform/math/MathUtil.h"
#include "services/FirebaseAnalyticEvent.h"
#include "weapons/CharacterController.h"

namespace rg {

TrainMovement* TrainController::Movement() {
    if (!movement) movement = gameObject().GetComponent<TrainMovement>();
    return movement.get();
}

void TrainController::Start() {
    Movement();
}

void TrainController::InitInfo(const TrainInfo& info, bool isChangeTrain) {
    float f = 1, b = 1;
    if (isChangeTrain && currentInfo.hp > 0 && trainInfo.hp > 0) {
        f = static_cast<float>(currentHp) / static_cast<float>(currentInfo.hp);
        b = static_cast<float>(currentInfo.hp) / static_cast<float>(trainInfo.hp);
    }
    trainInfo = info;
    currentInfo = info.WorkingCopy();
    if (TrainMovement* m = Movement()) m->SetSkeletonData(currentInfo.dataAsset);
    currentInfo.hp = math::RoundedProduct(currentInfo.hp, b);
    SetCurrentHp(math::RoundedProduct(currentInfo.hp, f));
}

void TrainController::ResetState(bool isStartLevel) {
    if (TrainMovement* m = Movement()) m->ResetState();
    if (isStartLevel) {
        Vec3 p = transform().position();
        transform().SetPosition({0, p.y, 0});
    }
    if (CharacterController* rider = CharacterController::Instance()) rider->SetAnimIdle();
    if (LevelManager* level = LevelManager::Instance()) level->ImpostorInitData();
    SetHealPosition();
}

void TrainController::ShowLevelUpfx() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySingleSoundFx(SingleSoundFx::TrainLevelUp, false);
    if (FirebaseAnalyticEvent* analytics = FirebaseAnalyticEvent::Instance())
        analytics->PushEvent(FireBaseEventID::LEVEL_LEVELUP_,
                             "_" + std::to_string(GameManager::Instance()->currentTrainLevel));
}

void TrainController::PauseMove() {
    if (TrainMovement* m = Movement()) m->PauseAnim();
}

void TrainController::ContinueMove() {
    if (TrainMovement* m = Movement()) m->ContinueAnim();
}

void TrainController::SetIdleAnimStopBeforeGate() {
    if (currentHp <= 0) return;
    if (TrainMovement* m = Movement()) {
        m->SetAnimIdleByState();
        m->StopSmokeFly();
    }
}

void TrainController::SetHealPosition() {
    LevelManager* level = LevelManager::Instance();
    healBarPos = (level && level->GunnerCanShoot()) ? healTopPos : healBotPos;
}

// The hit, heal and boost rules come with the combat; until then a hit only lowers the hit points.
void TrainController::TakeDamage(int damageHit, bool) {
    if (currentHp > 0) SetCurrentHp(currentHp - damageHit);
}
void TrainController::TakeDamage(int damageHit, Vec3, bool, bool) {
    if (currentHp > 0) SetCurrentHp(currentHp - damageHit);
}
void TrainController::RestoreHp(float percent) {
    SetCurrentHp(std::min(currentInfo.hp, currentHp + math::RoundedProduct(currentInfo.hp, percent)));
}
void TrainController::ChangeBaseHp(float percent) {
    currentInfo.hp += math::RoundedProduct(currentInfo.hp, percent);
}
void TrainController::PlayUpdateGunFx() {}

void TrainController::Revival() {
    SetCurrentHp(currentInfo.hp);
    ResetState(false);
}

}  // namespace rg
