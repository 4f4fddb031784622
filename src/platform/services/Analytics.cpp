/*
 * Records analytics events and answers the dependency check from the device profile. Both LogEvent
 * forms meet in the one that counts the event, writes it to the log file if one is open, then
 * keeps it in memory. The dependency answer goes through Services::Deliver with the profile's
 * delay.
 */
#include "platform/services/Analytics.h"

#include <nlohmann/json.hpp>

#include "platform/services/Services.h"

namespace rg {

const char* DependencyStatusName(Analytics::DependencyStatus status) {
    switch (status) {
        case Analytics::DependencyStatus::Available:
            return "Available";
        case Analytics::DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case Analytics::DependencyStatus::UnavailableMissing:
            break;
    }
    return "UnavailableMissing";
}

void Analytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    const DeviceProfile::Analytics& p = services_.profile().analytics;
    DependencyStatus status =
        p.dependenciesAvailable ? DependencyStatus::Available : DependencyStatus::UnavailableMissing;
    services_.Deliver(p.checkSeconds, [done = std::move(done), status] {
        if (done) done(status);
    });
}

void Analytics::LogEvent(const std::string& name) {
    LogEvent(name, {});
}

void Analytics::LogEvent(const std::string& name, std::vector<Parameter> parameters) {
    ++sent_;
    Event event{name, std::move(parameters), services_.now()};
    Write(event);
    // Dropping the oldest first holds the list at kRecent: event 257 pushes out event 1.
    if (recent_.size() >= kRecent) recent_.pop_front();
    recent_.push_back(std::move(event));
}

bool Analytics::SetLogFile(const std::string& path) {
    // The old file is let go before the new one opens, so a path that cannot be opened leaves
    // logging off and logFile() empty.
    file_.reset();
    path_.clear();
    if (path.empty()) return true;
    auto file = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*file) return false;
    file_ = std::move(file);
    path_ = path;
    return true;
}

void Analytics::Write(const Event& event) {
    if (!file_) return;
    nlohmann::ordered_json line;
    // Rounds to milliseconds: 1.23456 becomes 1235 / 1000, or 1.235.
    line["time"] = std::round(event.time * 1000) / 1000;
    line["event"] = event.name;
    if (!event.parameters.empty()) {
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const Parameter& p : event.parameters)
            std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
        line["parameters"] = params;
    }
    *file_ << line.dump() << '\n';
    // Flushed for each event, so lines already logged survive a crash of the process.
    file_->flush();
}

std::vector<std::string> Analytics::RecentNames() const {
    std::vector<std::string> names;
    names.reserve(recent_.size());
    for (const Event& e : recent_)
        names.push_back(e.name);
    return names;
}

}  // namespace rg
