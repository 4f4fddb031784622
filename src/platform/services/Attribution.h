#pragma once
#include <cstddef>
#include <deque>
#include <string>

namespace rg {

// One ad's revenue as told to the attribution service.
struct AdRevenue {
    std::string source;  // the ad service it came through
    double revenue = 0;
    std::string currency;
    std::string network;
    std::string unit;
    std::string placement;
};

// The ad-revenue attribution service: it keeps the total and the latest reports.
class Attribution {
public:
    static constexpr size_t kRecent = 64;

    void TrackAdRevenue(const AdRevenue& revenue);
    const std::deque<AdRevenue>& recent() const { return recent_; }
    int reports() const { return reports_; }
    double totalUsd() const { return totalUsd_; }

private:
    std::deque<AdRevenue> recent_;
    int reports_ = 0;
    double totalUsd_ = 0;
};

}  // namespace rg
