#pragma once
#include <string>

#include "abilities/AbilityData.h"
#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

class Button;
class Image;
class Text;
class AbilityGiftEndCheckpoint;

// One card of the end-of-checkpoint gift panel: an ability or a gun, bought with coins or a video.
class AbilityGift : public Component {
public:
    Ref<Text> nameText;
    Ref<Image> icon;
    Ref<Text> priceText;
    Ref<GameObject> adsObj;
    Ref<Button> watchAdsOrBuyButton;
    Ref<AbilityGiftEndCheckpoint> panel;
    int price = 0;
    bool isAbilty = true;
    Ability ability;
    int gunId = 0;
    float posXOrigin = 0;

    void OnEnable() override;
    void SetUp(const Ability& offered);
    void SetUp(const std::string& sprite, int gun, const std::string& name);
    void UpdatePrice();
    void ShowVideoAds();
    void WatchAdSuccess();
    void BuySuccess();
};

}  // namespace rg
