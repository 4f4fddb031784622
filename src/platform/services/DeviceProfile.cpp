/*
 * Turns a JSON file of named device profiles into DeviceProfile values. Load parses the file and
 * passes the root to Read, which calls ReadProfile for each entry, and that reads the sections
 * through JsonFields. Problems gather in one DataErrors instead of stopping at the first, so the
 * output can be partly filled when the result is false. Find and defaultProfile then look profiles
 * up by name.
 */
#include "platform/services/DeviceProfile.h"

#include "platform/assets/DataErrors.h"
#include "platform/assets/DataFile.h"
#include "platform/assets/JsonFields.h"

namespace rg {

namespace {

// Ties an enum value to its spelling in the JSON. The order of a table matters: its first row is
// what Choice falls back to.
template <class E>
struct Named {
    const char* name;
    E value;
};

// Also searched by value in NetworkReachabilityName, so a reachability without a row here gets an
// empty name.
constexpr Named<NetworkReachability> kNetworks[] = {
    {"NotReachable", NetworkReachability::NotReachable},
    {"ReachableViaCarrierDataNetwork", NetworkReachability::ReachableViaCarrierDataNetwork},
    {"ReachableViaLocalAreaNetwork", NetworkReachability::ReachableViaLocalAreaNetwork}};
constexpr Named<VideoOutcome> kVideos[] = {
    {"complete", VideoOutcome::Complete}, {"fail", VideoOutcome::Fail}, {"close", VideoOutcome::Close}};
constexpr Named<ReviewErrorCode> kReviewErrors[] = {
    {"NoError", ReviewErrorCode::NoError},
    {"ServiceUnavailable", ReviewErrorCode::ServiceUnavailable},
    {"NetworkUnreachable", ReviewErrorCode::NetworkUnreachable},
    {"RequestFailed", ReviewErrorCode::RequestFailed},
    {"LaunchFailed", ReviewErrorCode::LaunchFailed}};
constexpr Named<FetchOutcome> kFetches[] = {{"success", FetchOutcome::Success},
                                            {"error", FetchOutcome::Error},
                                            {"throttled", FetchOutcome::Throttled},
                                            {"pending", FetchOutcome::Pending},
                                            {"canceled", FetchOutcome::Canceled}};

// Reads a named choice; an unknown name is reported with the names allowed.
template <class E, size_t N>
E Choice(JsonFields& f, const char* key, const Named<E> (&table)[N]) {
    std::string text = f.String(key);
    std::string allowed;
    for (const Named<E>& n : table) {
        if (text == n.name) return n.value;
        // Built up while searching, so after a miss it holds the whole table: for kVideos,
        // "complete, fail, close".
        allowed += (allowed.empty() ? "" : ", ") + std::string(n.name);
    }
    if (f.Has(key)) f.Error(key, "\"" + text + "\" is not one of " + allowed);
    // The first row stands in so that reading can go on: an unknown video outcome counts as
    // complete, while the error is kept.
    return table[0].value;
}

// Latencies, ad lengths and the throttle of a fetch: real seconds, up to a day.
constexpr Bound kRealSeconds{0, 24 * 3600, false, "seconds"};

float Seconds(JsonFields& f, const char* key) {
    return f.Float(key, kRealSeconds);
}

float Share(JsonFields& f, const char* key) {
    return f.Float(key, bounds::kFraction);
}

void ReadAds(const Json& json, const std::string& path, DataErrors& errors, DeviceProfile::Ads& ads) {
    JsonFields f(json, path, errors);
    // Leaves the ads at the defaults of the struct.
    if (!f.ok()) return;
    ads.interstitialFill = Share(f, "interstitialFill");
    ads.videoFill = Share(f, "videoFill");
    ads.appOpenFill = Share(f, "appOpenFill");
    ads.initSeconds = Seconds(f, "initSeconds");
    ads.loadSeconds = Seconds(f, "loadSeconds");
    ads.interstitialSeconds = Seconds(f, "interstitialSeconds");
    ads.videoSeconds = Seconds(f, "videoSeconds");
    ads.appOpenSeconds = Seconds(f, "appOpenSeconds");
    ads.video = Choice(f, "video", kVideos);
    // An amount in dollars, held to the same bound as the fill shares.
    ads.revenueUsd = f.Float("revenueUsd", bounds::kFraction);
    f.Finish();
}

void ReadRemote(const Json& json, const std::string& path, DataErrors& errors,
                DeviceProfile::Remote& remote) {
    JsonFields f(json, path, errors);
    if (!f.ok()) return;
    remote.fetch = Choice(f, "fetch", kFetches);
    remote.fetchSeconds = Seconds(f, "fetchSeconds");
    remote.throttleSeconds = Seconds(f, "throttleSeconds");
    if (const Json* values = f.Object("values", false)) {
        // The number 5 and the text "5" are both stored as "5". A value such as 1.5 is reported
        // under its own key and line and left out of the map, and the remaining values are still
        // read.
        for (const auto& [key, value] : values->members()) {
            // The service serves texts; a number is served as the text it is written as.
            if (value.isString())
                remote.values[key] = value.string();
            else if (value.isInteger())
                remote.values[key] = std::to_string(static_cast<long long>(value.number()));
            else
                errors.Add(value.line(), f.Field("values") + "." + key,
                           "expected a text or a whole number, got " + value.Describe());
        }
    }
    f.Finish();
}

// Fills one profile in place. The path, such as "profiles.phone", is where the profile stands in
// the file, and each section gets a longer one from f.Field, so that messages can point at the
// exact field. The profile arrives with the defaults of its struct, and a section that is not
// found keeps them.
void ReadProfile(const Json& json, const std::string& path, DataErrors& errors, DeviceProfile& p) {
    JsonFields f(json, path, errors);
    if (!f.ok()) return;
    f.OptString("description", "");
    p.network = Choice(f, "network", kNetworks);
    if (const Json* ads = f.Object("ads")) ReadAds(*ads, f.Field("ads"), errors, p.ads);
    if (const Json* analytics = f.Object("analytics")) {
        JsonFields a(*analytics, f.Field("analytics"), errors);
        p.analytics.dependenciesAvailable = a.Bool("dependenciesAvailable");
        p.analytics.checkSeconds = Seconds(a, "checkSeconds");
        a.Finish();
    }
    if (const Json* remote = f.Object("remote")) ReadRemote(*remote, f.Field("remote"), errors, p.remote);
    if (const Json* notices = f.Object("notifications")) {
        JsonFields n(*notices, f.Field("notifications"), errors);
        p.notifications.available = n.Bool("available");
        p.notifications.deliver = n.Bool("deliver");
        n.Finish();
    }
    p.vibrator = f.Bool("vibrator");
    // Without this object both review codes stay at NoError.
    if (const Json* review = f.Object("review", false)) {
        JsonFields r(*review, f.Field("review"), errors);
        p.review.request = Choice(r, "request", kReviewErrors);
        p.review.launch = Choice(r, "launch", kReviewErrors);
        r.Finish();
    }
    f.Finish();
}

}  // namespace

const char* NetworkReachabilityName(NetworkReachability reachability) {
    for (const auto& n : kNetworks)
        if (n.value == reachability) return n.name;
    return "";
}

bool DeviceProfiles::Read(const Json& json, DataErrors& errors, DeviceProfiles& out) {
    JsonFields root(json, "", errors);
    root.OptString("description", "");
    out.default_ = root.String("default");
    if (const Json* profiles = root.Object("profiles")) {
        for (const auto& [name, value] : profiles->members()) {
            // A fresh profile for each entry, so no value carries over from the one before.
            DeviceProfile p;
            p.name = name;
            ReadProfile(value, "profiles." + name, errors, p);
            // Stored even if some of its fields were wrong, so the check of the default below
            // complains only about a name that has no entry at all.
            out.profiles_[name] = p;
        }
        if (root.Has("default") && !out.Find(out.default_))
            root.Error("default", "no profile is named \"" + out.default_ + "\"");
    }
    root.Finish();
    // Judges the whole collection, so errors added to it before this call count too.
    return errors.ok();
}

bool DeviceProfiles::Load(const std::string& dir, std::vector<std::string>& errors, DeviceProfiles& out) {
    const std::string path = dir + "/" + kFile;
    DataErrors e(path);
    JsonParse parse;
    // Read runs only on a file that parsed. Either way the messages are copied below, added after
    // those the caller already had.
    if (ReadJsonFile(path, e, parse)) Read(parse.root, e, out);
    for (const std::string& m : e.messages())
        errors.push_back(m);
    return e.ok();
}

// Null for an unknown name. The pointer leads into this object's map, so it must not outlive the
// object.
const DeviceProfile* DeviceProfiles::Find(const std::string& name) const {
    auto it = profiles_.find(name);
    return it == profiles_.end() ? nullptr : &it->second;
}

const DeviceProfile& DeviceProfiles::defaultProfile() const {
    const DeviceProfile* p = Find(default_);
    // The fallback is a default-constructed profile, so callers get a usable reference even when
    // nothing was loaded or the default names no entry.
    return p ? *p : fallback_;
}

// Names come in the map's sorted order: "phone" and "offline" give "offline, phone".
std::string DeviceProfiles::Names() const {
    std::string names;
    for (const auto& [name, p] : profiles_)
        names += (names.empty() ? "" : ", ") + name;
    return names;
}

}  // namespace rg
