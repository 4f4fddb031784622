#pragma once
#include <functional>
#include <vector>

#include "core/ClassInstance.h"
#include "platform/world/Component.h"

namespace rg {

// The experience seeds of the level (their drops, drift and flight come with the combat). A pull that
// finds no seed continues the flow at once, as if the last seed had arrived.
class ExpsPooling : public Component {
public:
    static ExpsPooling* Instance() { return ClassInstance<ExpsPooling>::Get(); }
    void Awake() override { ClassInstance<ExpsPooling>::Set(this); }
    void OnDestroy() override { ClassInstance<ExpsPooling>::Clear(this); }

    // The experience of each seed dropped since the last pull.
    std::vector<float> seeds;
    void ShowSeed(float exp) { seeds.push_back(exp); }
    void ResetExpSpawned() { seeds.clear(); }
    void RespawnAllAndMoveToTrain();
    // What follows the arrival of the last seed of a pull.
    static void AfterLastSeed();
};

}  // namespace rg
