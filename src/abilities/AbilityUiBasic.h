#pragma once
#include <string>

#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

class Image;

// One icon of the taken-ability list: the ability's icon in the frame of its group.
class AbilityUiBasic : public Component {
public:
    Ref<Image> border;
    Ref<Image> icon;
    void SetIcon(const std::string& avt, const std::string& borderIcon);
};

}  // namespace rg
