/*
 * Turns event ids into the strings that analytics receives and hands them over, keeping a short
 * history of what was pushed. Callers either pass an id and a suffix to PushEvent, which picks the
 * name form from the event table, or call one of the form-specific methods directly. Named events
 * end in Send, except deferred ones, which may wait in a routine until Start's dependency check
 * has answered. Start must run before versioned names are built, since it fills appVersion. Test
 * mode still logs and records events but holds them back from the service.
 */
#include "services/FirebaseAnalyticEvent.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/SaveKeyName.h"
#include "level/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/services/AdMediation.h"
#include "platform/services/Analytics.h"
#include "platform/services/AppOpenAds.h"
#include "platform/services/Services.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "services/RemoteConfig.h"

namespace rg {

const char* FireBaseEventName(FireBaseEventID id) {
    // The table is searched rather than indexed because the id values have gaps: 12, 18, 19 and 22
    // are not used, so a value is not its position in the array.
    for (const FireBaseEventInfo& e : kFireBaseEvents)
        if (e.id == id) return e.name;
    return "";
}

FireBaseEventForm FireBaseEventFormOf(FireBaseEventID id) {
    for (const FireBaseEventInfo& e : kFireBaseEvents)
        if (e.id == id) return e.form;
    return FireBaseEventForm::NameOnly;
}

const char* AdsRewardPosName(AdsRewardPos pos) {
    return pos == AdsRewardPos::X2_REWARD ? "X2_REWARD" : "";
}

void FirebaseAnalyticEvent::Start() {
    appVersion = applicationVersion;
    // Removes every dot, so "1.2.3" becomes "123" in event names.
    std::erase(appVersion, '.');
    if (!remoteConfig) remoteConfig = RemoteConfig::Instance();
    // Runs before the dependency check is requested, so the stored configuration is asked for
    // without waiting on the service's answer.
    if (remoteConfig) remoteConfig->LoadingOldRemoteConfigStored();
    Ref<FirebaseAnalyticEvent> self(this);
    Services::Of(world()).analytics().CheckAndFixDependencies([self](Analytics::DependencyStatus status) {
        // The answer may arrive after this object is gone, so the reference is tested before any
        // member is touched.
        if (!self) return;
        if (status == Analytics::DependencyStatus::Available) {
            self->isInited = true;
            if (self->remoteConfig) self->remoteConfig->FetchOrSetDefaultValue();
        } else {
            Log::Error("Could not resolve all Firebase dependencies: {}", DependencyStatusName(status));
            // Set on failure as well, otherwise routines waiting in SendWhenInited would never
            // finish. Only the remote configuration fetch is skipped.
            self->isInited = true;
        }
    });
}

std::string FirebaseAnalyticEvent::LevelText(int level) const {
    const int digits = static_cast<int>(levelSuffixFormat.size());
    // The sign is written apart so that it takes none of the padded width: with "000", level -5
    // gives "-005", whereas padding the signed number would give "-05". Widening to long long
    // first keeps the negation of the lowest int from overflowing.
    if (level < 0) return "-" + fmt::format("{:0{}d}", -static_cast<long long>(level), digits);
    return fmt::format("{:0{}d}", level, digits);
}

void FirebaseAnalyticEvent::Remember(const std::string& name) {
    // Dropping the oldest name before adding keeps the history at kRecent entries at most.
    if (pushed.size() >= kRecent) pushed.pop_front();
    pushed.push_back(name);
}

void FirebaseAnalyticEvent::Send(const std::string& name) {
    Log::Message("-> FB_Event: " + name);
    Remember(name);
    // The check comes after logging and remembering, so test mode still leaves a trace of each
    // event. isInited is not consulted here; only PushEventAsync waits for it.
    if (isTestMode) return;
    Services::Of(world()).analytics().LogEvent(name);
}

void FirebaseAnalyticEvent::PushEvent(FireBaseEventID id, const std::string& suffix) {
    switch (FireBaseEventFormOf(id)) {
        case FireBaseEventForm::NameOnly:
            // Calls the one-argument overload, so this form drops the suffix.
            PushEvent(id);
            return;
        case FireBaseEventForm::NameOnlyDeferred:
            PushEventAsync(FireBaseEventName(id));
            return;
        case FireBaseEventForm::WithVersion:
            PushEventWithVersion(id, suffix);
            return;
        case FireBaseEventForm::StepWithVersion:
            // With version "123" and suffix "_A" the name becomes "TUTORIAL_STEP_1_123_A".
            PushEventWithVersionString(std::string(FireBaseEventName(id)) + "1_", suffix);
            return;
        case FireBaseEventForm::VersionAndLevel:
            PushEventVersionAndLevel(id, suffix);
            return;
        case FireBaseEventForm::VersionAndWonLevel:
            PushEventVersionAndLevelWin(id, suffix);
            return;
    }
}

void FirebaseAnalyticEvent::PushEvent(FireBaseEventID id) {
    Send(FireBaseEventName(id));
}

void FirebaseAnalyticEvent::PushEvent(const std::string& name) {
    Send(name);
}

void FirebaseAnalyticEvent::PushEventAsync(const std::string& name) {
    Log::Message("-> FB_Event: " + name);
    Remember(name);
    // Test mode is read at the time of the push; switching it on later does not stop an event
    // already waiting.
    if (isTestMode) return;
    if (isInited) {
        Services::Of(world()).analytics().LogEvent(name);
        return;
    }
    StartRoutine(SendWhenInited(name));
}

// The name is taken by value because the routine outlives the call that started it; a reference
// could dangle by the time it resumes.
Routine FirebaseAnalyticEvent::SendWhenInited(std::string name) {
    co_await Until([this] { return isInited; });
    Services::Of(world()).analytics().LogEvent(name);
}

void FirebaseAnalyticEvent::PushEventWithSuffix(FireBaseEventID id,
                                                const std::optional<std::string>& suffix) {
    // A missing suffix cancels the event, while an empty string still sends the bare name.
    if (!suffix) return;
    Send(FireBaseEventName(id) + *suffix);
}

void FirebaseAnalyticEvent::PushEventWithPosition(FireBaseEventID id, AdsRewardPos pos) {
    Send(std::string(FireBaseEventName(id)) + AdsRewardPosName(pos));
}

void FirebaseAnalyticEvent::PushEventWithVersion(FireBaseEventID id, const std::string& suffix) {
    Send(FireBaseEventName(id) + appVersion + suffix);
}

void FirebaseAnalyticEvent::PushEventWithVersionString(const std::string& name, const std::string& suffix) {
    Send(name + appVersion + suffix);
}

void FirebaseAnalyticEvent::PushEventVersionAndLevel(FireBaseEventID id, const std::string& suffix) {
    LevelManager* level = LevelManager::Instance();
    // Without a level manager the level is written as 0 and the replay mark is left out.
    const int current = level ? level->currentLevel : 0;
    Send(FireBaseEventName(id) + appVersion + "_" + LevelText(current) + suffix +
         (level ? level->LastCharMax() : std::string()));
}

void FirebaseAnalyticEvent::PushEventVersionAndLevelWin(FireBaseEventID id, const std::string& suffix) {
    LevelManager* level = LevelManager::Instance();
    // A stored level of 6 means level 5 was won, giving "LEVEL_WIN_123_005" before the suffix for
    // version "123". With nothing stored, the default of 1 gives level 0.
    const int won = world().store().GetInt(SaveKeyName::CurrentLevel, 1) - 1;
    Send(FireBaseEventName(id) + appVersion + "_" + LevelText(won) + suffix +
         (level ? level->LastCharMax() : std::string()));
}

void FirebaseAnalyticEvent::PushAdImpresstion(const ImpressionData& impression) {
    Log::Message("-> FB_Event: ad_impression = {}", impression.revenue);
    Remember("ad_impression");
    if (isTestMode) return;
    Services::Of(world()).analytics().LogEvent("ad_impression", {{"ad_platform", std::string("ironSource")},
                                                                 {"ad_source", impression.adNetwork},
                                                                 {"ad_unit_name", impression.adUnit},
                                                                 {"ad_format", impression.instanceName},
                                                                 {"currency", std::string("USD")},
                                                                 {"value", impression.revenue}});
}

void FirebaseAnalyticEvent::PushAdImpresstion(const AdValue& paid) {
    // The amount arrives in millionths of the currency unit: 1500000 becomes 1.5. The cast comes
    // before the division so that the fraction is kept.
    const double value = static_cast<double>(paid.valueMicros) / 1000000.0;
    Log::Message("-> FB_Event: ad_impression = {}", value);
    Remember("ad_impression");
    if (isTestMode) return;
    Services::Of(world()).analytics().LogEvent("ad_impression", {{"ad_platform", std::string("AdMob")},
                                                                 {"ad_source", std::string("AdMob")},
                                                                 {"currency", std::string("USD")},
                                                                 {"value", value}});
}

void FirebaseAnalyticEvent::TriggerTestMode(Text* label) {
    isTestMode = !isTestMode;
    // Read after the flip, so the label shows the mode now in force.
    const char* word = isTestMode ? "Test Fb" : "Push Fb";
    if (label) label->SetText(word);
    Log::Message(word);
}

}  // namespace rg
