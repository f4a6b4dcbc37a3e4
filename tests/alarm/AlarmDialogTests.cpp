// The alarm dialog, run modally and answered by a hook, against a clock
// set to a Monday morning.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "TimeTestSupport.h"
#include "alarm/AlarmDialog.h"
#include "store/Note.h"
#include "support/CaseName.h"
#include "support/DialogAnswerer.h"
#include "support/TableText.h"

namespace {

// The tests' present moment. Expected snooze times count from here, while most alarms are set a
// little earlier so that they are already due.
const Moment NOW = {2024, 5, 6, 10, 0};
// The identifiers are plain numbers that must match the dialog template; the template test below
// checks the same numbers against the resource.
const int SNOOZE = 1006;
const int SNOOZE_COUNT = 1009;
const int MINUTES = 1010;
const int HOURS = 1011;
const int DAYS = 1012;
const int OPEN_FILE = 1005;
const int EDIT_NOTE = 1007;
const int DELETE_NOTE = 3;
const int CLEAR_OR_REPEAT = 1008;

// A null name gives the module of the running program, so the dialog template has to be linked
// into the test program itself.
HINSTANCE module()
{
    return GetModuleHandleA(nullptr);
}

// Runs once the dialog's own loop turns: what has the focus then, and the
// dialog is left with "Edit Note".
struct FocusProbe {
    // Static because a timer callback gets no pointer of the caller's; the test has to set dialog
    // before it starts the timer.
    static HWND dialog;
    static int focus;
    static void CALLBACK onTimer(HWND, UINT, UINT_PTR id, DWORD)
    {
        // A timer without a window gets its identifier from the system, and it arrives here as id.
        // Without this call the timer would fire again and post the command more than once.
        KillTimer(nullptr, id);
        focus = GetDlgCtrlID(GetFocus());
        PostMessageA(dialog, WM_COMMAND, 1007, 0);
    }
};
HWND FocusProbe::dialog = nullptr;
int FocusProbe::focus = 0;

// One control of a dialog template, as the resource holds it.
struct TemplateItem {
    int id;
    std::string className;
    std::string text;
    // In dialog units as the template stores them, not in pixels.
    int x, y, cx, cy;
    DWORD style;
};

struct DialogTemplateInfo {
    DWORD style = 0;
    std::string caption;
    int x = 0, y = 0, cx = 0, cy = 0;
    int pointSize = 0;
    std::string font;
    std::vector<TemplateItem> items;
};

// Reads a classic (not extended) dialog template.
class TemplateReader {
public:
    // The data must start at the template's first byte, since alignToDword measures from there.
    explicit TemplateReader(const BYTE* data) : start(data), at(data) {}

    WORD word()
    {
        WORD w;
        // Copied bytewise, so the read position needs no particular alignment.
        memcpy(&w, at, sizeof w);
        at += sizeof w;
        return w;
    }
    DWORD dword()
    {
        // The low word comes first. Two statements fix the order of the reads; within one
        // expression the compiler could call word() in either order.
        DWORD d = word();
        return d | DWORD(word()) << 16;
    }
    // A string or, after 0xFFFF, an ordinal (given back as "#n").
    std::string text()
    {
        // A first word of zero is an empty string, which is also how a template says that it has
        // no menu or no window class of its own. Characters are narrowed to char, enough for the
        // plain ASCII texts compared here.
        WORD first = word();
        if (first == 0xFFFF)
            return "#" + std::to_string(word());
        std::string s;
        for (WORD c = first; c; c = word())
            s += char(c);
        return s;
    }
    // Each control's entry begins at a multiple of four bytes from the template's start, while the
    // strings before it can end at any even offset.
    void alignToDword()
    {
        while ((at - start) % 4)
            ++at;
    }

private:
    const BYTE* start;
    const BYTE* at;
};

// Walks the template field by field in its fixed binary order. Fields that no test needs are still
// read, because skipping one would shift everything after it. A template that is not found fails
// the test and gives an empty description.
DialogTemplateInfo loadTemplate(int id)
{
    HRSRC found = FindResourceA(module(), MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5));
    EXPECT_NE(found, nullptr);
    DialogTemplateInfo info;
    if (!found)
        return info;
    TemplateReader r(static_cast<const BYTE*>(LockResource(LoadResource(module(), found))));
    info.style = r.dword();
    // The extended style, read only to get past it.
    r.dword();
    int count = r.word();
    // Coordinates are signed words; the cast to short keeps a negative one negative.
    info.x = short(r.word());
    info.y = short(r.word());
    info.cx = short(r.word());
    info.cy = short(r.word());
    // The menu and the window class, in this order before the caption.
    r.text();
    r.text();
    info.caption = r.text();
    // The point size and font name are present only with this style. Reading them without it would
    // eat into the first control.
    if (info.style & DS_SETFONT) {
        info.pointSize = r.word();
        info.font = r.text();
    }
    for (int i = 0; i < count; ++i) {
        r.alignToDword();
        TemplateItem item;
        item.style = r.dword();
        r.dword();
        item.x = short(r.word());
        item.y = short(r.word());
        item.cx = short(r.word());
        item.cy = short(r.word());
        // A word, so a control declared with identifier -1 comes out as 0xFFFF, as the group box
        // does in the table below.
        item.id = r.word();
        item.className = r.text();
        item.text = r.text();
        // The size of the control's creation data. The walk relies on it being zero, as nothing is
        // skipped after it.
        r.word();
        info.items.push_back(item);
    }
    return info;
}

