/*
 * Keeps the game's remotely tunable integers, among them ad switches, intervals and level limits,
 * in infos and answers questions about them. LoadingOldRemoteConfigStored fills the values from
 * the settings store; FetchOrSetDefaultValue then hands them to the remote service as defaults,
 * and a chain of callbacks fetches, activates and applies the new ones. KeepPlayable runs after
 * both ways of filling and replaces values the game could not work with. OnApplicationQuit stores
 * the result for the next run.
 */
#include "services/RemoteConfig.h"

#include <charconv>
#include <map>

#include "level/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "platform/store/SettingsStore.h"

namespace rg {

namespace {

// A decimal integer as the service's texts hold them: optional spaces around, an optional sign.
bool ParseDecimal(const std::string& text, int& out) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    size_t end = text.find_last_not_of(" \t\r\n");
    // Text that is empty or all blanks ends here, before end, which is npos as well, is used for a
    // pointer.
    if (begin == std::string::npos) return false;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    // std::from_chars accepts a minus sign but no plus sign, so a plus is stepped over by hand.
    if (*first == '+') ++first;
    if (first == last) return false;
    int value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // The whole text must be used up: "12.5" stops at the point and is refused, and a number too
    // large for int sets ec. On refusal out keeps its old value.
    if (ec != std::errc() || ptr != last) return false;
    out = value;
    return true;
}

}  // namespace

// The key itself is the index, so infos must be in the order of RemoteConfigKeys. A key beyond the
// list reads as 0, which IsTurnOn takes as off.
int RemoteConfig::Value(RemoteConfigKeys key) const {
    const size_t i = static_cast<size_t>(key);
    return i < infos.size() ? infos[i].value : 0;
}

void RemoteConfig::SetValue(RemoteConfigKeys key, int value) {
    const size_t i = static_cast<size_t>(key);
    if (i < infos.size()) infos[i].value = value;
}

void RemoteConfig::LoadingOldRemoteConfigStored() {
    SettingsStore& store = world().store();
    for (RemoteConfigInfo& info : infos) {
        const char* name = RemoteConfigKeyName(info.remoteConfigInfo);
        info.value = store.HasKey(name) ? store.GetInt(name, info.defaultValue) : info.defaultValue;
    }
    // Stored values pass the same check as fetched ones, since the limits in defs may differ from
    // those in force when they were saved.
    KeepPlayable();
}

void RemoteConfig::FetchOrSetDefaultValue() {
    std::map<std::string, std::string> defaults;
    // The current value is sent and not defaultValue, so a key the service has no newer value for
    // comes back as it stands now.
    for (const RemoteConfigInfo& info : infos)
        defaults[RemoteConfigKeyName(info.remoteConfigInfo)] = std::to_string(info.value);
    Ref<RemoteConfig> self(this);
    Services::Of(world()).remote().SetDefaultsAsync(std::move(defaults), [self] {
        if (self) self->GetFetchDataAsync();
    });
}

void RemoteConfig::GetFetchDataAsync() {
    Log::Message("Fetching data...");
    Ref<RemoteConfig> self(this);
    Services::Of(world()).remote().FetchAsync(0, [self](RemoteSettings::TaskStatus task) {
        if (self) self->FetchComplete(task);
    });
}

// The task status only chooses a log line; whether values are applied depends on lastFetchStatus
// below.
void RemoteConfig::FetchComplete(RemoteSettings::TaskStatus task) {
    if (task == RemoteSettings::TaskStatus::Canceled)
        Log::Message("Fetch canceled.");
    else if (task == RemoteSettings::TaskStatus::Faulted)
        Log::Message("Fetch encountered an error.");
    else
        Log::Message("Fetch completed successfully!");

    RemoteSettings& service = Services::Of(world()).remote();
    const RemoteSettings::Info& info = service.info();
    switch (info.lastFetchStatus) {
        case RemoteSettings::LastFetchStatus::Success: {
            Ref<RemoteConfig> self(this);
            // The values are read in the callback, once activation has finished. Its flag is
            // ignored, so they are applied whether or not it reports a change.
            service.ActivateAsync([self](bool) {
                if (self) self->ApplyFetched();
            });
            break;
        }
        case RemoteSettings::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == RemoteSettings::FetchFailureReason::Throttled)
                Log::Message("Fetch throttled until " +
                             Services::Of(world()).LocalTimeText(info.throttledEndTimeMicros));
            else
                Log::Message("Fetch failed for unknown reason");
            break;
        case RemoteSettings::LastFetchStatus::Pending:
            Log::Message("Latest Fetch call still pending.");
            break;
    }
}

