/*
 * Places a pooled particle effect, plays it and, through both Show overloads, schedules its return
 * after the effect's duration; a null from GetObjPossible is passed on to the caller.
 */
#include "pooling/EffectActivePooling.h"

namespace rg {

ParticleEffect* EffectActivePooling::Show(Vec3 point) {
    return Show(point, {});
}

ParticleEffect* EffectActivePooling::Show(Vec3 point, Vec3 rot) {
    ParticleEffect* fx = GetObjPossible();
    if (!fx) return nullptr;
    fx->transform().SetPosition(point);
    fx->transform().SetEulerAngles(rot);
    fx->Play();
    DelayDeactive(fx, fx->duration);
    return fx;
}

// Schedules no return and leaves the rotation as it was, so the caller must deactivate the effect.
ParticleEffect* EffectActivePooling::ShowAndReturn(Vec3 point) {
    ParticleEffect* fx = GetObjPossible();
    if (!fx) return nullptr;
    fx->transform().SetPosition(point);
    fx->Play();
    return fx;
}

}  // namespace rg
