#pragma once
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace rg {

class Services;

// The analytics service. Events go to a log of JSON lines when it has a file (the user data folder's,
// or the one a tool names), and the latest ones stay in memory; nothing else is kept.
class Analytics {
public:
    static constexpr size_t kRecent = 256;
    enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing };
    struct Parameter {
        std::string name;
        std::variant<std::string, double> value;
    };
    struct Event {
        std::string name;
        std::vector<Parameter> parameters;
        double time = 0;  // real seconds since the world started
    };

    explicit Analytics(Services& services) : services_(services) {}

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, std::vector<Parameter> parameters);

    // Appends every event from now on to `path`; an empty path stops writing. False when it cannot open.
    bool SetLogFile(const std::string& path);
    const std::string& logFile() const { return path_; }

    const std::deque<Event>& recent() const { return recent_; }
    int64_t sent() const { return sent_; }
    // The names of the latest events, oldest first.
    std::vector<std::string> RecentNames() const;

private:
    void Write(const Event& event);

    Services& services_;
    std::deque<Event> recent_;
    int64_t sent_ = 0;
    std::string path_;
    std::unique_ptr<std::ofstream> file_;
};

const char* DependencyStatusName(Analytics::DependencyStatus status);

}  // namespace rg
