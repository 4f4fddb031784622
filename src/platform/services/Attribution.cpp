/*
 * Counts each revenue report, totals those in USD, and keeps the latest kRecent of them.
 */
#include "platform/services/Attribution.h"

namespace rg {

void Attribution::TrackAdRevenue(const AdRevenue& revenue) {
    ++reports_;
    if (revenue.currency == "USD") totalUsd_ += revenue.revenue;
    if (recent_.size() >= kRecent) recent_.pop_front();
    recent_.push_back(revenue);
}

}  // namespace rg