// The template names the standard classes by ordinal, which the reader gives back as "#n": 128 is
// the button class and 129 the edit class.
const char* const BUTTON = "#128";
// The resource compiler writes class names in capitals.
const char* const UP_DOWN = "MSCTLS_UPDOWN32";
// The radio buttons name their class by text instead of by ordinal, so they read differently from
// the push buttons although both are buttons.
const char* const RADIO = "BUTTON";
const char* const EDIT = "#129";

// Compares the resource itself, without opening a dialog. The order of the rows matters as much as
// their content, because Windows takes the tab order, the radio group and the up-down control's
// partner from the order of the controls.
TEST(AlarmDialogTemplate, HoldsEveryControlInTabOrder)
{
    DialogTemplateInfo info = loadTemplate(108);
    EXPECT_EQ(info.caption, "Pinwick Alarm");
    EXPECT_EQ(info.cx, 270);
    EXPECT_EQ(info.cy, 161);
    EXPECT_EQ(info.pointSize, 8);
    EXPECT_EQ(info.font, "MS Sans Serif");
    EXPECT_TRUE(info.style & DS_MODALFRAME);
    EXPECT_TRUE(info.style & WS_CAPTION);
    EXPECT_TRUE(info.style & WS_SYSMENU);

    // A control must have all the style bits in set and none of those in clear; bits in neither
    // are left open.
    const DWORD READ_ONLY = ES_READONLY;
    struct Expected {
        int id;
        const char* className;
        const char* text;
        int x, y, cx, cy;
        DWORD set, clear;
    };
    // The up-down control has to follow the count field directly, since UDS_AUTOBUDDY attaches it
    // to the control before it. WS_GROUP on Minutes opens the radio group and WS_GROUP on Open
    // File closes it, so the arrow keys stay among the three units.
    const Expected expected[] = {
        {1021, EDIT, "", 10, 10, 250, 14, READ_ONLY, WS_TABSTOP | ES_MULTILINE},
        {1000, EDIT, "", 10, 26, 250, 60, READ_ONLY | ES_MULTILINE | WS_VSCROLL, WS_TABSTOP},
        {1006, BUTTON, "&Snooze for", 20, 105, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
        {1009, EDIT, "", 80, 105, 40, 14, WS_TABSTOP, ES_READONLY},
        {1020, UP_DOWN, "Spin1", 114, 105, 11, 14,
         UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS, 0},
        {1010, RADIO, "&Minutes", 135, 108, 40, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0},
        {1011, RADIO, "&Hours", 180, 108, 35, 10, BS_AUTORADIOBUTTON, WS_GROUP | WS_TABSTOP},
        {1012, RADIO, "Da&ys", 220, 108, 30, 10, BS_AUTORADIOBUTTON, WS_GROUP | WS_TABSTOP},
        {1005, BUTTON, "&Open File", 10, 137, 50, 14, WS_GROUP | WS_TABSTOP, BS_DEFPUSHBUTTON},
        {3, BUTTON, "&Delete Note", 130, 137, 55, 14, WS_TABSTOP, WS_GROUP | BS_DEFPUSHBUTTON},
        {1008, BUTTON, "_clear_or_&repeat_", 195, 137, 65, 14, WS_TABSTOP, WS_GROUP | BS_DEFPUSHBUTTON},
        {0xFFFF, BUTTON, "Snooze Alarm", 10, 92, 250, 35, BS_GROUPBOX, WS_TABSTOP},
        {1007, BUTTON, "&Edit Note", 70, 137, 50, 14, WS_GROUP | WS_TABSTOP, BS_DEFPUSHBUTTON},
    };
    // Has to stop the test on a mismatch, as the loop uses one index for both lists.
    ASSERT_EQ(info.items.size(), std::size(expected));
    for (size_t i = 0; i < info.items.size(); ++i) {
        const TemplateItem& item = info.items[i];
        const Expected& e = expected[i];
        SCOPED_TRACE("control " + std::to_string(e.id));
        EXPECT_EQ(item.id, e.id);
        EXPECT_EQ(item.className, e.className);
        EXPECT_EQ(item.text, e.text);
        EXPECT_EQ(item.x, e.x);
        EXPECT_EQ(item.y, e.y);
        EXPECT_EQ(item.cx, e.cx);
        EXPECT_EQ(item.cy, e.cy);
        // Compared with the whole mask because button types are numbers, not single flags:
        // BS_AUTORADIOBUTTON is 9, and a test for any common bit would also pass for
        // BS_DEFPUSHBUTTON, which is 1.
        EXPECT_EQ(item.style & e.set, e.set);
        EXPECT_EQ(item.style & e.clear, 0u);
    }
}

// The alarm dialog for one note, with the clock at NOW.
class AlarmDialogTest : public testing::Test {
protected:
    // Declared before the note, so the clock is set before the note is built and is released after
    // it is gone.
    FixedClock clock{NOW.year, NOW.month, NOW.day, NOW.hour, NOW.minute};
    Note note;
    HWND dialog = nullptr;
    std::vector<DialogAnswerer::Seen> seen;

    void SetUp() override
    {
        // Registers the up-down control's class. Without it the dialog could not create that
        // control and would not open.
        InitCommonControls();
        note.setTitle("Dentist");
        note.setText("Call first.\r\nBring the card.");
    }

    // Replaces the note's alarm; called before run, since the dialog works on this note.
    void setAlarm(const Moment& when, int repeat)
    {
        Alarm alarm;
        alarm.assignTime(at(when));
        alarm.setRepeat(repeat);
        note.setAlarm(&alarm);
    }

    // Runs the dialog; the first step answers it, the others the boxes it
    // opens. The dialog's window is kept in `dialog` for the later steps.
    INT_PTR run(std::vector<DialogAnswerer::Step> steps, HWND owner = nullptr)
    {
        // Needs at least one step. The original function is copied out before the wrapper takes
        // its place, or the wrapper would end up calling itself.
        auto first = steps[0].fill;
        steps[0].fill = [this, first](HWND d) {
            dialog = d;
            if (first)
                first(d);
        };
        // Has to exist before doModal, which returns only when the dialog has ended.
        DialogAnswerer answerer(steps);
        AlarmDialog alarmDialog(module(), owner, &note);
        INT_PTR result = alarmDialog.doModal();
        // Kept in the fixture because the answerer goes with this function. Entry 0 is the alarm
        // dialog, later entries are the message boxes in the order they opened.
        seen = answerer.seen();
        return result;
    }

    // Reads the time whether or not the alarm is on, so tests can check what a cleared alarm
    // keeps.
    std::string alarmTime() const { return wallClock(note.getAlarm().getTime()); }
};

TEST_F(AlarmDialogTest, OpensWithTheNoteAndFiveMinutes)
{
    setAlarm({2024, 5, 6, 9, 30}, REPEAT_NONE);
    note.setFileLink(1);
    struct Shown {
        std::string title, text, count, button;
        int minutes = 0, hours = 0, days = 0, openFile = 0;
        LRESULT range = 0;
        std::vector<int> tabOrder;
    } shown;
    // The step names no button; the timer of FocusProbe ends the dialog after it has read the
    // focus. Everything else is copied into shown here, as the controls are gone once run returns.
    run({{0, [&](HWND d) {
              FocusProbe::dialog = d;
              SetTimer(nullptr, 0, 1, FocusProbe::onTimer);
              shown.title = windowTextOf(GetDlgItem(d, 1021));
              shown.text = windowTextOf(GetDlgItem(d, 1000));
              shown.count = windowTextOf(GetDlgItem(d, SNOOZE_COUNT));
              shown.button = windowTextOf(GetDlgItem(d, CLEAR_OR_REPEAT));
              shown.minutes = IsDlgButtonChecked(d, MINUTES);
              shown.hours = IsDlgButtonChecked(d, HOURS);
              shown.days = IsDlgButtonChecked(d, DAYS);
              shown.openFile = IsWindowEnabled(GetDlgItem(d, OPEN_FILE));
              shown.range = SendDlgItemMessageA(d, 1020, UDM_GETRANGE, 0, 0);
              // Follows the Tab key from Snooze until it comes round again. The limit of 20 ends
              // the walk should it fall into a circle that leaves out the first control.
              HWND first = GetDlgItem(d, SNOOZE);
              HWND item = first;
              do {
                  shown.tabOrder.push_back(GetDlgCtrlID(item));
                  item = GetNextDlgTabItem(d, item, FALSE);
              } while (item && item != first && shown.tabOrder.size() < 20);
          }}});
    EXPECT_EQ(seen[0].caption, "Pinwick Alarm");
    EXPECT_EQ(shown.title, "Dentist");
    EXPECT_EQ(shown.text, "Call first.\r\nBring the card.");
    EXPECT_EQ(shown.count, "5");
    EXPECT_EQ(shown.button, "&Clear Alarm");
    EXPECT_EQ(shown.minutes, BST_CHECKED);
    EXPECT_EQ(shown.hours, BST_UNCHECKED);
    EXPECT_EQ(shown.days, BST_UNCHECKED);
    EXPECT_TRUE(shown.openFile);
    // The title takes the focus on opening although it is no tab stop, which is why it is missing
    // from the tab order below.
    EXPECT_EQ(FocusProbe::focus, 1021);
    // Maximum in the low word, minimum in the high word.
    EXPECT_EQ(shown.range, MAKELRESULT(60, 1));
    // Hours and Days are missing too: within the radio group only the checked button is a tab
    // stop.
    EXPECT_EQ(shown.tabOrder, (std::vector<int>{SNOOZE, SNOOZE_COUNT, MINUTES, OPEN_FILE, DELETE_NOTE,
                                                 CLEAR_OR_REPEAT, EDIT_NOTE}));
}

TEST_F(AlarmDialogTest, OpenFileIsDisabledWithoutAFileLink)
{
    setAlarm({2024, 5, 6, 9, 30}, REPEAT_NONE);
    // Starts at -1, so a step that never ran is not mistaken for a disabled button.
    int enabled = -1;
    run({{EDIT_NOTE, [&](HWND d) { enabled = IsWindowEnabled(GetDlgItem(d, OPEN_FILE)); }}});
    EXPECT_EQ(enabled, 0);
}

TEST_F(AlarmDialogTest, CentresOverAVisibleOwner)
{
    setAlarm({2024, 5, 6, 9, 30}, REPEAT_NONE);
    HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 40, 30, 700, 500, nullptr, nullptr,
                                 module(), nullptr);
    RECT placed = {};
    run({{EDIT_NOTE, [&](HWND d) { GetWindowRect(d, &placed); }}}, owner);
    DestroyWindow(owner);
    // The owner's centre is its corner plus half its size: 40 + 350 across and 30 + 250 down. One
    // pixel of play allows for odd sizes being halved.
    EXPECT_NEAR((placed.left + placed.right) / 2, 40 + 350, 1);
    EXPECT_NEAR((placed.top + placed.bottom) / 2, 30 + 250, 1);
}

