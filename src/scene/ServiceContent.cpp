/*
 * Loads the settings of the ads, reminders, remote values and device profiles, then builds the
 * managers that use them. LoadServiceContent must run first, because it fills the data.services
 * that both build functions read. BuildServiceContent creates the manager objects and hands them
 * pointers into that data instead of their own copies. The ads manager it returns goes to
 * BuildAdsLoadingPanel, which gives it the panel's close button. Loading does not stop at a bad
 * entry: errors are gathered and the entry is still stored, so the caller must look at the error
 * list before using the content.
 */
#include "scene/ServiceContent.h"

#include "platform/assets/DataFile.h"
#include "platform/assets/JsonFields.h"
#include "platform/services/ServicePump.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/World.h"
#include "scene/GameData.h"
#include "scene/UiBuilder.h"
#include "services/FirebaseAnalyticEvent.h"
#include "services/GoogleAdmobController.h"
#include "services/ISAdsManager.h"
#include "services/NotificationManager.h"
#include "services/RemoteConfig.h"

namespace rg {

namespace {

constexpr const char* kServicesFile = "services.json";
constexpr const char* kRemoteConfigFile = "remote_config.json";
// A remote value: a level number, a count of seconds or an on/off flag.
constexpr Bound kRemoteValue{-1000000, 1000000, false, ""};
// The upper end is 24 * 365 = 8760, a year counted in hours.
constexpr Bound kHours{0, 24 * 365, false, "hours"};
constexpr Bound kDays{1, 365, false, "days"};

// Reads the "ads" section, which feeds three separate members of the content: the show flag, the
// unit keys and the loading panel's layout. Without the section all three keep what they held.
void ReadAds(JsonFields& root, ServiceContent& out) {
    const Json* ads = root.Object("ads");
    if (!ads) return;
    JsonFields f(*ads, "ads", root.errors());
    out.isNotShowAds = f.Bool("isNotShowAds");
    AdsUnitInfo& unit = out.adsUnitInfo;
    unit.sdkKey = f.String("sdkKey");
    unit.BannerAdUnitId = f.String("BannerAdUnitId");
    unit.InterstitialAdUnitId = f.String("InterstitialAdUnitId");
    unit.RewardedAdUnitId = f.String("RewardedAdUnitId");
    unit.OpenAdUnitId = f.String("OpenAdUnitId");
    if (const Json* panel = f.Object("loadingPanel")) {
        // The nested reader gets the full path "ads.loadingPanel" and the same error collector, so
        // its messages sit with the rest and still say where the field is.
        JsonFields p(*panel, "ads.loadingPanel", root.errors());
        out.loadingPanel.closePosition = p.Vector2("closePosition", bounds::kCanvasPosition);
        out.loadingPanel.closeSize = p.Vector2("closeSize", bounds::kPositiveCanvasDistance);
        p.Finish();
    }
    f.Finish();
}

// Appends one entry per day in file order, each with its own list of reminders. A day whose list
// is not found is still stored, with no reminders.
void ReadCalendar(JsonFields& root, NoticeCalendar& out) {
    const Json* days = root.Array("noticeCalendar");
    if (!days) return;
    for (size_t d = 0; d < days->items().size(); ++d) {
        const std::string path = "noticeCalendar[" + std::to_string(d) + "]";
        JsonFields f(days->items()[d], path, root.errors());
        InDayTimer day;
        day.dayName = f.String("dayName");
        day.dayIndex = f.Int("dayIndex", kDays);
        day.isFromCurrentTime = f.Bool("isFromCurrentTime");
        if (const Json* list = f.Array("indayTimer")) {
            for (size_t i = 0; i < list->items().size(); ++i) {
                // Both indexes count from zero, so the second reminder of the first day is
                // reported as noticeCalendar[0].indayTimer[1].
                JsonFields r(list->items()[i], path + ".indayTimer[" + std::to_string(i) + "]",
                             root.errors());
                TimerAndContent reminder;
                reminder.timer = r.Int("timer", kHours);
                reminder.title = r.String("title");
                reminder.content = r.String("content");
                r.Finish();
                day.indayTimer.push_back(reminder);
            }
        }
        f.Finish();
        out.inDayTimers.push_back(day);
    }
}

// Reads the remote values and checks that the list holds the keys in enum order. The count check
// at the end looks at the whole of `out`, so `out` has to arrive empty.
void ReadRemoteConfig(const Json& root, DataErrors& errors, std::vector<RemoteConfigDef>& out) {
    JsonFields f(root, "", errors);
    f.OptString("description", "");
    const Json* keys = f.Array("keys");
    if (keys) {
        for (size_t i = 0; i < keys->items().size(); ++i) {
            JsonFields k(keys->items()[i], "keys[" + std::to_string(i) + "]", errors);
            RemoteConfigDef def;
            const std::string name = k.String("key");
            // The position is compared only once the name is recognised. A key whose enum value is
            // 3 listed at index 2 is an error that names the key belonging at 2. A duplicate is
            // caught the same way, since one enum value can match only one index.
            if (!RemoteConfigKeyFromName(name, def.key))
                k.Error("key", "\"" + name + "\" is not a remote-configuration key");
            else if (static_cast<size_t>(def.key) != i)
                k.Error("key", "entry " + std::to_string(i) + " must be " +
                                   RemoteConfigKeyName(static_cast<RemoteConfigKeys>(i)));
            def.defaultValue = k.Int("default", kRemoteValue);
            // Without a "min" the limit falls back to -1000000, the bottom of the accepted range.
            // With a default of 5 and a min of 10, the check below reports the default.
            def.min = k.OptInt("min", static_cast<int>(kRemoteValue.min), kRemoteValue);
            if (def.defaultValue < def.min)
                k.Error("default", "the default " + std::to_string(def.defaultValue) +
                                       " is below the key's min " + std::to_string(def.min));
            def.reason = k.String("reason");
            // Has() limits this message to a reason that is present but empty; a missing one is
            // left to the String call above.
            if (k.Has("reason") && def.reason.empty()) k.Error("reason", "say why the default is what it is");
            k.Finish();
            out.push_back(def);
        }
        // Faulty entries were pushed too, so this compares the number of listed entries and a bad
        // one does not also upset the count.
        if (out.size() != static_cast<size_t>(kRemoteConfigKeyCount))
            f.Error("keys", "needs the " + std::to_string(kRemoteConfigKeyCount) + " keys in order, got " +
                                std::to_string(out.size()));
    }
    f.Finish();
}

}  // namespace

// Each file has its own scope and error collector, so messages carry the right path and a failure
// in the first file does not keep the second from being read.
void LoadServiceContent(const std::string& dir, GameData& data, std::vector<std::string>& errors) {
    ServiceContent& out = data.services;
    {
        DataErrors e(dir + "/" + kServicesFile);
        JsonParse parse;
        if (ReadJsonFile(dir + "/" + kServicesFile, e, parse)) {
            JsonFields root(parse.root, "", e);
            root.OptString("description", "");
            out.applicationVersion = root.String("applicationVersion");
            ReadAds(root, out);
            ReadCalendar(root, out.noticeCalendar);
            root.Finish();
        }
        for (const std::string& m : e.messages())
            errors.push_back(m);
    }
    {
        DataErrors e(dir + "/" + kRemoteConfigFile);
        JsonParse parse;
        if (ReadJsonFile(dir + "/" + kRemoteConfigFile, e, parse))
            ReadRemoteConfig(parse.root, e, out.remoteConfig);
        for (const std::string& m : e.messages())
            errors.push_back(m);
    }
    DeviceProfiles::Load(dir, errors, out.devices);
}

// `managers` must not be null, as it is dereferenced at once. The components keep addresses inside
// data.services, so `data` must outlive them and stay where it is.
ISAdsManager* BuildServiceContent(World& world, const GameData& data, GameObject* managers) {
    const ServiceContent& content = data.services;
    Transform* parent = &managers->transform();
    world.CreateObject("ServicePump", parent)->AddComponent<ServicePump>();
    RemoteConfig* remote = world.CreateObject("RemoteConfig", parent)->AddComponent<RemoteConfig>();
    remote->defs = &content.remoteConfig;
    // Both values of an info start at the default, so a default of 30 gives {key, 30, 30}. The
    // infos follow the order of the definitions.
    for (const RemoteConfigDef& def : content.remoteConfig)
        remote->infos.push_back({def.key, def.defaultValue, def.defaultValue});
    FirebaseAnalyticEvent* analytics =
        world.CreateObject("Analytics", parent)->AddComponent<FirebaseAnalyticEvent>();
    // The remote configuration is created before the analytics because the analytics object is
    // given a pointer to it here.
    analytics->remoteConfig = remote;
    analytics->applicationVersion = content.applicationVersion;
    ISAdsManager* ads = world.CreateObject("Ads", parent)->AddComponent<ISAdsManager>();
    ads->adsUnitInfo = &content.adsUnitInfo;
    ads->isNotShowAds = content.isNotShowAds;
    GoogleAdmobController* admob = world.CreateObject("Admob", parent)->AddComponent<GoogleAdmobController>();
    admob->adsUnitInfo = &content.adsUnitInfo;
    NotificationManager* notices =
        world.CreateObject("NotificationManager", parent)->AddComponent<NotificationManager>();
    notices->noticeCalendar = &content.noticeCalendar;
    return ads;
}

// With no panel or no ads manager nothing is built, and closeLoadingButton keeps its earlier
// value.
void BuildAdsLoadingPanel(World& world, const GameData& data, GameObject* loadingPanel, ISAdsManager* ads) {
    if (!loadingPanel || !ads) return;
    const AdsLoadingPanelDef& def = data.services.loadingPanel;
    UiBuilder b(world);
    ads->closeLoadingButton = b.Btn("CloseLoadingButton", loadingPanel, "✕", ui_anchors::kTopRight,
                                    def.closePosition, def.closeSize, "ui_button");
}

}  // namespace rg
