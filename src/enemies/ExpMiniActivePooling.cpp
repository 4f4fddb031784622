/*
 * Takes seeds of one colour from the pool, places them and turns them at random; Show builds on
 * ShowAndReturn and adds the fall.
 */
#include "enemies/ExpMiniActivePooling.h"

namespace rg {

ExpSeed* ExpMiniActivePooling::Show(Vec3 pos) {
    ExpSeed* seed = ShowAndReturn(pos);
    if (seed) seed->MoveBack();
    return seed;
}

ExpSeed* ExpMiniActivePooling::ShowAndReturn(Vec3 pos) {
    ExpSeed* seed = GetObjPossible();
    if (!seed) return nullptr;
    seed->transform().SetPosition(pos);
    const float angle = static_cast<float>(world().random().RangeInclusive(0, 359));
    seed->transform().SetEulerAngles({0, 0, angle});
    return seed;
}

}  // namespace rg
