#pragma once
#include <string>

#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

class Animator;
class Button;
class Image;
class Text;

// A gun card of the start-of-level choice: taking it installs the gun (no cooldown) and counts as one of
// the start choices.
class GunSelectUI : public Component {
public:
    static constexpr float kPopFromScale = 0.2f;
    static constexpr float kPopTime = 0.5f;

    Ref<Image> icon;
    Ref<Button> button;
    Ref<Text> nameText;
    Ref<Animator> animator;  // switched off while the card pops in
    int gunId = 0;

    void SetData(const std::string& sprite, int gunId, const std::string& name);
    void ChangeGun();

    void Start() override;
};

}  // namespace rg
