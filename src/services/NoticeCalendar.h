#pragma once
#include <string>
#include <vector>

namespace rg {

// One reminder of a day: its hour and its texts.
struct TimerAndContent {
    int timer = 0;  // hours after the day's start (or after the moment of scheduling)
    std::string title;
    std::string content;
};

// The reminders of one day after the first launch.
struct InDayTimer {
    std::string dayName;             // a label only
    int dayIndex = 1;                // 1: the day of scheduling, 2: the next day, ...
    bool isFromCurrentTime = false;  // count the hours from the moment of scheduling, not from midnight
    std::vector<TimerAndContent> indayTimer;
};

// The reminder calendar (data/notifications.json).
struct NoticeCalendar {
    std::vector<InDayTimer> inDayTimers;
};

}  // namespace rg
