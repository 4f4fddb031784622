/*
 * Sends the engine log through one shared spdlog logger whose list of sinks decides where a line
 * ends up. The console sink is there from the start, SetFile and CloseFile add and remove a file
 * sink, and each LogCapture adds an in-memory sink for as long as it lives. The logger itself lets
 * every level through and the sinks filter, which is why Wanted has to ask them one by one.
 */
#include "platform/log/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>

namespace rg {

namespace {
std::shared_ptr<spdlog::logger>& Instance() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        console->set_level(spdlog::level::warn);
        auto l = std::make_shared<spdlog::logger>("railguard", console);
        // Applies to the sinks present now; a file sink added later keeps spdlog's default
        // pattern.
        l->set_pattern("[%l] %v");
        l->set_level(spdlog::level::trace);
        return l;
    }();
    return logger;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Message:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    // The text goes in as an argument, not as the format, so braces in it are logged as they are.
    Instance()->log(ToSpd(level), "{}", text);
}

// With only the console attached, which starts at warn, Message gives false and the formatting
// overloads skip their work; a live LogCapture makes it true.
bool Log::Wanted(LogLevel level) {
    const spdlog::level::level_enum spd = ToSpd(level);
    const spdlog::logger& logger = *Instance();
    if (!logger.should_log(spd)) return false;
    for (const auto& sink : logger.sinks())
        if (sink->should_log(spd)) return true;
    return false;
}

spdlog::logger& Log::Logger() {
    return *Instance();
}

// Changes the console sink's level and leaves it in the list, so file and capture sinks go on
// receiving lines.
void Log::SetConsole(bool enabled) {
    auto& sinks = Instance()->sinks();
    for (auto& s : sinks) {
        if (std::dynamic_pointer_cast<spdlog::sinks::stderr_color_sink_mt>(s)) {
            s->set_level(enabled ? spdlog::level::warn : spdlog::level::off);
        }
    }
}

bool Log::SetFile(const std::string& path, std::string& error) {
    std::shared_ptr<spdlog::sinks::basic_file_sink_mt> file;
    try {
        // The new file is opened before the old one is dropped, so a failure leaves the earlier
        // file sink in use. The true empties the file.
        file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true);
    } catch (const spdlog::spdlog_ex& e) {
        error = e.what();
        return false;
    }
    file->set_level(spdlog::level::info);
    CloseFile();
    Instance()->sinks().push_back(file);
    Instance()->flush_on(spdlog::level::warn);  // what went wrong is on disk even if the run is cut short
    return true;
}

void Log::Flush() {
    Instance()->flush();
}

void Log::CloseFile() {
    auto& sinks = Instance()->sinks();
    sinks.erase(std::remove_if(
                    sinks.begin(), sinks.end(),
                    [](auto& s) { return std::dynamic_pointer_cast<spdlog::sinks::basic_file_sink_mt>(s); }),
                sinks.end());
}

struct LogCapture::Sink : spdlog::sinks::base_sink<std::mutex> {
    std::vector<LogLine> lines;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // Maps spdlog's levels back to three: critical counts as Error, and anything below warn as
        // Message.
        LogLevel level = msg.level >= spdlog::level::err    ? LogLevel::Error
                         : msg.level == spdlog::level::warn ? LogLevel::Warning
                                                            : LogLevel::Message;
        // The payload is a view that lasts only for this call, so the text is copied.
        lines.push_back({level, std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
    Instance()->sinks().push_back(sink_);
}

// Finds its sink by pointer, so overlapping captures can end in any order.
LogCapture::~LogCapture() {
    auto& sinks = Instance()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
}

// This is the live list: logging another line may reallocate it and invalidate iterators held by
// the caller.
const std::vector<LogLine>& LogCapture::lines() const {
    return sink_->lines;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

// Counts lines, not occurrences: a line holding the text twice adds one, and an empty text matches
// every line.
int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(sink_->lines.begin(), sink_->lines.end(), [&](const LogLine& l) {
        return l.text.find(text) != std::string::npos;
    }));
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(sink_->lines.begin(), sink_->lines.end(),
                                          [&](const LogLine& l) { return l.level == level; }));
}

void LogCapture::Clear() {
    sink_->lines.clear();
}

}  // namespace rg
