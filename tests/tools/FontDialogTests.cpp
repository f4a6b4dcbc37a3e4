#include <gtest/gtest.h>

#include <cstring>

#include "store/SystemApi.h"
#include "tools/FontDialog.h"
#include "tools/FontSpec.h"

namespace {

WPARAM answer = IDCANCEL;
int dialogsSeen = 0;

// Ends the font dialog from its own loop with the chosen button.
LRESULT CALLBACK answerDialog(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        char className[16] = "";
        GetClassNameA(HWND(wParam), className, sizeof className);
        if (strcmp(className, "#32770") == 0) {
            ++dialogsSeen;
            PostMessageA(HWND(wParam), WM_COMMAND, answer, 0);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

int runFontDialog(FontSpec& font, WPARAM button)
{
    answer = button;
    dialogsSeen = 0;
    HHOOK hook = SetWindowsHookExA(WH_CBT, answerDialog, nullptr, GetCurrentThreadId());
    const int result = chooseFont(font, nullptr);
    UnhookWindowsHookEx(hook);
    return result;
}

TEST(FontDialogTest, CancelChangesNothing)
{
    FontSpec font(0);
    EXPECT_EQ(runFontDialog(font, IDCANCEL), 0);
    EXPECT_EQ(dialogsSeen, 1);
    EXPECT_FALSE(font.isModified(0));
    EXPECT_STREQ(font.description().chars(), "System");
}

TEST(FontDialogTest, OkTakesTheChosenFontAndMarksIt)
{
    FontSpec font(1);
    EXPECT_EQ(runFontDialog(font, IDOK), 1);
    EXPECT_EQ(dialogsSeen, 1);
    EXPECT_TRUE(font.isModified(0));
    EXPECT_FALSE(font.description().isEmpty());
}

TEST(FontDialogTest, CreatesAHandleTheCallerDeletes)
{
    HFONT handle = createFont(FontSpec(1));
    ASSERT_NE(handle, nullptr);
    LOGFONTA back;
    ASSERT_EQ(GetObjectA(handle, sizeof back, &back), int(sizeof back));
    EXPECT_STREQ(back.lfFaceName, "Courier");
    EXPECT_TRUE(DeleteObject(handle));
}

}
