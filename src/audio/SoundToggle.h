#pragma once
#include <array>
#include <string>

#include "audio/SoundToggleType.h"
#include "platform/math/Vec.h"
#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

class Button;
class GameObject;
class Image;

// The on/off switch of one sound setting: a knob that sits left (off) or right (on) on its background.
class SoundToggle : public Component {
public:
    Ref<Image> bg;
    std::array<Vec2, 2> onOffTrans{};  // the knob's place: off, on
    Ref<GameObject> handleObj;
    std::array<std::string, 2> onOffSprite{};  // the background: off, on
    SoundToggleType soundToggleType = SoundToggleType::BgMusicValue;
    Ref<Button> myButton;

    void Awake() override;
    void OnEnable() override;

private:
    int Current() const;
    void Show(int value);
};

}  // namespace rg