void RemoteConfig::ApplyFetched() {
    RemoteSettings& service = Services::Of(world()).remote();
    // Set before the texts are read, so a pass that stops halfway is still saved by
    // OnApplicationQuit.
    isFetched = true;
    Log::Message("Remote data loaded and ready (last fetch time {}).",
                 Services::Of(world()).LocalTimeText(service.info().fetchTimeMicros));
    bool parsed = true;
    for (RemoteConfigInfo& info : infos) {
        const char* name = RemoteConfigKeyName(info.remoteConfigInfo);
        // A missing value becomes an empty text, which ParseDecimal refuses, so it ends the pass
        // just like a malformed one. If the third of five fails, the first two are new and the
        // other three stay as they were.
        const std::string text = service.GetValue(name).value_or("");
        int value = 0;
        if (!ParseDecimal(text, value)) {
            // The rest of this pass keeps its values; those already read stay.
            Log::Error("Remote value {} is not a whole number: \"{}\"", name, text);
            parsed = false;
            break;
        }
        info.value = value;
        Log::Message(std::string(name) + " - " + text);
    }
    // Needed after a stopped pass too, because a mix of new and old values can break the level
    // range.
    KeepPlayable();
    if (!parsed) return;
    Log::Message("LastFetchStatus.Success ");
    Log::Message("Data fetched......");
}

void RemoteConfig::KeepPlayable() {
    if (!defs) return;
    for (RemoteConfigInfo& info : infos) {
        const size_t i = static_cast<size_t>(info.remoteConfigInfo);
        // With a minimum of 1 and a default of 3, a value of 0 becomes 3, while 1 stays. Entries
        // that defs does not cover are left alone.
        if (i >= defs->size() || info.value >= (*defs)[i].min) continue;
        Log::Warning("Remote value {} = {} is below {}; the default {} stays in force",
                     RemoteConfigKeyName(info.remoteConfigInfo), info.value, (*defs)[i].min,
                     info.defaultValue);
        info.value = info.defaultValue;
    }
    const size_t start = static_cast<size_t>(RemoteConfigKeys::LevelStartShowInterAfterChooseAbility);
    const size_t finish = static_cast<size_t>(RemoteConfigKeys::LevelFinishShowInterAfterChooseAbility);
    // Compared after the minimums, so it sees values already corrected. Both ends are reset
    // together, because one alone may not mend the range: for 20..10 with defaults 5..15,
    // resetting only the end gives 20..15.
    if (finish < infos.size() && infos[start].value > infos[finish].value) {
        Log::Warning(
            "Remote level range {}..{} of the after-ability interstitial is upside down; the "
            "defaults {}..{} stay in force",
            infos[start].value, infos[finish].value, infos[start].defaultValue, infos[finish].defaultValue);
        infos[start].value = infos[start].defaultValue;
        infos[finish].value = infos[finish].defaultValue;
    }
}

void RemoteConfig::OnApplicationQuit() {
    // Without a fetch in this run the stored values are left untouched.
    if (!isFetched) return;
    SettingsStore& store = world().store();
    for (const RemoteConfigInfo& info : infos)
        store.SetInt(RemoteConfigKeyName(info.remoteConfigInfo), info.value);
    store.Save();
}

bool RemoteConfig::IsTurnOn(const std::string& keyName) const {
    RemoteConfigKeys key;
    // key has no value until the lookup succeeds, so the order of the two tests matters. An
    // unknown name counts as off, as does a value other than 1.
    return RemoteConfigKeyFromName(keyName, key) && Value(key) == 1;
}

bool RemoteConfig::IsTurnOn(InterAdType type) const {
    // ExitGame, for example, is looked up as "TurnOnInter_ExitGame".
    return IsTurnOn(std::string("TurnOnInter_") + InterAdTypeName(type));
}

bool RemoteConfig::IsTurnOn(OpenAdType type) const {
    return IsTurnOn(std::string("TurnOnOpenAd_") + OpenAdTypeName(type));
}

// Both ends of the range count: with 5..15, levels 5 and 15 pass and 16 does not. Without a
// LevelManager the level is taken as 0.
bool RemoteConfig::InLevelShowInterChooseAbility() const {
    LevelManager* level = LevelManager::Instance();
    const int current = level ? level->currentLevel : 0;
    return IsTurnOn(InterAdType::AfterChooseAbility) && LevelStartShowInterAfterChooseAbility() <= current &&
           current <= LevelFinishShowInterAfterChooseAbility();
}

}  // namespace rg
