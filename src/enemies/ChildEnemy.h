#pragma once
#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

class BaseEnemy;

// The enemy's hit box (a child tagged "Enemy" under the object carrying the enemy): hands every contact
// enter and exit to the enemy.
class ChildEnemy : public Component {
public:
    Ref<BaseEnemy> baseEnemy;

    void OnTriggerEnter2D(Collider2D& collision) override;
    void OnTriggerExit2D(Collider2D& collision) override;
};

}  // namespace rg