// The first step presses Open File and the second answers the box about the missing file. The
// second step is handed the box's window, so the command that finally ends the alarm dialog goes
// to the window kept by run.
TEST_F(AlarmDialogTest, OpenFileIsOfferedForAFileLinkAndReportsAMissingFile)
{
    setAlarm({2024, 5, 6, 9, 30}, REPEAT_NONE);
    note.setFileLink(1);
    note.setText("C:\\no such folder\\no such file.txt");
    int enabled = 0;
    INT_PTR result = run({{OPEN_FILE, [&](HWND d) { enabled = IsWindowEnabled(GetDlgItem(d, OPEN_FILE)); }},
                          {IDOK, [&](HWND) { PostMessageA(dialog, WM_COMMAND, EDIT_NOTE, 0); }}});
    EXPECT_TRUE(enabled);
    // Stops the test when no box came, as seen[1] is read next.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].text, tableText(STR_FILE_NOT_FOUND));
    // The dialog stayed open after the box: it ended with the later press.
    EXPECT_EQ(result, AlarmDialog::ALARM_EDIT_NOTE);
    EXPECT_TRUE(note.hasAlarm());
}

// Runs the action once the dialog is on the screen: a modal dialog shows
// when its loop first finds nothing to do.
void whenShown(HWND dialog, std::function<void()> action)
{
    // Looks again at each idle moment until the dialog is visible. Both values are captured by
    // copy because this function returns long before the action runs.
    whenIdle([dialog, action] {
        if (IsWindowVisible(dialog))
            action();
        else
            whenShown(dialog, action);
    });
}

