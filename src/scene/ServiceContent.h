#pragma once
#include <string>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/services/DeviceProfile.h"
#include "services/AdsUnitInfo.h"
#include "services/NoticeCalendar.h"
#include "services/RemoteConfigKeys.h"

namespace rg {

class World;
class GameObject;
class ISAdsManager;
struct GameData;

// What the outside services read from data/: services.json (the version events name, the ad keys, the
// reminder calendar), remote_config.json (each tunable value's default, limit and reason) and
// devices.json (the devices the local services can behave like).
// Where the ad-loading panel's close button sits (top-right corner offsets, canvas units).
struct AdsLoadingPanelDef {
    Vec2 closePosition;
    Vec2 closeSize;
};

struct ServiceContent {
    std::string applicationVersion;
    AdsLoadingPanelDef loadingPanel;
    bool isNotShowAds = false;
    AdsUnitInfo adsUnitInfo;
    NoticeCalendar noticeCalendar;
    std::vector<RemoteConfigDef> remoteConfig;  // one per key, in key order
    DeviceProfiles devices;
};

void LoadServiceContent(const std::string& dir, GameData& data, std::vector<std::string>& errors);
// The analytics, remote-configuration, ad and notification managers under `managers`, and the pump that
// hands them the services' answers. Built before the other managers, so that the stored tuning values
// are in force before anything reads them.
ISAdsManager* BuildServiceContent(World& world, const GameData& data, GameObject* managers);
// The panel shown while a rewarded video loads, with its close button, on the screens' canvas.
void BuildAdsLoadingPanel(World& world, const GameData& data, GameObject* loadingPanel, ISAdsManager* ads);

}  // namespace rg
