#pragma once
#include "core/Singleton.h"
#include "platform/math/Vec.h"
#include "platform/world/Ref.h"
#include "train/TrainData.h"

namespace rg {

class TrainMovement;
class BaseGun;

// The player's train as a target: hit points, healing, damage looks and the loss. (Hits, the damage
// bands and the destruction sequence come with the combat; here are the installs, resets and moves
// the level flow uses.)
class TrainController : public Singleton<TrainController> {
public:
    TrainInfo trainInfo;    // the catalogue record (base values)
    TrainInfo currentInfo;  // the working copy; its hp is the current maximum
    int currentHp = 0;
    Ref<BaseGun> gun;
    Ref<TrainMovement> movement;
    Ref<GameObject> attackPoint;
    Vec3 healTopPos{0, 3, 0};
    Vec3 healBotPos{0, 2.4f, 0};
    Vec3 healBarPos;

    int CurrentHp() const { return currentHp; }
    void SetCurrentHp(int value) { currentHp = value; }
    // Measured against the base maximum, so HpBoost can take it above 1.
    float PercentHp() const {
        return trainInfo.hp > 0 ? static_cast<float>(currentHp) / static_cast<float>(trainInfo.hp) : 0.0f;
    }

    void Start() override;
    void InitInfo(const TrainInfo& info, bool isChangeTrain);
    // A regular enemy's hit (melee or bullet).
    void TakeDamage(int damageHit, bool isShowTextDamage);
    // A boss's hit at `bossAttackPos`.
    void TakeDamage(int damageHit, Vec3 bossAttackPos, bool isShowTextDamage, bool isFromBoss);
    void RestoreHp(float percent);
    void ChangeBaseHp(float percent);
    void PlayUpdateGunFx();
    void ResetState(bool isStartLevel);
    void ShowLevelUpfx();
    void PauseMove();
    void ContinueMove();
    void SetIdleAnimStopBeforeGate();
    void SetHealPosition();
    void SetHealPosUp() { healBarPos = healTopPos; }
    void SetHealPosBot() { healBarPos = healBotPos; }
    void Revival();

private:
    TrainMovement* Movement();
};

}  // namespace rg
