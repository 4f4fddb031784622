#pragma once
#include "platform/world/Component.h"

namespace rg {

// The resume countdown after the pause screen and after a revival (its numbers come with the screens).
class CountdownPause : public Component {
public:
    int shown = 0;
    void Show() { ++shown; }
};

}  // namespace rg
