/*
 * Opens the real Options dialog on a Settings object and checks what it shows, how its controls
 * are laid out, and what it writes back. The fixture's run hands a list of steps to a
 * DialogAnswerer and then calls doModal, which returns only when the dialog has closed, so
 * everything a test wants to know about the controls is read inside a step. The tests then compare
 * those readings and the settings with what Cancel or OK should leave.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <dlgs.h>

#include <functional>
#include <string>
#include <vector>

#include "res/OptionsDialogIds.h"
#include "support/CaseName.h"
#include "support/DialogAnswerer.h"
#include "tools/OptionsDialog.h"
#include "tools/Settings.h"

namespace {

const int CHECK_BOXES[] = {IDC_OPTIONS_SAVE_POSITION, IDC_OPTIONS_POP_DIALOG,  IDC_OPTIONS_ALWAYS_ON_TOP,
                           IDC_OPTIONS_TIMESTAMP,     IDC_OPTIONS_SIMPLE_EDIT, IDC_OPTIONS_START_AUTOMATICALLY};
// The order tab, list, print is that of the sample vectors in Shown, which the font tests index by
// the distance of an id from the tab sample's.
const int SAMPLES[] = {IDC_OPTIONS_TAB_SAMPLE, IDC_OPTIONS_LIST_SAMPLE, IDC_OPTIONS_PRINT_SAMPLE};

// The flags in the order of CHECK_BOXES.
std::vector<int32_t*> flagsOf(Settings& s)
{
    // The pointers lead into s itself, so writing through them changes the caller's settings, and
    // they are valid only while s lives.
    return {&s.saveWindowPosition, &s.popDialogForAlarms, &s.alwaysOnTop, &s.timestampNewNotes,
            &s.simpleEditByDefault, &s.startAutomatically};
}

// The value is stored as given, not reduced to 0 or 1, so a test can start from a flag of 2.
void setFlags(Settings& settings, int value, int monthFirst)
{
    for (int32_t* flag : flagsOf(settings))
        *flag = value;
    settings.monthFirstDates = monthFirst;
}

// What the dialog showed, copied out as plain values because its windows are gone when the test
// compares them. The -1 marks a radio button that was never read: it equals neither BST_UNCHECKED
// (0) nor BST_CHECKED (1).
struct Shown {
    std::vector<int> checks;
    int dayFirst = -1;
    int monthFirst = -1;
    std::vector<std::string> sampleTexts;
    std::vector<std::string> sampleFaces;
};

Shown readDialog(HWND dialog)
{
    Shown shown;
    for (int id : CHECK_BOXES)
        shown.checks.push_back(int(IsDlgButtonChecked(dialog, id)));
    shown.dayFirst = int(IsDlgButtonChecked(dialog, IDC_OPTIONS_DAY_FIRST));
    shown.monthFirst = int(IsDlgButtonChecked(dialog, IDC_OPTIONS_MONTH_FIRST));
    for (int id : SAMPLES) {
        HWND label = GetDlgItem(dialog, id);
        shown.sampleTexts.push_back(windowTextOf(label));
        LOGFONTA font = {};
        // WM_GETFONT answers 0 for a control that uses the default system font; the zeroed
        // structure then yields an empty face name.
        GetObjectA(reinterpret_cast<HFONT>(SendMessageA(label, WM_GETFONT, 0, 0)), sizeof font, &font);
        shown.sampleFaces.push_back(font.lfFaceName);
    }
    return shown;
}

// Clicks a button of the dialog from its own loop.
void click(HWND dialog, int id)
{
    // Posted, not sent, so that the calling step can finish first. A sent click on a font button
    // would not return until the font dialog it opens had closed.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(dialog, id)));
}

// A font dialog step: picks the last face of the list, names it in
// picked and presses OK; then the options dialog below it is read and the
// given button pressed there.
DialogAnswerer::Step pickLastFace(std::string* picked, int thenPress, Shown* shown)
{
    // The 0 stands where other steps name a button, as this step posts its own OK. Both pointers
    // are written while the dialogs run, so their targets must outlive the run.
    return {0, [picked, thenPress, shown](HWND fontDialog) {
                HWND faces = GetDlgItem(fontDialog, cmb1);
                LRESULT last = SendMessageA(faces, CB_GETCOUNT, 0, 0) - 1;
                char face[LF_FACESIZE + 1] = {};
                SendMessageA(faces, CB_GETLBTEXT, WPARAM(last), LPARAM(face));
                *picked = face;
                SendMessageA(faces, CB_SETCURSEL, WPARAM(last), 0);
                // Setting the selection by message notifies nobody, so the dialog is told of it
                // here.
                SendMessageA(fontDialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), LPARAM(faces));
                click(fontDialog, IDOK);
                // The owner is asked for now, while the font dialog still exists.
                HWND options = GetWindow(fontDialog, GW_OWNER);
                // The OK above is only posted, so the font dialog is still open at this point.
                // Reading is put off until the thread is idle, when the options dialog has taken
                // over the chosen font.
                whenIdle([options, thenPress, shown] {
                    *shown = readDialog(options);
                    click(options, thenPress);
                });
            }};
}

class OptionsDialogTest : public testing::Test {
protected:
    Settings settings;

    INT_PTR run(std::vector<DialogAnswerer::Step> steps, std::vector<DialogAnswerer::Seen>* seen = nullptr)
    {
        // Must exist before doModal, which blocks until one of the steps has closed the dialog.
        DialogAnswerer answerer(std::move(steps));
        OptionsDialog dialog(GetModuleHandleA(nullptr), nullptr, &settings);
        INT_PTR result = dialog.doModal();
        // Copied out because the answerer is destroyed on return.
        if (seen)
            *seen = answerer.seen();
        return result;
    }
};

struct ShowCase {
    const char* name;
    int flags;
    int monthFirst;
};

class OptionsShown : public OptionsDialogTest, public testing::WithParamInterface<ShowCase> {};

TEST_P(OptionsShown, EveryOptionAndTheFontSamples)
{
    setFlags(settings, GetParam().flags, GetParam().monthFirst);
    // Clears the mark first, so that the last check can tell whether Cancel set it.
    settings.setModified(0, 1);
    Shown shown;
    std::vector<DialogAnswerer::Seen> seen;
    EXPECT_EQ(run({{IDCANCEL, [&shown](HWND d) { shown = readDialog(d); }}}, &seen), IDCANCEL);
    // Stops the test here if no dialog was seen, since seen[0] would then be out of range.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].caption, "Pinwick Options");
    EXPECT_EQ(shown.checks, std::vector<int>(6, GetParam().flags ? BST_CHECKED : BST_UNCHECKED));
    EXPECT_EQ(shown.dayFirst, GetParam().monthFirst ? BST_UNCHECKED : BST_CHECKED);
    EXPECT_EQ(shown.monthFirst, GetParam().monthFirst ? BST_CHECKED : BST_UNCHECKED);
    EXPECT_EQ(shown.sampleTexts, (std::vector<std::string>{"System", "System", "Courier"}));
    EXPECT_EQ(shown.sampleFaces, (std::vector<std::string>{"System", "System", "Courier"}));
    EXPECT_FALSE(settings.isModified(1)) << "Cancel writes nothing";
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionsShown,
                         testing::Values(ShowCase{"AllClearDayFirst", 0, 0}, ShowCase{"AllSetMonthFirst", 1, 1}),
                         CaseName());

// The controls that overlap a group box's frame line: they would paint
// their background over it.
std::vector<std::string> controlsOnGroupFrames(HWND dialog)
{
    std::vector<std::string> crossing;
    for (HWND group = GetWindow(dialog, GW_CHILD); group; group = GetWindow(group, GW_HWNDNEXT)) {
        // The button kinds are numbers in the low bits, not separate flags, so they are masked out
        // and compared as a whole.
        if ((GetWindowLongA(group, GWL_STYLE) & BS_TYPEMASK) != BS_GROUPBOX)
            continue;
        RECT frame;
        // Both rectangles are in screen coordinates, so they can be compared without conversion.
        GetWindowRect(group, &frame);
        RECT inside = frame;
        // Negative amounts shrink the rectangle by 2 pixels on each side, which leaves out the
        // frame line.
        InflateRect(&inside, -2, -2);
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            RECT r;
            GetWindowRect(child, &r);
            RECT common;
            const bool within = r.left >= inside.left && r.top >= inside.top && r.right <= inside.right &&
                                r.bottom <= inside.bottom;
            // A control crosses the frame if it overlaps the group box without lying wholly inside
            // it. With a group from 10 to 110 across, the inside is 12 to 108: a control from 20
            // to 100 is fine, one from 20 to 109 is listed, and one from 120 on does not overlap.
            if (child != group && IntersectRect(&common, &r, &frame) && !within)
                crossing.push_back(windowTextOf(child));
        }
    }
    return crossing;
}

TEST_F(OptionsDialogTest, NoControlPaintsOverTheDateFormatFrame)
{
    // An empty list means success, so the start value makes the test fail if the step never runs.
    std::vector<std::string> crossing = {"(not run)"};
    run({{IDCANCEL, [&crossing](HWND d) { crossing = controlsOnGroupFrames(d); }}});
    EXPECT_EQ(crossing, std::vector<std::string>{});
}

// The check boxes and radio buttons whose text does not fit beside their
// box in the dialog's font.
std::vector<std::string> buttonsTooNarrow(HWND dialog)
{
    std::vector<std::string> narrow;
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
    HDC dc = GetDC(dialog);
    // A device context starts with the system font, so the dialog's own must be selected or the
    // widths would be wrong.
    HGDIOBJ previous = SelectObject(dc, font);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const LONG kind = GetWindowLongA(child, GWL_STYLE) & BS_TYPEMASK;
        if (kind != BS_AUTOCHECKBOX && kind != BS_AUTORADIOBUTTON)
            continue;
        const std::string text = windowTextOf(child);
        RECT needed = {0, 0, 0, 0};
        // DT_CALCRECT draws nothing and only sizes the rectangle; as its left is 0, right becomes
        // the text width. An & that marks the access key adds no width.
        DrawTextA(dc, text.c_str(), -1, &needed, DT_CALCRECT | DT_SINGLELINE);
        RECT client;
        GetClientRect(child, &client);
        // The menu check mark's width stands for the box, with 4 pixels for the gap. Text of 100
        // with a mark of 15 needs 119, so a button 118 wide is listed and one of 119 is not.
        if (needed.right + GetSystemMetrics(SM_CXMENUCHECK) + 4 > client.right)
            narrow.push_back(text);
    }
    // The original font goes back before the context is released.
    SelectObject(dc, previous);
    ReleaseDC(dialog, dc);
    return narrow;
}

TEST_F(OptionsDialogTest, EveryCheckBoxAndRadioButtonHasRoomForItsText)
{
    std::vector<std::string> narrow = {"(not run)"};
    run({{IDCANCEL, [&narrow](HWND d) { narrow = buttonsTooNarrow(d); }}});
    EXPECT_EQ(narrow, std::vector<std::string>{});
}

struct OkCase {
    const char* name;
    int before;
    int monthFirstBefore;
};

class OptionsOk : public OptionsDialogTest, public testing::WithParamInterface<OkCase> {};

TEST_P(OptionsOk, WritesEveryChoiceBack)
{
    // A flag stored as 2 counts as set and comes back as 1.
    setFlags(settings, GetParam().before, GetParam().monthFirstBefore);
    settings.setModified(0, 1);
    auto toggleAll = [](HWND d) {
        for (int id : CHECK_BOXES)
            CheckDlgButton(d, id, IsDlgButtonChecked(d, id) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        int monthFirst = IsDlgButtonChecked(d, IDC_OPTIONS_MONTH_FIRST) == BST_CHECKED;
        // Checks one button and clears the others in the id range, so the day-first id must be the
        // lower one, with no unrelated button between the two.
        CheckRadioButton(d, IDC_OPTIONS_DAY_FIRST, IDC_OPTIONS_MONTH_FIRST,
                         monthFirst ? IDC_OPTIONS_DAY_FIRST : IDC_OPTIONS_MONTH_FIRST);
    };
    EXPECT_EQ(run({{IDOK, toggleAll}}), IDOK);
    // Every box is toggled once: flags of 0 end as 1, and flags of 2, which show as checked, end
    // as 0. The month-first value follows the same rule, from 0 to 1 and from 7 to 0.
    const int after = GetParam().before ? 0 : 1;
    for (int32_t* flag : flagsOf(settings))
        EXPECT_EQ(*flag, after);
    EXPECT_EQ(settings.monthFirstDates, GetParam().monthFirstBefore ? 0 : 1);
    EXPECT_TRUE(settings.isModified(0));
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionsOk,
                         testing::Values(OkCase{"SetsFromClear", 0, 0}, OkCase{"ClearsFromSet", 2, 7}),
                         CaseName());

TEST_F(OptionsDialogTest, OkWithoutChangeStillMarksTheSettingsAndTheFonts)
{
    settings.setModified(0, 1);
    // The step has no function to run, so the dialog is closed with OK just as it opened.
    EXPECT_EQ(run({{IDOK, nullptr}}), IDOK);
    EXPECT_TRUE(settings.isModified(0));
    EXPECT_TRUE(settings.tabFont.isModified(0));
    EXPECT_TRUE(settings.listFont.isModified(0));
    EXPECT_TRUE(settings.printFont.isModified(0));
    // These two were never set by the test, so their starting value of 1 has to survive the trip
    // through the dialog.
    EXPECT_EQ(settings.popDialogForAlarms, 1);
    EXPECT_EQ(settings.startAutomatically, 1);
}

struct FontCase {
    const char* name;
    int button;
    int sample;
    // A pointer to member lets one test body reach any of the three fonts in the fixture's own
    // settings.
    FontSpec Settings::*font;
};

class OptionsFont : public OptionsDialogTest, public testing::WithParamInterface<FontCase> {};

TEST_P(OptionsFont, ChosenFontShowsInItsSampleAndReachesTheSettingsOnOkOnly)
{
    const FontCase& c = GetParam();
    const int index = int(c.sample - IDC_OPTIONS_TAB_SAMPLE);
    const std::string before = (settings.*c.font).description().chars();
    // Cancel has to come first: it leaves the font as it was, so before still holds for the OK
    // round. After OK the stored face is the picked one.
    for (int pressed : {IDCANCEL, IDOK}) {
        settings.setModified(0, 1);
        Shown shown;
        std::string picked;
        // The first step only opens the font dialog; the second answers that dialog and then
        // presses the button under test in the options dialog.
        INT_PTR result = run({{0, [&c](HWND d) { click(d, c.button); }}, pickLastFace(&picked, pressed, &shown)});
        ASSERT_FALSE(picked.empty());
        // If the last face in the list were the current one, a lost choice could not be told from
        // a kept one.
        ASSERT_NE(picked, before);
        EXPECT_EQ(result, pressed);
        // Guards the indexing below, and fails if the put-off reading of the options dialog never
        // ran.
        ASSERT_EQ(shown.sampleTexts.size(), 3u);
        EXPECT_EQ(shown.sampleTexts[size_t(index)], picked);
        EXPECT_EQ(shown.sampleFaces[size_t(index)], picked);
        for (int other = 0; other < 3; ++other) {
            if (other != index) {
                // The samples not chosen keep their starting faces: Courier for print, at index 2,
                // and System for the other two.
                EXPECT_EQ(shown.sampleTexts[size_t(other)], other == 2 ? "Courier" : "System");
            }
        }
        const std::string stored = (settings.*c.font).description().chars();
        EXPECT_EQ(stored, pressed == IDOK ? picked : before);
        EXPECT_EQ((settings.*c.font).isModified(0), pressed == IDOK);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, OptionsFont,
    testing::Values(FontCase{"Tab", IDC_OPTIONS_TAB_FONT, IDC_OPTIONS_TAB_SAMPLE, &Settings::tabFont},
                    FontCase{"List", IDC_OPTIONS_LIST_FONT, IDC_OPTIONS_LIST_SAMPLE, &Settings::listFont},
                    FontCase{"Print", IDC_OPTIONS_PRINT_FONT, IDC_OPTIONS_PRINT_SAMPLE, &Settings::printFont}),
    CaseName());

}  // namespace
