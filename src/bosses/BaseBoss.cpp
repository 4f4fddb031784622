#include "bosses/BaseBoss.h"

#include "platform/world/World.h"

namespace rg {

void BaseBoss::DestroyAll() {
    world().Destroy(&gameObject());
}

}  // namespace rg
