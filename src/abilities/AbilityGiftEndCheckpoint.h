#pragma once
#include <functional>

#include "platform/world/GameObject.h"

namespace rg {

// The end-of-checkpoint gift panel (its cards come with the abilities). The player leaves it with the
// next-checkpoint button; after purchases the station's repair runs first.
class AbilityGiftEndCheckpoint : public Component {
public:
    int buyCount = 0;

    void Show(std::function<void()> nextCheckpointAction);
    // The next-checkpoint button.
    void OnNextCheckpointButton();
    void NextCheckpoint();
    bool isOpen() const { return gameObject().activeSelf(); }

private:
    std::function<void()> action_;
};

}  // namespace rg
