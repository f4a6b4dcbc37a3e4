// A year and two months of the alarm monitor, the clock stepping through
// them an hour at a time in the time zone Wine was started with (every
// zone's 09:00 falls on one of the steps): each alarm is acknowledged with
// its repeat button when announced.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "AlarmWindowFixture.h"
#include "res/AlarmDialogIds.h"

namespace {

const int STEP_SECONDS = 60 * 60;

struct Announcement {
    std::string what;  // the note's title, or the text of a message box
    std::string when;  // the simulated local time it came at
    bool operator==(const Announcement& o) const { return what == o.what && when == o.when; }
};

std::ostream& operator<<(std::ostream& out, const Announcement& a)
{
    return out << a.when << " " << a.what;
}

std::string localText(const tm& local)
{
    char text[32];
    strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

time_t localInstant(int year, int month, int day, int hour, int minute)
{
    tm local = {};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_isdst = -1;
    return mktime(&local);
}

// The day after, by the calendar.
tm nextDay(tm day)
{
    ++day.tm_mday;
    day.tm_isdst = -1;
    mktime(&day);
    return day;
}

class AlarmYear : public AlarmWindowTest {
protected:
    std::vector<Announcement> heard;
    std::string now;

    // Sets the clock to the instant and gives the timer's passes of that
    // minute, one every ten seconds, until a pass announces nothing more.
    void minuteAt(time_t instant)
    {
        tm local = *localtime(&instant);
        clock.set(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
        now = localText(local);
        size_t before = 0;
        do {
            before = heard.size();
            SendMessageA(main, WM_TIMER, MainWindow::ALARM_TIMER, 0);
            pump();
        } while (heard.size() > before);
    }
};

TEST_F(AlarmYear, EveryOccurrenceIsAnnouncedOnceAtNineLocalTime)
{
    TIME_ZONE_INFORMATION zone;
    GetTimeZoneInformation(&zone);
    const char* bias = getenv("PW_ZONE_BIAS");
    ASSERT_NE(bias, nullptr) << "run by the alarm_year_* entries, which give the zone";
    ASSERT_EQ(zone.Bias, atoi(bias));

    const Moment first = {2024, 1, 1, 9, 0};
    add(work, "daily", &first, REPEAT_DAILY);
    const Moment monday = {2024, 1, 1, 9, 0};
    add(work, "weekly", &monday, REPEAT_WEEKLY);
    const Moment the31st = {2024, 1, 31, 9, 0};
    add(home, "monthly", &the31st, REPEAT_MONTHLY);
    const Moment leapDay = {2024, 2, 29, 9, 0};
    add(misc, "yearly", &leapDay, REPEAT_YEARLY);
    clock.set(2023, 12, 31, 23, 0);
    create();
    KillTimer(main, MainWindow::ALARM_TIMER);
    KillTimer(main, MainWindow::AUTO_SAVE_TIMER);

    DialogAnswerer answerer({}, {0, [&](HWND d) {
                                     HWND title = GetDlgItem(d, IDC_ALARM_TITLE);
                                     HWND text = GetDlgItem(d, 0xFFFF);
                                     heard.push_back({windowTextOf(title ? title : text), now});
                                     PostMessageA(d, WM_COMMAND, title ? IDC_ALARM_CLEAR_OR_REPEAT : IDOK, 0);
                                 }});
    // The computer is off from noon on 10 June to noon on 13 June.
    const time_t offFrom = localInstant(2024, 6, 10, 12, 0);
    const time_t offUntil = localInstant(2024, 6, 13, 12, 0);
    const time_t end = localInstant(2025, 3, 3, 0, 0);
    for (time_t t = localInstant(2024, 1, 1, 0, 0); t < end; t += STEP_SECONDS)
        minuteAt(t > offFrom && t < offUntil ? offUntil : t);

    // What a user of the program expects to have seen, worked out from the
    // calendar alone.
    std::vector<Announcement> expected;
    const time_t firstNoon = localInstant(2024, 1, 1, 12, 0);
    tm day = *localtime(&firstNoon);
    int weekday = 0;
    int monthlyDay = 31;
    for (; localInstant(day.tm_year + 1900, day.tm_mon + 1, day.tm_mday, 12, 0) < end; day = nextDay(day), ++weekday) {
        const int y = day.tm_year + 1900, m = day.tm_mon + 1, d = day.tm_mday;
        const std::string nine = wallClock(Moment{y, m, d, 9, 0});
        // Board order: Work (daily, then weekly in front of it), Home, Misc.
        std::vector<Announcement> today;
        if (weekday % 7 == 0)
            today.push_back({"weekly", nine});
        today.push_back({"daily", nine});
        // 31 January, then 31 February is 2 March, and the 2nd from then on.
        if (d == monthlyDay && (m == 1 || (m >= 3 || y > 2024))) {
            today.push_back({"monthly", nine});
            monthlyDay = 2;
        }
        // 29 February 2024, then 29 February 2025 is 1 March.
        if ((y == 2024 && m == 2 && d == 29) || (y == 2025 && m == 3 && d == 1))
            today.push_back({"yearly", nine});
        if (y == 2024 && m == 6 && (d == 11 || d == 12))
            continue;
        if (y == 2024 && m == 6 && d == 13) {
            // Announced late, once, with the occurrences missed meanwhile.
            expected.push_back({"daily", "2024-06-13 12:00"});
            expected.push_back({"3 repeated alarms have been skipped because they have already expired.",
                                "2024-06-13 12:00"});
            continue;
        }
        expected.insert(expected.end(), today.begin(), today.end());
    }
    // Order within one moment is the monitor's order; compare as announced.
    EXPECT_EQ(heard.size(), expected.size());
    for (size_t i = 0; i < heard.size() && i < expected.size(); ++i) {
        if (!(heard[i] == expected[i])) {
            ADD_FAILURE() << "announcement " << i << ": heard " << heard[i] << ", expected " << expected[i];
            break;
        }
    }
}

}  // namespace
