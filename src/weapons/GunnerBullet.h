#pragma once
#include "weapons/BaseBullet.h"

namespace rg {

// A bullet of the gunner ally's rifle: flies straight and ends on the first enemy or boss. No ability
// applies to it.
class GunnerBullet : public BaseBullet {
public:
    void OnContact(Collider2D& other) override;
};

}  // namespace rg