// Whether window a is above window b among the top-level windows.
bool isAbove(HWND a, HWND b)
{
    // Walks the top-level windows from the top down, so the first of the two to turn up is the
    // higher one. The result is false when neither is found.
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w == a || w == b)
            return w == a;
    }
    return false;
}

// Plays the other program with a second window of this process that overlaps the dialog. The
// checks are made while the dialog is open and compared after it has closed.
TEST_F(AlarmDialogTest, StaysAboveAnotherProgramThatComesInFrontWithATaskbarButtonOfItsOwn)
{
    setAlarm({2024, 5, 6, 9, 30}, REPEAT_NONE);
    HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 40, 30, 700, 500, nullptr, nullptr,
                                 module(), nullptr);
    HWND other = CreateWindowExA(0, "STATIC", "another program", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                                 nullptr, module(), nullptr);
    bool visible = false, above = false;
    HWND inFront = nullptr;
    LONG_PTR exStyle = 0;
    run({{0, [&](HWND d) {
              whenShown(d, [&, d] {
                  // Raised and activated, as a click on it would.
                  SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
                  SetForegroundWindow(other);
                  // Recorded to prove that the other window really came to the front; if the
                  // system had refused, the dialog being above it would show nothing.
                  inFront = GetForegroundWindow();
                  visible = IsWindowVisible(d);
                  // Tells the z-order only; that the dialog is on the screen at all is checked by
                  // visible.
                  above = isAbove(d, other);
                  exStyle = GetWindowLongPtrA(d, GWL_EXSTYLE);
                  PostMessageA(d, WM_COMMAND, EDIT_NOTE, 0);
              });
          }}},
        owner);
    DestroyWindow(other);
    DestroyWindow(owner);
    EXPECT_EQ(inFront, other);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(above);
    EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
    // Owned by the main window, it has a taskbar button only so.
    EXPECT_TRUE(exStyle & WS_EX_APPWINDOW);
}

