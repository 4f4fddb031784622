#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/services/ReviewManager.h"

namespace rg {

class DataErrors;
class Json;

// How the device reaches the internet, as the platform reports it.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// What a rewarded video does once asked to show: plays to its end, fails to show, or is closed by the
// player before its end.
enum class VideoOutcome { Complete, Fail, Close };

// How a remote-configuration fetch ends.
enum class FetchOutcome { Success, Error, Throttled, Pending, Canceled };

// The device the local services behave like: its network, how the ad networks fill and answer, what the
// remote configuration serves, whether notifications are delivered and whether there is a vibrator.
// Seconds are real seconds. A default profile answers everything at once; the authored ones are in
// data/devices.json.
struct DeviceProfile {
    std::string name = "phone";
    NetworkReachability network = NetworkReachability::ReachableViaLocalAreaNetwork;

    struct Ads {
        float interstitialFill = 1;  // share of loads that get an ad, 0..1
        float videoFill = 1;
        float appOpenFill = 1;
        float initSeconds = 0;          // until the mediation service reports it is ready
        float loadSeconds = 0;          // from a load request to its answer
        float interstitialSeconds = 0;  // how long each stand-in ad plays
        float videoSeconds = 0;
        float appOpenSeconds = 0;
        VideoOutcome video = VideoOutcome::Complete;
        double revenueUsd = 0;  // paid per impression
    } ads;

    struct Analytics {
        bool dependenciesAvailable = true;
        float checkSeconds = 0;
    } analytics;

    struct Remote {
        FetchOutcome fetch = FetchOutcome::Success;
        float fetchSeconds = 0;
        float throttleSeconds = 0;
        std::map<std::string, std::string> values;  // key -> the text the service serves
    } remote;

    struct Notifications {
        bool available = true;  // the service creates notifications
        bool deliver = true;    // due notifications are shown; otherwise they expire unseen
    } notifications;

    bool vibrator = true;

    // The in-app review sheet: how its request and its launch end ("NoError" or an error's name).
    struct Review {
        ReviewErrorCode request = ReviewErrorCode::NoError;
        ReviewErrorCode launch = ReviewErrorCode::NoError;
    } review;

    bool reachable() const { return network != NetworkReachability::NotReachable; }
};

const char* NetworkReachabilityName(NetworkReachability reachability);

// The device profiles of a data folder's devices.json by name, and the one a run uses unless told.
class DeviceProfiles {
public:
    static constexpr const char* kFile = "devices.json";

    static bool Read(const Json& root, DataErrors& errors, DeviceProfiles& out);
    static bool Load(const std::string& dir, std::vector<std::string>& errors, DeviceProfiles& out);

    const DeviceProfile* Find(const std::string& name) const;
    const DeviceProfile& defaultProfile() const;
    const std::string& defaultName() const { return default_; }
    std::string Names() const;  // "phone, offline, ..." for messages

private:
    std::string default_ = "phone";
    std::map<std::string, DeviceProfile> profiles_;
    DeviceProfile fallback_;
};

}  // namespace rg
