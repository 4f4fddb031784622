#pragma once
#include "weapons/BaseBullet.h"

namespace rg {

// An ally's bazooka shell: launched by an impulse along a gravity arc, it turns to face where it flies and
// bursts on the first enemy or boss. No ability applies to it.
class BazookaBullet : public BaseBullet {
public:
    void FixedUpdate() override;
    void OnContact(Collider2D& other) override;
};

}  // namespace rg
