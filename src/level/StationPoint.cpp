/*
 * Divides each point's x by the screen factor when that is below 1: at 0.8, an x of 12 becomes 15.
 */
#include "level/StationPoint.h"

#include "level/ScaleCamera.h"

namespace rg {

void StationPoint::Start() {
    float scaler = ScaleCamera::Scaler();
    if (scaler >= 1) return;
    startPoint.x /= scaler;
    beforeBarierPoint.x /= scaler;
    endPoint.x /= scaler;
}

}  // namespace rg
