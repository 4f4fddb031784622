/*
 * Takes an effect from the pool, places it and plays its particles. Both Show overloads then book
 * its return after the particles' duration. ShowAndReturn books none, so the effect stays out
 * until ReturnToPool or other code deactivates it.
 */
#include "pooling/AbilityActivePooling.h"

#include "platform/log/Log.h"
#include "platform/world/ParticleEffect.h"

namespace rg {

namespace {
// An effect without its particles has nothing to play and goes back at once.
float DurationOf(BaseFx* baseFx) {
    return baseFx->fx ? baseFx->fx->duration : 0.0f;
}
}  // namespace

BaseFx* AbilityActivePooling::Show(Vec3 point) {
    BaseFx* baseFx = GetObjPossible();
    if (!baseFx) return nullptr;
    baseFx->transform().SetPosition(point);
    if (baseFx->fx) baseFx->fx->Play();
    Log::Message("baseFx.fx.main.duration = {}", DurationOf(baseFx));
    DelayDeactive(baseFx, DurationOf(baseFx));
    return baseFx;
}

BaseFx* AbilityActivePooling::Show(Vec3 point, Vec3 rot) {
    BaseFx* baseFx = GetObjPossible();
    if (!baseFx) return nullptr;
    baseFx->transform().SetPosition(point);
    baseFx->transform().SetEulerAngles(rot);
    if (baseFx->fx) baseFx->fx->Play();
    DelayDeactive(baseFx, DurationOf(baseFx));
    return baseFx;
}

BaseFx* AbilityActivePooling::ShowAndReturn(Vec3 point) {
    BaseFx* baseFx = GetObjPossible();
    if (!baseFx) return nullptr;
    baseFx->transform().SetPosition(point);
    if (baseFx->fx) baseFx->fx->Play();
    return baseFx;
}

// Stops the particles while the object is still active, then deactivates it; null is ignored.
void AbilityActivePooling::ReturnToPool(BaseFx* baseFx) {
    if (!baseFx) return;
    if (baseFx->fx) baseFx->fx->Stop();
    // The return is this deactivation alone; the object is neither destroyed nor detached here.
    baseFx->gameObject().SetActive(false);
}

}  // namespace rg
