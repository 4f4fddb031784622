#pragma once
#include <vector>

#include "core/ClassInstance.h"
#include "enemies/EnemyDef.h"
#include "enemies/ExpMiniActivePooling.h"
#include "enemies/ExpSeedType.h"
#include "pooling/GenericNestedPooling.h"

namespace rg {

// Where the seeds arrive and how long their flight takes (data/enemies.json).
struct ExpsPoolingDef {
    Vec3 offsetTrain{0, 1, 0};
    float startTime = 0.6f;
    float endTime = 1.2f;
};

// The experience seeds by colour. Dropped seeds fall and drift; at a wave's end every seed, on screen or
// drifted away, flies to the train, and the arrival of the last one continues the level flow. A pull that
// finds no seed continues the flow at once, as if the last seed had arrived.
class ExpsPooling : public GenericNestedPooling<ExpSeed, ExpMiniActivePooling> {
public:
    static ExpsPooling* Instance() { return ClassInstance<ExpsPooling>::Get(); }
    void Awake() override { ClassInstance<ExpsPooling>::Set(this); }
    void OnDestroy() override { ClassInstance<ExpsPooling>::Clear(this); }

    const ExpsPoolingDef* def = nullptr;
    const FieldDef* field = nullptr;
    std::vector<ExpSeedType> expSpawned;  // one entry per seed that drifted off screen since the last pull
    int expMoveToTrainCount = 0;

    void ShowWithCountInCircle(ExpSeedType index, Vec3 pos, float radius, int count);
    void ShowWithCountInRectangle(ExpSeedType index, Vec3 pos, float minX, float maxX, float minY, float maxY,
                                  int count);
    ExpSeed* Show(ExpSeedType index, Vec3 pos);
    ExpSeed* ShowAndReturn(ExpSeedType index, Vec3 pos);
    void AddToExpSpawned(ExpSeedType expSeedType) { expSpawned.push_back(expSeedType); }
    void RespawnAllAndMoveToTrain();
    void ResetExpSpawned();
    void MoveToTrainComplete();
    // What follows the arrival of the last seed of a pull.
    static void AfterLastSeed();

    // Seeds on the ground or in the air right now, of every colour.
    int ActiveSeedCount() const;

private:
    void SendToTrain(ExpSeed& seed, Vec3 target);
};

}  // namespace rg