// The name becomes part of the test's name through CaseName, so it has to be unique in its suite
// and made of letters and digits.
struct ButtonTextCase {
    const char* name;
    int repeat;
    const char* text;
};

class ButtonText : public AlarmDialogTest, public testing::WithParamInterface<ButtonTextCase> {};

// Reads the button in the step's function, before the answerer presses Edit Note.
TEST_P(ButtonText, NamesTheRepeatKind)
{
    setAlarm({2024, 5, 6, 9, 30}, GetParam().repeat);
    std::string text;
    run({{EDIT_NOTE, [&](HWND d) { text = windowTextOf(GetDlgItem(d, CLEAR_OR_REPEAT)); }}});
    EXPECT_EQ(text, GetParam().text);
}

// The kind 6 lies past the named ones; the dialog must still open and shows the yearly text for
// it.
INSTANTIATE_TEST_SUITE_P(Kinds, ButtonText,
                         testing::Values(ButtonTextCase{"None", REPEAT_NONE, "&Clear Alarm"},
                                         ButtonTextCase{"Hourly", REPEAT_HOURLY, "&Repeat hourly"},
                                         ButtonTextCase{"Daily", REPEAT_DAILY, "&Repeat daily"},
                                         ButtonTextCase{"Weekly", REPEAT_WEEKLY, "&Repeat weekly"},
                                         ButtonTextCase{"Monthly", REPEAT_MONTHLY, "&Repeat monthly"},
                                         ButtonTextCase{"Yearly", REPEAT_YEARLY, "&Repeat yearly"},
                                         ButtonTextCase{"DamagedKind", 6, "&Repeat yearly"}),
                         CaseName());

// Posted, not sent, so that the keys pass through the dialog's message loop, where Enter and Esc
// are turned into commands. The release carries the two top bits that mark a key that was down and
// is now going up.
void pressKey(HWND control, WPARAM key)
{
    PostMessageA(control, WM_KEYDOWN, key, 0);
    PostMessageA(control, WM_KEYUP, key, 0xC0000000);
}

// Alt held with the key, as the dialog manager reads it.
const LPARAM ALT_DOWN = 0x20000000;

// The character is what the dialog manager matches against the underlined letters. F4 has none, so
// its caller passes 0 and no WM_SYSCHAR is posted.
void pressWithAlt(HWND control, WPARAM key, UINT character)
{
    PostMessageA(control, WM_SYSKEYDOWN, key, ALT_DOWN);
    if (character)
        PostMessageA(control, WM_SYSCHAR, character, ALT_DOWN);
    PostMessageA(control, WM_SYSKEYUP, key, ALT_DOWN | 0xC0000000);
}

// One way to press the clear button, given the dialog's window.
struct CloseCase {
    const char* name;
    std::function<void(HWND)> close;
};

class ClearAlarm : public AlarmDialogTest, public testing::WithParamInterface<CloseCase> {};

// The time must survive the switching off, and a single entry in seen shows that no box asked or
// told anything.
TEST_P(ClearAlarm, SwitchesTheSingleAlarmOffAndKeepsItsTime)
{
    setAlarm({2024, 5, 6, 9, 30}, REPEAT_NONE);
    EXPECT_EQ(run({{0, GetParam().close}}), AlarmDialog::ALARM_CLEARED);
    EXPECT_FALSE(note.hasAlarm());
    EXPECT_EQ(alarmTime(), "2024-05-06 09:30");
    EXPECT_EQ(seen.size(), 1u);
}

// Only the clear button switches an alarm off; Esc, the close box and
// Enter snooze (below).
INSTANTIATE_TEST_SUITE_P(
    Ways, ClearAlarm,
    testing::Values(
        CloseCase{"Button", [](HWND d) { PostMessageA(d, WM_COMMAND, MAKEWPARAM(CLEAR_OR_REPEAT, BN_CLICKED), 0); }},
        CloseCase{"ItsKey", [](HWND d) { pressWithAlt(GetDlgItem(d, 1021), 'C', 'c'); }}),
    CaseName());

