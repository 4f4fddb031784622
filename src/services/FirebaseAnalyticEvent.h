#pragma once
#include <deque>
#include <optional>
#include <string>

#include "core/Singleton.h"
#include "platform/routine/Routine.h"
#include "services/FireBaseEventID.h"

namespace rg {

class RemoteConfig;
class Text;
struct ImpressionData;
struct AdValue;

// The game's one gateway to the analytics service: it builds each event's name from its id, the app
// version, the level and a suffix, logs it and sends it. Ad revenue goes as one event with parameters.
class FirebaseAnalyticEvent : public Singleton<FirebaseAnalyticEvent> {
public:
    static constexpr size_t kRecent = 256;

    Ref<RemoteConfig> remoteConfig;
    std::string levelSuffixFormat = "000";  // the level zero-padded to this many digits, never cut
    bool isInited = false;
    bool isTestMode = false;
    std::string appVersion;  // the application's version without its dots; set when first active
    // The application's version as released ("1.2.3"); a scene setting.
    std::string applicationVersion;
    // The latest event names pushed, oldest first (at most kRecent).
    std::deque<std::string> pushed;

    void Start() override;

    // The event under the name form its id is pushed with (see kFireBaseEvents).
    void PushEvent(FireBaseEventID id, const std::string& suffix);
    void PushEvent(FireBaseEventID id);
    void PushEvent(const std::string& name);
    // Logged at once, sent once the service is ready.
    void PushEventAsync(const std::string& name);
    // Nothing at all happens without a suffix.
    void PushEventWithSuffix(FireBaseEventID id, const std::optional<std::string>& suffix);
    void PushEventWithPosition(FireBaseEventID id, AdsRewardPos pos);
    void PushEventWithVersion(FireBaseEventID id, const std::string& suffix);
    void PushEventWithVersionString(const std::string& name, const std::string& suffix);
    void PushEventVersionAndLevel(FireBaseEventID id, const std::string& suffix);
    // The level just won: the stored level has already moved on when the win screen opens.
    void PushEventVersionAndLevelWin(FireBaseEventID id, const std::string& suffix);
    void PushAdImpresstion(const ImpressionData& impression);
    void PushAdImpresstion(const AdValue& paid);
    void TriggerTestMode(Text* label);
    void SetPushFirebase() { isTestMode = !isTestMode; }

    // The level as event names write it.
    std::string LevelText(int level) const;

private:
    void Send(const std::string& name);
    void Remember(const std::string& name);
    Routine SendWhenInited(std::string name);
};

}  // namespace rg
