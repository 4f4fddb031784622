#pragma once
#include <spdlog/fmt/fmt.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace spdlog {
class logger;
}

namespace rg {

enum class LogLevel { Message, Warning, Error };

// The engine log at its three levels. Texts the game quotes are logged exactly as given.
class Log {
public:
    static void Write(LogLevel level, std::string_view text);
    // Whether any sink takes lines of this level: a line nobody takes is not formatted.
    static bool Wanted(LogLevel level);
    static void Message(std::string_view text) { Write(LogLevel::Message, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    template <class... A>
    static void Message(fmt::format_string<A...> f, A&&... a) {
        if (Wanted(LogLevel::Message)) Write(LogLevel::Message, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) {
        if (Wanted(LogLevel::Warning)) Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) {
        if (Wanted(LogLevel::Error)) Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }

    // Console output can be silenced (headless tools print their own report) or sent to a file.
    static void SetConsole(bool enabled);
    // Also writes every line from message level up to `path` (emptied first), instead of any earlier
    // file; false with `error` set when the file cannot be opened.
    static bool SetFile(const std::string& path, std::string& error);
    static void CloseFile();
    // Writes out what the file has buffered, for a line that must be on disk before what follows it.
    static void Flush();
    static spdlog::logger& Logger();
};

struct LogLine {
    LogLevel level;
    std::string text;
};

// Records every line logged while it lives, for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const;
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear();

private:
    struct Sink;
    std::shared_ptr<Sink> sink_;
};

}  // namespace rg
