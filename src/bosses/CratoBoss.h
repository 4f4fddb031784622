#pragma once
#include <optional>
#include <vector>

#include "bosses/CratoPartBoss.h"

namespace rg {

class CratoMiniBoss;
class ParticleEffect;

// The horned two-stage brute. It fights like the other bosses; killed, it bursts in a transformation and
// is replaced by two halves (loaded by the key "CratoMiniBoss"), and the turn ends only when both are
// dead: the first half carries the egg, the second the seeds.
class CratoBoss : public CratoPartBoss {
public:
    const CratoBossDef* crato = nullptr;  // the same record as `def`, with the stage values
    Ref<ParticleEffect> spawnFx;
    SingleSound transformerSound;
    std::optional<std::vector<Ref<CratoMiniBoss>>> cratoMiniBosses;  // made at death

    void Awake() override;
    void ContinueAttack() override;
    void Death() override;
    void DestroyAll() override;
    void SetIdleTrainLose() override;
    void CheckToAttack() override;

    // The first living half, or none (the gunner ally's aim while the big boss is hidden).
    CratoMiniBoss* FindBossMini() const;
    // Both halves made and dead; false before they are made.
    bool AllMiniDeath() const;
    void SetAnimDeath();
    Routine DelaySpawnMiniBoss();
    Routine DelayShowMiniBoss();

protected:
    bool LogsStrikes() const override { return true; }
};

}  // namespace rg