// The alarm and the clock before the press, then the expected time as wallClock writes it and the
// text of the box, if one is expected.
struct RepeatCase {
    const char* name;
    Moment alarm;
    int repeat;
    Moment now;
    const char* next;
    const char* message;  // empty: none
};

class RepeatAlarm : public AlarmDialogTest, public testing::WithParamInterface<RepeatCase> {};

// The second step is there for the box about skipped alarms; when none appears it stays unused.
// What opened is judged afterwards from seen.
TEST_P(RepeatAlarm, MovesToTheNextOccurrenceAndCountsTheSkippedOnes)
{
    const RepeatCase& c = GetParam();
    // Moves the clock away from NOW before the dialog opens, as the next occurrence is worked out
    // from the present time.
    clock.set(c.now.year, c.now.month, c.now.day, c.now.hour, c.now.minute);
    setAlarm(c.alarm, c.repeat);
    EXPECT_EQ(run({{CLEAR_OR_REPEAT, nullptr}, {IDOK, nullptr}}), AlarmDialog::ALARM_REPEATED);
    EXPECT_TRUE(note.hasAlarm());
    EXPECT_EQ(note.getAlarm().getRepeat(), c.repeat);
    EXPECT_EQ(alarmTime(), c.next);
    std::vector<std::string> messages;
    for (size_t i = 1; i < seen.size(); ++i)
        messages.push_back(seen[i].text);
    // Comparing whole lists also catches a box that should not have come, or a second one.
    EXPECT_EQ(messages, *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
}

// The count is the number of steps taken, told only when it is above one: a daily alarm of 5 May
// 09:00 seen on 6 May at 09:30 steps to 6 May, still past, and then to 7 May, so two. An hourly
// alarm that lands exactly on the present minute stops there. Days a month lacks run over into the
// next: 31 January plus a month is 31 February, in 2024 the same as 2 March, and 29 February plus
// a year is 1 March 2025.
INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatAlarm,
    testing::Values(
        RepeatCase{"DailyOnTime", {2024, 5, 6, 9, 0}, REPEAT_DAILY, {2024, 5, 6, 9, 30}, "2024-05-07 09:00", ""},
        RepeatCase{"DailyADayLate", {2024, 5, 5, 9, 0}, REPEAT_DAILY, {2024, 5, 6, 9, 30}, "2024-05-07 09:00",
                   "2 repeated alarms have been skipped because they have already expired."},
        RepeatCase{"DailyTwoDaysLate", {2024, 5, 4, 9, 0}, REPEAT_DAILY, {2024, 5, 6, 9, 30}, "2024-05-07 09:00",
                   "3 repeated alarms have been skipped because they have already expired."},
        RepeatCase{"WeeklyOnTime", {2024, 5, 6, 9, 0}, REPEAT_WEEKLY, {2024, 5, 6, 9, 0}, "2024-05-13 09:00", ""},
        RepeatCase{"HourlyAnHourLateIsDueAgain", {2024, 5, 6, 9, 0}, REPEAT_HOURLY, {2024, 5, 6, 10, 0},
                   "2024-05-06 10:00", ""},
        RepeatCase{"MonthlyOnThe31st", {2024, 1, 31, 9, 0}, REPEAT_MONTHLY, {2024, 1, 31, 9, 0}, "2024-03-02 09:00",
                   ""},
        RepeatCase{"YearlyLeapDay", {2024, 2, 29, 9, 0}, REPEAT_YEARLY, {2024, 2, 29, 9, 0}, "2025-03-01 09:00",
                   ""}),
    CaseName());

// An alarm with a repeat rule that yields no later time.
struct StuckCase {
    const char* name;
    Moment alarm;
    int repeat;
    Moment now;
};

class AlarmThatCannotMoveOn : public AlarmDialogTest, public testing::WithParamInterface<StuckCase> {};

// Uses the same button as a normal repeat, but the result is that of a cleared alarm. Time and
// repeat kind stay as they were, and no box opens.
TEST_P(AlarmThatCannotMoveOn, IsSwitchedOffInsteadOfComingBack)
{
    const StuckCase& c = GetParam();
    clock.set(c.now.year, c.now.month, c.now.day, c.now.hour, c.now.minute);
    setAlarm(c.alarm, c.repeat);
    EXPECT_EQ(run({{CLEAR_OR_REPEAT, nullptr}}), AlarmDialog::ALARM_CLEARED);
    EXPECT_FALSE(note.hasAlarm());
    EXPECT_EQ(alarmTime(), wallClock(c.alarm));
    EXPECT_EQ(note.getAlarm().getRepeat(), c.repeat);
    EXPECT_EQ(seen.size(), 1u);
}

