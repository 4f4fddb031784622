// A log line is formatted only when some sink takes its level: a line nobody listens to costs no text.
#include <gtest/gtest.h>

#include <string>

#include "platform/log/Log.h"

namespace {

// Counts how often it is turned into text.
struct Costly {
    int* formatted;
};

}  // namespace

template <>
struct fmt::formatter<Costly> : fmt::formatter<std::string_view> {
    auto format(const Costly& c, fmt::format_context& ctx) const {
        ++*c.formatted;
        return fmt::formatter<std::string_view>::format("costly", ctx);
    }
};

TEST(LogFormat, ALineIsFormattedOnlyWhenASinkTakesItsLevel) {
    int formatted = 0;
    const Costly costly{&formatted};
    rg::Log::SetConsole(false);  // the console takes warnings and errors only while it is on
    rg::Log::Message("row {}", costly);
    rg::Log::Warning("row {}", costly);
    rg::Log::Error("row {}", costly);
    EXPECT_EQ(formatted, 0);
    {
        rg::LogCapture capture;
        rg::Log::Message("row {}", costly);
        EXPECT_EQ(formatted, 1);
        EXPECT_TRUE(capture.Contains("row costly"));
    }
    rg::Log::Message("row {}", costly);
    EXPECT_EQ(formatted, 1);
    rg::Log::SetConsole(true);
    rg::Log::Message("row {}", costly);  // the console does not take messages
    EXPECT_EQ(formatted, 1);
}
