#include "weapons/Gunner.h"

#include "pooling/MultiEffectFxPooling.h"
#include "pooling/ObjectPooling.h"

namespace rg {

void Gunner::ShowImpactFx(Vec3 pos) {
    ObjectPooling* pools = ObjectPooling::Instance();
    if (pools && pools->impostorImpactPooling) pools->impostorImpactPooling->Show(gunType, pos);
}

}  // namespace rg