// A year after 1 March 2037 lies beyond 19 January 2038, where time counted in signed 32-bit
// seconds ends. The kind 7 matches no repeat rule, so there is no step to take.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlarmThatCannotMoveOn,
    testing::Values(StuckCase{"NextYearBeyond2038", {2037, 3, 1, 9, 0}, REPEAT_YEARLY, {2037, 4, 1, 9, 0}},
                    StuckCase{"DamagedRepeatKind", {2024, 5, 6, 9, 0}, 7, NOW}),
    CaseName());

using Press = std::function<void(HWND dialog)>;

// Posts the command that a click on the button would cause.
void pressSnooze(HWND d)
{
    PostMessageA(d, WM_COMMAND, MAKEWPARAM(SNOOZE, BN_CLICKED), 0);
}

// Goes to the title field, which has the focus as the dialog opens; the dialog manager turns Esc
// into the cancel command.
void pressEsc(HWND d)
{
    pressKey(GetDlgItem(d, 1021), VK_ESCAPE);
}

void clickCloseBox(HWND d)
{
    // The command Windows itself sends for a click on the close box.
    PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// Windows turns Alt+F4 into the same close command, so this reaches the dialog by way of the
// keyboard.
void pressAltF4(HWND d)
{
    pressWithAlt(GetDlgItem(d, 1021), VK_F4, 0);
}

void pressEnterInTheSnoozeField(HWND d)
{
    // The focus is moved first, because the dialog manager looks at the focused control to decide
    // what Enter presses. An edit field is no button, so the default button, Snooze, gets it.
    SetFocus(GetDlgItem(d, SNOOZE_COUNT));
    pressKey(GetDlgItem(d, SNOOZE_COUNT), VK_RETURN);
}

// Where the dialog puts the focus as it opens: the note's title.
void pressEnterOnTheTitle(HWND d)
{
    pressKey(GetDlgItem(d, 1021), VK_RETURN);
}

// Just one of until and message is filled in each case: the first when the snooze succeeds, the
// second when it is refused.
struct SnoozeCase {
    const char* name;
    const char* count;
    int unit;
    int repeat;
    const char* until;    // the new alarm time, when it snoozes
    const char* message;  // else the box that keeps the dialog open
    // Cases that name no other way click the Snooze button.
    Press press = pressSnooze;
};

class Snooze : public AlarmDialogTest, public testing::WithParamInterface<SnoozeCase> {};

// The alarm was due at 09:00 but the clock stands at 10:00, so five minutes must give 10:05 and
// not 09:05. Each case sets the count and the unit, then presses in its own way.
TEST_P(Snooze, CountsFromNowInTheChosenUnit)
{
    const SnoozeCase& c = GetParam();
    setAlarm({2024, 5, 6, 9, 0}, c.repeat);
    INT_PTR result = run({{0,
                           [&](HWND d) {
                               // Written straight into the field, which allows values the arrows
                               // cannot reach, such as 0, 100 or letters.
                               SetDlgItemTextA(d, SNOOZE_COUNT, c.count);
                               // Clears the other units as well, which works because the three
                               // identifiers follow one another.
                               CheckRadioButton(d, MINUTES, DAYS, c.unit);
                               c.press(d);
                           }},
                          {IDOK, [&](HWND) { PostMessageA(dialog, WM_COMMAND, EDIT_NOTE, 0); }}});
    // Holds on both paths: neither a snooze nor a refusal may switch the alarm off or change its
    // kind.
    EXPECT_TRUE(note.hasAlarm());
    EXPECT_EQ(note.getAlarm().getRepeat(), c.repeat);
    if (*c.until) {
        EXPECT_EQ(result, AlarmDialog::ALARM_SNOOZED);
        EXPECT_EQ(alarmTime(), c.until);
        EXPECT_EQ(seen.size(), 1u);
    } else {
        // After a refusal the dialog is still open and ends only by the Edit Note command that the
        // second step posts.
        EXPECT_EQ(result, AlarmDialog::ALARM_EDIT_NOTE);
        // A refused snooze must not have moved the alarm.
        EXPECT_EQ(alarmTime(), "2024-05-06 09:00");
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[1].text, c.message);
    }
}

// Kept for the whole run, since the cases hold plain pointers into these strings.
const std::string ZERO = tableText(STR_ALARM_VALUE_ZERO);
const std::string TOO_FAR = tableText(STR_ALARM_ADD_FAILED);

