#pragma once
#include <cstdint>
#include <string>

#include "enemies/EnemyDef.h"
#include "enemies/ExpSeedType.h"
#include "platform/math/Vec.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenRef.h"
#include "platform/world/Component.h"

namespace rg {

class ExpsPooling;

// One seed colour as authored (data/enemies.json).
struct ExpSeedDef {
    ExpSeedType expSeedType = ExpSeedType::Blue;
    std::string name;     // the template's name
    float exp = 1;        // experience added on arrival at the train
    float speedFall = 4;  // units per second of the fall to the ground
    float speedMove = 7;  // units per second of the drift to the left
    Color color = Color::White();
};

// An experience seed: falls to the ground and drifts left with the scenery; at a wave's end it flies to
// the train with its trail on and adds its experience there.
class ExpSeed : public Component {
public:
    const ExpSeedDef* def = nullptr;
    const FieldDef* field = nullptr;
    Ref<ExpsPooling> pool;  // where a seed that drifted off screen is recorded
    // The trail: drawn only while emitting; a new generation means its old points are cleared.
    bool trailEmitting = false;
    uint32_t trailGeneration = 0;

    ExpSeedType expSeedType() const { return def ? def->expSeedType : ExpSeedType::Blue; }
    float exp() const { return def ? def->exp : 0; }

    void OnDisable() override;

    void MoveBack();
    void EnableTrail();
    void MoveToTrainToUpLevel(Vec3 target, float moveDur, TweenCallback moveCompleteAction);

private:
    void Fall();
    TweenCallback moveCompleteAction_;  // kept here so that the flight's own callback stays small
    // This life's tweens, ended with it (by handle: seeds come and go by the hundred).
    TweenRef fallDelay_, fall_, drift_, flight_;
};

}  // namespace rg
