/*
 * Frees a life the way its pooled flag says it was allocated.
 */
#include "platform/world/LifeToken.h"

#include "platform/world/LifePool.h"

namespace rg {

void LifeToken::Release(Life* life) {
    if (life->pooled)
        LifePool::Give(life);
    else
        delete life;
}

}  // namespace rg