// 100 minutes from 10:00 give 11:40, though the arrows stop at 60. Letters count as zero and get
// the same message. 20000 days are 1,728,000,000 seconds, which fit in 32 bits but lead to about
// 2079, past the last time that can be stored; 100000 days are 8,640,000,000 seconds, more than 32
// bits hold. Both must be refused alike.
INSTANTIATE_TEST_SUITE_P(
    Cases, Snooze,
    testing::Values(SnoozeCase{"FiveMinutes", "5", MINUTES, REPEAT_NONE, "2024-05-06 10:05", ""},
                    SnoozeCase{"ThreeHours", "3", HOURS, REPEAT_NONE, "2024-05-06 13:00", ""},
                    SnoozeCase{"TwoDays", "2", DAYS, REPEAT_NONE, "2024-05-08 10:00", ""},
                    SnoozeCase{"HundredMinutesBeyondTheArrows", "100", MINUTES, REPEAT_NONE, "2024-05-06 11:40", ""},
                    SnoozeCase{"RepeatingKeepsItsKind", "5", MINUTES, REPEAT_DAILY, "2024-05-06 10:05", ""},
                    SnoozeCase{"Zero", "0", MINUTES, REPEAT_NONE, "", ZERO.c_str()},
                    SnoozeCase{"Letters", "abc", HOURS, REPEAT_NONE, "", ZERO.c_str()},
                    SnoozeCase{"PastTheEndOfTime", "20000", DAYS, REPEAT_NONE, "", TOO_FAR.c_str()},
                    SnoozeCase{"BeyondTheNumbersOfSeconds", "100000", DAYS, REPEAT_NONE, "", TOO_FAR.c_str()}),
    CaseName());

// Esc, the close box and Enter snooze by what the dialog shows: no single
// key switches an alarm off.
INSTANTIATE_TEST_SUITE_P(
    Keys, Snooze,
    testing::Values(
        SnoozeCase{"EscAsItOpens", "5", MINUTES, REPEAT_NONE, "2024-05-06 10:05", "", pressEsc},
        SnoozeCase{"EscWithThreeHours", "3", HOURS, REPEAT_DAILY, "2024-05-06 13:00", "", pressEsc},
        SnoozeCase{"CloseBox", "5", MINUTES, REPEAT_NONE, "2024-05-06 10:05", "", clickCloseBox},
        SnoozeCase{"AltF4WithTwoDays", "2", DAYS, REPEAT_WEEKLY, "2024-05-08 10:00", "", pressAltF4},
        SnoozeCase{"EnterInTheSnoozeField", "30", MINUTES, REPEAT_NONE, "2024-05-06 10:30", "",
                   pressEnterInTheSnoozeField},
        SnoozeCase{"EnterAsItOpens", "5", MINUTES, REPEAT_NONE, "2024-05-06 10:05", "", pressEnterOnTheTitle},
        SnoozeCase{"EscWithZero", "0", MINUTES, REPEAT_NONE, "", ZERO.c_str(), pressEsc},
        SnoozeCase{"CloseBoxPastTheEndOfTime", "20000", DAYS, REPEAT_NONE, "", TOO_FAR.c_str(), clickCloseBox},
        SnoozeCase{"EnterWithLetters", "abc", MINUTES, REPEAT_NONE, "", ZERO.c_str(), pressEnterInTheSnoozeField}),
    CaseName());

// A button whose work is left to the caller, with the result that tells the caller which one it
// was.
struct LeaveCase {
    const char* name;
    int button;
    INT_PTR result;
};

class LeaveForTheCaller : public AlarmDialogTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveForTheCaller, ChangesNothing)
{
    setAlarm({2024, 5, 6, 9, 0}, REPEAT_DAILY);
    // Preparing the note may have marked it as changed. The mark is reset here, so the last check
    // sees only what the dialog did.
    note.setModified(0, 1);
    EXPECT_EQ(run({{GetParam().button, nullptr}}), GetParam().result);
    EXPECT_TRUE(note.hasAlarm());
    EXPECT_EQ(alarmTime(), "2024-05-06 09:00");
    EXPECT_FALSE(note.isModified(1));
}

// Delete is among them: the dialog only reports the wish, and the note is still whole when it
// returns.
INSTANTIATE_TEST_SUITE_P(Buttons, LeaveForTheCaller,
                         testing::Values(LeaveCase{"Delete", DELETE_NOTE, AlarmDialog::ALARM_DELETE_NOTE},
                                         LeaveCase{"Edit", EDIT_NOTE, AlarmDialog::ALARM_EDIT_NOTE}),
                         CaseName());

// Built without the fixture's run, which passes a note each time. The answerer has no steps, so
// the dialog has to end by itself.
TEST(AlarmDialogWithoutNote, EndsAtOnceWithZero)
{
    DialogAnswerer answerer({});
    AlarmDialog dialog(module(), nullptr, nullptr);
    EXPECT_EQ(dialog.doModal(), AlarmDialog::ALARM_NO_NOTE);
}

}  // namespace
