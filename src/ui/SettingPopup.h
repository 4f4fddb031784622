#pragma once
#include <string>

#include "platform/world/Ref.h"
#include "ui/UIBase.h"

namespace rg {

class Text;

// The settings popup: the music, sound and vibration toggles, a close button and the version label. It
// opens with its animator's entry state and closes with "Deactive".
class SettingPopup : public UIBase {
public:
    Ref<Text> verText;

    void Start() override;
    void Close() override;
    // "Ver " followed by the version the game was built as.
    static std::string VersionText();
};

}  // namespace rg
