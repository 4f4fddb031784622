#pragma once
#include <vector>

#include "abilities/AbilityData.h"
#include "platform/world/Component.h"

namespace rg {

class AudioSource;

// One slot reel of the ability offer (its scroll reel and cells come with the selection screens); here
// are the operations the offer uses, with the reel's card and whether its pick button can be tapped.
class AbilityController : public Component {
public:
    std::vector<Ability> _data;  // the reel's cells; its offered ability last
    Ability currentAbility;
    bool isLast = false;
    bool buttonInteractable = false;

    void InitDelegate() {}
    void Reload(const std::vector<Ability>& list) {
        _data = list;
        if (!_data.empty()) currentAbility = _data.back();
    }
    virtual void JumpToSpecifiedIndex(bool isMid, bool last, AudioSource* rollAbilitySound);
    void SnapImmediate(const Ability& ability) {
        currentAbility = ability;
        buttonInteractable = true;
    }
    void ResetScrollPosition() { ResetButton(); }
    void ResetButton() { buttonInteractable = false; }
};

}  // namespace rg
