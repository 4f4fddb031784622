#pragma once
#include "platform/world/Component.h"

namespace rg {

// The revival offer (its countdown and video come with the results screens).
class Revival : public Component {
public:
    int shown = 0;
    void Show() {
        ++shown;
        gameObject().SetActive(true);
    }
};

}  // namespace rg
