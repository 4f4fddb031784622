#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rg {

class Services;

// A paid value as the app-open service reports it.
struct AdValue {
    std::string currencyCode;
    int64_t valueMicros = 0;
};

// One loaded app-open ad. It can be shown once; its notices go to the functions set on it.
class AppOpenAd : public std::enable_shared_from_this<AppOpenAd> {
public:
    std::function<void()> onAdFullScreenContentClosed;
    std::function<void(const std::string& error)> onAdFullScreenContentFailed;
    std::function<void()> onAdFullScreenContentOpened;
    std::function<void()> onAdImpressionRecorded;
    std::function<void(const AdValue&)> onAdPaid;

    void Show();
    bool shown() const { return shown_; }

private:
    friend class AppOpenAds;
    explicit AppOpenAd(Services& services) : services_(services) {}
    Services& services_;
    std::string unitId_;
    bool shown_ = false;
};

// The app-open ad service: initialisation with its adapters' states, then loads that answer with an ad
// or an error after the profile's latency and fill.
class AppOpenAds {
public:
    enum class Orientation { Portrait, Landscape };
    struct AdapterStatus {
        std::string name;
        bool ready = false;
    };
    using Loaded = std::function<void(std::shared_ptr<AppOpenAd> ad, const std::string& error)>;

    explicit AppOpenAds(Services& services) : services_(services) {}

    // `pauseAppWhileShowing`: the app goes to the background while an ad of this service shows.
    void Initialize(bool pauseAppWhileShowing, std::function<void(const std::vector<AdapterStatus>&)> done);
    bool initialized() const { return initialized_; }
    void Load(const std::string& unitId, Orientation orientation, Loaded loaded);
    int loads() const { return loads_; }
    bool pausesApp() const { return pauseApp_; }

private:
    friend class AppOpenAd;
    Services& services_;
    bool initialized_ = false;
    bool pauseApp_ = true;
    int loads_ = 0;
    int fills_ = 0;
};

}  // namespace rg
