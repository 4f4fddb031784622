#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "platform/math/Vec.h"
#include "platform/routine/Routine.h"
#include "platform/world/Ref.h"
#include "pooling/DamageNumberSlot.h"
#include "train/TrainDamageTally.h"
#include "train/TrainData.h"
#include "train/TrainHullDef.h"

namespace rg {

class TrainMovement;
class BaseGun;
class HealBar;
class ParticleEffect;

// The player's train as a target: its hit points, the hits it takes, healing and HpBoost, how damaged it
// looks (smoke and the state-2 animations), and the choice between the revival offer and the loss when the
// hit points run out. Every health threshold is measured against the base maximum.
class TrainController : public Singleton<TrainController> {
public:
    const TrainHullDef* def = nullptr;
    TrainInfo trainInfo;    // the catalogue record (base values)
    TrainInfo currentInfo;  // the working copy; its hp is the current maximum
    int currentHp = 0;      // can drop below 0 on the killing hit
    Ref<BaseGun> gun;
    Ref<TrainMovement> movement;
    Ref<GameObject> attackPoint;
    Ref<HealBar> healBar;
    DamageNumberSlot damageNumber;
    Ref<ParticleEffect> levelUpFx;
    Ref<ParticleEffect> bossBreakFx;
    Ref<ParticleEffect> bossHitFx;
    Ref<ParticleEffect> smoke65Fx;
    Ref<ParticleEffect> smoke50Fx;
    Ref<ParticleEffect> updateGunFx;
    Ref<ParticleEffect> healingFx;         // made by the first heal
    Ref<ParticleEffect> smokeTrainFx;      // the funnel's travel smoke, placed per train
    std::vector<Ref<GameObject>> aiPoses;  // stand points for the allies
    TrainDamageTally damageTaken;          // since the level started, by source

    int CurrentHp() const { return currentHp; }
    // Every change of the hit points goes through here, so the bar follows.
    void SetCurrentHp(int value);
    // Measured against the base maximum, so HpBoost can take it above 1.
    float PercentHp() const {
        return trainInfo.hp > 0 ? static_cast<float>(currentHp) / static_cast<float>(trainInfo.hp) : 0.0f;
    }

    void Start() override;
    void InitInfo(const TrainInfo& info, bool isChangeTrain);
    void ResetState(bool isStartLevel);
    // A regular enemy's hit (melee or bullet). `source` names the enemy kind or bullet for the tally.
    void TakeDamage(int damageHit, bool isShowTextDamage, std::string_view source = {});
    // A boss's hit at `bossAttackPos`; `source` names the boss.
    void TakeDamage(int damageHit, Vec3 bossAttackPos, bool isShowTextDamage, bool isFromBoss,
                    std::string_view source = {});
    void RestoreHp(float percent);
    void ChangeBaseHp(float percent);
    void ShowLevelUpfx();
    void PlayUpdateGunFx();
    void PauseMove();
    void ContinueMove();
    void SetIdleAnimStopBeforeGate();
    void SetHealPosition();
    void SetHealPosUp();
    void SetHealPosBot();
    void Revival();

    void ChangeSmokeFx(bool changeAnim);
    void HitFromBoss(Vec3 bossAttackPos);
    void ShowLoseOrRevival();

private:
    TrainMovement* Movement();
    void PlaceHealBar(Vec3 local);
    void DieAnimationCompleted();
    Routine PlayHealingFx();
};

}  // namespace rg
