#pragma once
#include <cstdint>

namespace rg {

// The game-wide happenings of the event bus. None carries a payload.
enum class EventID : int32_t {
    StartShoot = 0,
    StopShoot = 1,
    EnemyDeath = 2,
    TrainStopMove = 3,
    HasBoss = 4,
};

}  // namespace rg
