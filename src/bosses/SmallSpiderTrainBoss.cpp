/*
 * Passes every skeleton event to the base handler, then hits the train on "Attack".
 */
#include "bosses/SmallSpiderTrainBoss.h"

#include "platform/skeleton/SkeletonData.h"

namespace rg {

void SmallSpiderTrainBoss::HandleAnimationStateEvent(TrackEntry& entry, const SkeletonEvent& e) {
    BaseBoss::HandleAnimationStateEvent(entry, e);
    if (e.name == "Attack") HitTrain();
}

}  // namespace rg
