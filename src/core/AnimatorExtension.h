#pragma once
#include <string>

#include "platform/ui/Animator.h"

namespace rg {

struct AnimatorExtension {
    // Length in seconds of the animator's clip named `name` (the last of several); 0 when there is none.
    static float LengAnimation(const Animator* animator, const std::string& name) {
        if (!animator) return 0;
        const Animator::Clip* clip = animator->FindClip(name);
        return clip ? clip->length : 0;
    }
};

}  // namespace rg
