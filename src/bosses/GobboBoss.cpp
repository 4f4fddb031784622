/*
 * Hits the train on "Attack" events alone, without calling the base handler.
 */
#include "bosses/GobboBoss.h"

#include "platform/skeleton/SkeletonData.h"

namespace rg {

void GobboBoss::HandleAnimationStateEvent(TrackEntry&, const SkeletonEvent& e) {
    if (e.name == "Attack") HitTrain();
}

}  // namespace rg
