#include "platform/ui/Animator.h"

#include "platform/world/World.h"

namespace rg {

void Animator::Play(const std::string& state) {
    current_ = state;
    time_ = 0;
}

const Animator::Clip* Animator::FindClip(const std::string& name) const {
    const Clip* found = nullptr;
    for (const Clip& c : clips)
        if (c.name == name) found = &c;  // the last of several with one name, as the lookup the game uses
    return found;
}

void Animator::Update() {
    time_ += world().time().deltaTime();
}

}  // namespace rg
