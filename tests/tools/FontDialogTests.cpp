/*
 * Runs the common Windows font dialog through chooseFont and checks the FontSpec it leaves behind.
 * A DialogAnswerer is set up before the call, because chooseFont returns only once the dialog is
 * closed; the answerer's step picks a face and a size while the dialog is open. Both dialog tests
 * share that step and differ in the button: Cancel must leave the font untouched, OK must store
 * and mark it. The last test turns a FontSpec into a GDI font and reads it back.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <dlgs.h>

#include <cstring>
#include <string>

#include "store/SystemApi.h"
#include "support/DialogAnswerer.h"
#include "tools/FontDialog.h"
#include "tools/FontSpec.h"

namespace {

const int CHOSEN_POINTS = 20;

// Picks an item of one of the dialog's lists as a click would.
void pick(HWND dialog, int list, int index)
{
    HWND combo = GetDlgItem(dialog, list);
    SendMessageA(combo, CB_SETCURSEL, WPARAM(index), 0);
    // CB_SETCURSEL sends no CBN_SELCHANGE to the parent, so the notification is sent by hand;
    // without it the dialog would not learn of the new selection.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(list, CBN_SELCHANGE), LPARAM(combo));
}

std::string itemText(HWND dialog, int list, int index)
{
    // CB_GETLBTEXT takes no buffer size, so the buffer must be larger than the longest item: 40
    // bytes here.
    char text[LF_FACESIZE + 8] = {};
    SendDlgItemMessageA(dialog, list, CB_GETLBTEXT, WPARAM(index), LPARAM(text));
    return text;
}

// Answers the font dialog with the button, after picking the last face of
// the list and the chosen size; returns the face picked.
std::string runFontDialog(FontSpec& font, int button, int& result)
{
    std::string face;
    DialogAnswerer answerer({{button, [&](HWND dialog) {
                                  const int last = int(SendDlgItemMessageA(dialog, cmb1, CB_GETCOUNT, 0, 0)) - 1;
                                  pick(dialog, cmb1, last);
                                  face = itemText(dialog, cmb1, last);
                                  const std::string size = std::to_string(CHOSEN_POINTS);
                                  // The face is picked first because the dialog fills the size
                                  // list to suit the face. The -1 makes the search cover the whole
                                  // list, and the exact match keeps an item that merely starts
                                  // with "20" from being taken.
                                  pick(dialog, cmb3, int(SendDlgItemMessageA(dialog, cmb3, CB_FINDSTRINGEXACT,
                                                                             WPARAM(-1), LPARAM(size.c_str()))));
                              }}});
    result = chooseFont(font, nullptr);
    EXPECT_EQ(answerer.seen().size(), 1u);
    return face;
}

TEST(FontDialogTest, CancelChangesNothing)
{
    FontSpec font(0);
    // A copy, not a reference, so that the comparison below sees a change made by the dialog.
    const LOGFONTA before = font.getLogFont();
    int result = -1;
    runFontDialog(font, IDCANCEL, result);
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(font.isModified(0));
    EXPECT_EQ(memcmp(&font.getLogFont(), &before, sizeof before), 0);
}

TEST(FontDialogTest, OkTakesTheChosenFontAndMarksIt)
{
    FontSpec font(1);
    int result = -1;
    const std::string face = runFontDialog(font, IDOK, result);
    EXPECT_EQ(result, 1);
    // Were the last face already Courier, the description check below would pass even if the
    // choice were lost.
    ASSERT_NE(face, "Courier") << "the test picks a face other than the one it starts from";
    EXPECT_TRUE(font.isModified(0));
    EXPECT_EQ(font.description().chars(), face);
    HDC screen = GetDC(nullptr);
    // A negative lfHeight means character height without internal leading. At 96 dots per inch, 20
    // points give 20 * 96 / 72 = 26.67, which MulDiv rounds to 27, so -27 is expected.
    EXPECT_EQ(font.getLogFont().lfHeight, -MulDiv(CHOSEN_POINTS, GetDeviceCaps(screen, LOGPIXELSY), 72));
    ReleaseDC(nullptr, screen);
}

TEST(FontDialogTest, CreatesAHandleTheCallerDeletes)
{
    HFONT handle = createFont(FontSpec(1));
    ASSERT_NE(handle, nullptr);
    LOGFONTA back;
    // GetObjectA returns the number of bytes it stored, so this shows that the whole structure was
    // filled before its face name is read.
    ASSERT_EQ(GetObjectA(handle, sizeof back, &back), int(sizeof back));
    EXPECT_STREQ(back.lfFaceName, "Courier");
    EXPECT_TRUE(DeleteObject(handle));
}

}
