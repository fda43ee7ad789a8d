#pragma once
// The device's local calendar clock: the date and time the player's phone shows. Game time
// (Time) is for play; this is for decisions tied to the calendar. Tests and replays pin the
// moment it reads with LocalClock::set, so a run does not depend on when it happens.
#include <compare>
#include <ctime>
#include <optional>

namespace sh {

struct LocalDateTime {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;  // 0..23
    int minute = 0;
    int second = 0;    // 0..59 (a leap second reads as 59)
    int dayOfWeek = 4; // 0 Sunday .. 6 Saturday

    // Calendar order; the day of the week follows from the date and takes no part.
    friend auto operator<=>(const LocalDateTime& a, const LocalDateTime& b) {
        if (auto c = a.year <=> b.year; c != 0) return c;
        if (auto c = a.month <=> b.month; c != 0) return c;
        if (auto c = a.day <=> b.day; c != 0) return c;
        if (auto c = a.hour <=> b.hour; c != 0) return c;
        if (auto c = a.minute <=> b.minute; c != 0) return c;
        return a.second <=> b.second;
    }
    friend bool operator==(const LocalDateTime& a, const LocalDateTime& b) { return (a <=> b) == 0; }
};

struct LocalClock {
    static LocalDateTime now() {
        if (pinned()) return *pinned();
        std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec > 59 ? 59 : tm.tm_sec,
                tm.tm_wday};
    }
    // Reads `moment` from now on; nullopt goes back to the device's clock.
    static void set(std::optional<LocalDateTime> moment) { pinned() = moment; }

private:
    static std::optional<LocalDateTime>& pinned() {
        static std::optional<LocalDateTime> moment;
        return moment;
    }
};

} // namespace sh
