#include "abilities/AbilityController.h"

#include "abilities/AbilitesSystem.h"

namespace rg {

// Without the reel's spin, the reel rests on its card at once; the last reel then opens the picks.
void AbilityController::JumpToSpecifiedIndex(bool, bool last, AudioSource*) {
    isLast = last;
    if (!_data.empty()) currentAbility = _data.back();
    if (isLast)
        if (AbilitesSystem* abilities = AbilitesSystem::Instance()) abilities->EnableButtonScroll();
}

}  // namespace rg
